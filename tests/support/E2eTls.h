// The end-to-end tests that ctest runs a second time over TLS: with
// IZLEME_E2E_TLS=1 merkez-sim serves TLS with a certificate for 127.0.0.1 and
// localhost from a throw-away authority of this run, the client trusts that
// authority (IZLEME_TLS_CA) and logs in with `chkTLS` ticked.
#pragma once

#include <QStringList>
#include <QtGlobal>
#include <optional>

#include "support/TestAuthority.h"

namespace izleme::test {

inline bool e2eOverTls() { return qEnvironmentVariableIntValue("IZLEME_E2E_TLS") != 0; }

struct E2eTls {
    TestAuthority authority;
    std::optional<TestAuthority::Issued> server;

    E2eTls() : server(authority.issue(QStringLiteral("merkez"), QStringLiteral("IP:127.0.0.1,DNS:localhost"))) {
        if (server)
            qputenv("IZLEME_TLS_CA", authority.caFile().toLocal8Bit());
        else
            qWarning("no test certificate: %s", qPrintable(authority.error()));
    }
};

// The authority and certificate of this test program, made once.
inline E2eTls& e2eTls() {
    static E2eTls tls;
    return tls;
}

// merkez-sim's options for the run: TLS with the run's certificate, or none.
// Without a certificate the options name files that do not exist, so that
// merkez-sim refuses to start rather than serve in clear.
inline QStringList simTlsOptions() {
    if (!e2eOverTls()) return {};
    const E2eTls& tls = e2eTls();
    if (!tls.server) return {"--tls-cert", "/nonexistent/merkez.pem", "--tls-key", "/nonexistent/merkez.key"};
    return {"--tls-cert", tls.server->cert, "--tls-key", tls.server->key};
}

}  // namespace izleme::test
