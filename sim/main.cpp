// merkez-sim: the reference central server of izleme, with simulated
// compensation relays, over-current relays and meters.
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "Options.h"
#include "ScenarioJson.h"
#include "SimServer.h"
#include "TlsFiles.h"
#include "sim/core/GeneratedDevices.h"

namespace {

// A signal handler may only set a flag of this type. The timer in main polls it, so the quit runs
// on the event loop and not inside the handler.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString error;
    // Options are parsed without the program name. On failure, the parser's message is printed and
    // the exit code is 2.
    const auto options = izleme::sim::parseOptions(app.arguments().mid(1), error);
    if (!options) {
        std::fputs(error.toLocal8Bit().constData(), stderr);
        return 2;
    }
    // The built-in demo is used unless a scenario file is given. A file that is unreadable or does
    // not load ends the program with code 2.
    izleme::sim::Scenario scenario = izleme::sim::demoScenario();
    if (!options->scenarioFile.isEmpty()) {
        QFile file(options->scenarioFile);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(options->scenarioFile));
            return 2;
        }
        auto loaded = izleme::sim::scenarioFromJson(file.readAll(), error);
        if (!loaded) {
            std::fprintf(stderr, "bad scenario %s: %s\n", qPrintable(options->scenarioFile), qPrintable(error));
            return 2;
        }
        scenario = std::move(*loaded);
    }
    // Generated devices are added before the dump, so a dumped scenario includes them.
    izleme::sim::addGeneratedDevices(scenario, options->devices);
    if (options->dumpScenario) {
        const QByteArray json = QJsonDocument(izleme::sim::scenarioToJson(scenario)).toJson();
        std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
        return 0;
    }

    // TLS is set up only when a certificate is given. Failing to load it also exits with 2, while
    // a failed listen exits with 1.
    std::optional<QSslConfiguration> tls;
    if (!options->tlsCert.isEmpty()) {
        tls = izleme::sim::loadTlsFiles(options->tlsCert, options->tlsKey, error);
        if (!tls) {
            std::fprintf(stderr, "merkez-sim: %s\n", qPrintable(error));
            return 2;
        }
    }

    // Installed before the "listening on" line, so that a stop right after it is clean.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    izleme::sim::SimServer server(*options, std::move(scenario), std::move(tls));
    if (!server.listen(error)) {
        std::fprintf(stderr, "cannot listen on %s:%u: %s\n", qPrintable(options->host), options->port,
                     qPrintable(error));
        return 1;
    }
    // Prints the port the server reports after listening, not the option's value, and flushes so
    // that a reader on a pipe sees the line at once.
    std::printf("listening on %s:%u\n", qPrintable(options->host), server.port());
    std::fflush(stdout);

    QTimer signalPoll;
    QObject::connect(&signalPoll, &QTimer::timeout, &app, [] {
        if (stopRequested) QCoreApplication::quit();
    });
    // Polls the stop flag every 100 ms.
    signalPoll.start(100);
    // exitAfter is in seconds and is turned into milliseconds for the one-shot quit.
    if (options->exitAfter > 0)
        QTimer::singleShot(static_cast<int>(options->exitAfter * 1000), &app, &QCoreApplication::quit);
    return app.exec();
}
