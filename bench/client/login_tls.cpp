// The login over an encrypted link against one in clear: from the click on
// "Bağlan" until the server's answer ("pong") reached the session, the real
// client against merkez-sim on loopback, twenty logins of a fresh client
// each. merkez-sim serves TLS with a certificate from a throw-away authority
// (made by `openssl`), which the client trusts through IZLEME_TLS_CA.
#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <cstdio>
#include <optional>
#include <vector>

#include "bench/client/ClientBench.h"
#include "bench/client/QtBenchMain.h"
#include "server/ui/ServerSession.h"
#include "server/ui/TlsLink.h"
#include "support/TestAuthority.h"

using namespace izleme;
using namespace izleme::bench;

namespace {

const QStringList kSteady{"--seed", "1", "--records-every", "0"};

struct Certificates {
    test::TestAuthority authority;
    std::optional<test::TestAuthority::Issued> server =
        authority.issue(QStringLiteral("merkez"), QStringLiteral("IP:127.0.0.1,DNS:localhost"));
};

void BM_Login(benchmark::State& state) {
    const bool tls = state.range(0) != 0;
    static Certificates certificates;
    if (!certificates.server) {
        state.SkipWithError(qPrintable(QStringLiteral("no certificate: ") + certificates.authority.error()));
        return;
    }
    qputenv(TlsLink::caVariable, certificates.authority.caFile().toLocal8Bit());
    const QStringList serve =
        tls ? QStringList{"--tls-cert", certificates.server->cert, "--tls-key", certificates.server->key}
            : QStringList{};
    Sim sim(kSteady + serve);
    if (sim.port() == 0) {
        state.SkipWithError("merkez-sim did not come up");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        ShellFixture shell;
        if (!prepareLogin(shell, "demo", "demo", sim.port())) {
            state.SkipWithError("the login window did not come up");
            return;
        }
        shell.forms.FrmGiris->chkTLS->setChecked(tls);
        bool answered = false;
        QObject::connect(&shell.ana().session(), &ServerSession::answered, &shell.ana(), [&] { answered = true; });
        QElapsedTimer t;
        t.start();
        clickConnect(shell);
        if (!spinUntil([&] { return answered; }, 20000)) {
            state.SkipWithError("the server did not answer the login");
            return;
        }
        const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
        if (shell.ana().session().link().isEncrypted() != tls) {
            state.SkipWithError("the link is not what was asked");
            return;
        }
    }
    const Spread spread = spreadOf(ms);
    state.counters["median_ms"] = spread.median;
    state.counters["max_ms"] = spread.max;
    std::printf("login %s: median %.2f ms of %zu, at most %.2f ms\n", tls ? "over TLS" : "in clear", spread.median,
                ms.size(), spread.max);
}
BENCHMARK(BM_Login)->ArgName("tls")->Arg(0)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return izleme::bench::runQtBenchmarks(argc, argv); }
