// A throw-away certificate authority made by the `openssl` command in a
// temporary directory: its CA file, and server certificates it (or nobody)
// signs for the names and the dates a test needs. Nothing of it outlives the
// object; no key is ever kept in the source tree.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace izleme::test {

class TestAuthority {
public:
    // A server certificate and its private key (PEM files).
    struct Issued {
        QString cert;
        QString key;
    };
    enum class Dates { Current, Expired };

    // Makes the authority's key and self-signed certificate, named `name`.
    explicit TestAuthority(const QString& name = QStringLiteral("izleme deneme yetkilisi")) {
        if (!dir_.isValid()) {
            error_ = QStringLiteral("no temporary directory");
            return;
        }
        QFile(path("index.txt")).open(QIODevice::WriteOnly);
        QFile serial(path("serial"));
        if (serial.open(QIODevice::WriteOnly)) serial.write("1000\n");
        serial.close();
        QFile config(path("ca.cnf"));
        if (!config.open(QIODevice::WriteOnly)) {
            error_ = QStringLiteral("cannot write ca.cnf");
            return;
        }
        config.write(QStringLiteral("[ca]\ndefault_ca = deneme\n"
                                    "[deneme]\ndatabase = %1\nnew_certs_dir = %2\nserial = %3\ndefault_md = sha256\n"
                                    "policy = anything\nunique_subject = no\ncopy_extensions = none\n"
                                    "[anything]\ncommonName = supplied\n")
                         .arg(path("index.txt"), dir_.path(), path("serial"))
                         .toUtf8());
        config.close();
        ok_ = run({"req",
                   "-x509",
                   "-new",
                   "-newkey",
                   "ec",
                   "-pkeyopt",
                   "ec_paramgen_curve:prime256v1",
                   "-nodes",
                   "-keyout",
                   path("ca.key"),
                   "-out",
                   path("ca.pem"),
                   "-days",
                   "2",
                   "-subj",
                   "/CN=" + name,
                   "-addext",
                   "basicConstraints=critical,CA:TRUE",
                   "-addext",
                   "keyUsage=critical,keyCertSign,cRLSign"});
    }

    bool ok() const { return ok_; }
    // What went wrong, for the test's failure message.
    QString error() const { return error_; }
    // The authority's certificate, as IZLEME_TLS_CA names it.
    QString caFile() const { return path("ca.pem"); }

    // A server certificate for `altNames` ("IP:127.0.0.1,DNS:localhost"),
    // signed by this authority, valid now or expired since 2021.
    std::optional<Issued> issue(const QString& stem, const QString& altNames, Dates dates = Dates::Current) {
        if (!ok_ || !request(stem)) return std::nullopt;
        const QString extensions = path(stem + ".ext");
        QFile ext(extensions);
        if (!ext.open(QIODevice::WriteOnly)) return std::nullopt;
        ext.write(QStringLiteral("[server]\nsubjectAltName = %1\nbasicConstraints = CA:FALSE\n"
                                 "keyUsage = critical,digitalSignature,keyAgreement\nextendedKeyUsage = serverAuth\n")
                      .arg(altNames)
                      .toUtf8());
        ext.close();
        QStringList args{"ca",
                         "-batch",
                         "-notext",
                         "-config",
                         path("ca.cnf"),
                         "-cert",
                         caFile(),
                         "-keyfile",
                         path("ca.key"),
                         "-in",
                         path(stem + ".csr"),
                         "-out",
                         path(stem + ".pem"),
                         "-extfile",
                         extensions,
                         "-extensions",
                         "server"};
        if (dates == Dates::Expired)
            args << "-startdate"
                 << "20200101000000Z"
                 << "-enddate"
                 << "20210101000000Z";
        else
            args << "-days"
                 << "2";
        if (!run(args)) return std::nullopt;
        return Issued{path(stem + ".pem"), path(stem + ".key")};
    }

    // A server certificate that signs itself: no authority vouches for it.
    std::optional<Issued> selfSigned(const QString& stem, const QString& altNames) {
        if (!run({"req", "-x509", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                  "-keyout", path(stem + ".key"), "-out", path(stem + ".pem"), "-days", "2", "-subj", "/CN=" + stem,
                  "-addext", "subjectAltName=" + altNames}))
            return std::nullopt;
        return Issued{path(stem + ".pem"), path(stem + ".key")};
    }

    QString path(const QString& file) const { return QDir(dir_.path()).filePath(file); }

private:
    bool request(const QString& stem) {
        return run({"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                    path(stem + ".key"), "-out", path(stem + ".csr"), "-subj", "/CN=" + stem});
    }

    bool run(const QStringList& args) {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start(QStringLiteral("openssl"), args);
        if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
            openssl.exitCode() != 0) {
            error_ = QStringLiteral("openssl %1: %2%3")
                         .arg(args.first(), openssl.errorString(), QString::fromLocal8Bit(openssl.readAll()));
            return false;
        }
        return true;
    }

    QTemporaryDir dir_;
    QString error_;
    bool ok_ = false;
};

}  // namespace izleme::test
