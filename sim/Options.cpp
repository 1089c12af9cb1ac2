/*
 * Turns command-line arguments into an Options value. Every option except --dump-scenario and
 * --help/-h takes the following argument as its value, and numbers are checked against fixed
 * inclusive ranges through bounded() and boundedReal(). The first unknown option, missing value or
 * bad value ends parsing with an error text and no result. An option that is repeated keeps its
 * last value. After the loop, the TLS certificate and key must both be given or both be left out.
 */
#include "Options.h"

namespace izleme::sim {
namespace {

// The range includes both ends; on failure out keeps its old value, so "70000" for the port is
// refused and changes nothing.
bool bounded(const QString& text, int low, int high, int& out) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < low || v > high) return false;
    out = v;
    return true;
}

bool boundedReal(const QString& text, double low, double high, double& out) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || v < low || v > high) return false;
    out = v;
    return true;
}

}  // namespace

QString usageText() {
    return QStringLiteral(
        "usage: merkez-sim [--host 127.0.0.1] [--port 17816] [--scenario FILE] [--devices N] [--seed N]\n"
        "                  [--time-scale X] [--exit-after SECONDS] [--records-every SECONDS] [--dump-scenario]\n"
        "                  [--tls-cert FILE --tls-key FILE]\n"
        "  faults: [--split-writes MAXBYTES] [--split-delay MS] [--glue N] [--garbage N]\n"
        "          [--drop-after N] [--delay MS] [--flood N]\n"
        "  --devices N (0..100000) adds N generated devices (mostly KRT100, some KLM200 and ZDN100,\n"
        "  50 to a group) to the account demo/demo; with --dump-scenario it prints them as a scenario file.\n"
        "  --flood N (1..10000000) sends N extra \"pong\" after the login.\n"
        "  --tls-cert FILE --tls-key FILE serve TLS with that certificate (PEM, a chain may follow)\n"
        "  and its private key (PEM, without a pass phrase); without them the server speaks plain TCP.\n");
}

std::optional<Options> parseOptions(const QStringList& args, QString& error) {
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--dump-scenario")) {
            o.dumpScenario = true;
            continue;
        }
        // Help comes back like an error, so the caller prints the usage text and gets no options.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            error = usageText();
            return std::nullopt;
        }
        // Example: "--port" as the last argument has no value to read.
        if (i + 1 >= args.size()) {
            error = QStringLiteral("missing value after %1\n").arg(a) + usageText();
            return std::nullopt;
        }
        const QString v = args[++i];
        int n = 0;
        bool ok = true;
        if (a == QLatin1String("--host"))
            o.host = v;
        else if (a == QLatin1String("--port"))
            ok = bounded(v, 0, 65535, n), o.port = static_cast<quint16>(n);
        else if (a == QLatin1String("--scenario"))
            o.scenarioFile = v;
        else if (a == QLatin1String("--tls-cert"))
            o.tlsCert = v;
        else if (a == QLatin1String("--tls-key"))
            o.tlsKey = v;
        else if (a == QLatin1String("--devices"))
            ok = bounded(v, 0, 100000, o.devices);
        else if (a == QLatin1String("--seed")) {
            // The seed has no range; the value is taken only if it reads as an unsigned 64-bit
            // number.
            const qulonglong s = v.toULongLong(&ok);
            if (ok) o.seed = s;
        } else if (a == QLatin1String("--time-scale"))
            ok = boundedReal(v, 0.001, 100000.0, o.timeScale);
        else if (a == QLatin1String("--exit-after"))
            ok = boundedReal(v, 0.0, 1e7, o.exitAfter);
        else if (a == QLatin1String("--records-every"))
            ok = boundedReal(v, 0.0, 1e6, o.recordsEvery);
        else if (a == QLatin1String("--split-writes"))
            ok = bounded(v, 1, 64, o.faults.splitMaxBytes);
        else if (a == QLatin1String("--split-delay"))
            ok = bounded(v, 0, 1000, o.faults.splitDelayMs);
        else if (a == QLatin1String("--glue"))
            ok = bounded(v, 2, 64, o.faults.glue);
        else if (a == QLatin1String("--garbage"))
            ok = bounded(v, 1, 64, o.faults.garbageBytes);
        else if (a == QLatin1String("--drop-after"))
            ok = bounded(v, 1, 1000000, o.faults.dropAfter);
        else if (a == QLatin1String("--delay"))
            ok = bounded(v, 1, 10000, o.faults.delayMs);
        else if (a == QLatin1String("--flood"))
            ok = bounded(v, 1, 10000000, o.faults.flood);
        else {
            error = QStringLiteral("unknown option %1\n").arg(a) + usageText();
            return std::nullopt;
        }
        if (!ok) {
            // Unlike the other errors, this one leaves out the usage text.
            error = QStringLiteral("bad value %1 for %2\n").arg(v, a);
            return std::nullopt;
        }
    }
    // Exactly one of the two set is an error; both empty means plain TCP.
    if (o.tlsCert.isEmpty() != o.tlsKey.isEmpty()) {
        error = QStringLiteral("--tls-cert and --tls-key go together\n") + usageText();
        return std::nullopt;
    }
    return o;
}

}  // namespace izleme::sim
