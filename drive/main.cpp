// izleme-drive SCRIPT --out DIR [--timeout-scale X] [--timings]: starts the
// program as izleme does, runs the script's steps against its windows and
// exits 0 when every step passed, 1 with the failing line and why (and a
// snapshot of the failure), 2 on a bad command line or a script that does not parse.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstdio>

#include "app/ui/Startup.h"
#include "drive/Script.h"
#include "drive/ScriptRunner.h"
#include "drive/Snapshot.h"
#include "drive/WindowSet.h"

namespace {

// Exit codes: 1 when a step failed or the run ended with the runner not passed, 2 for a bad
// command line or a script that cannot be read or parsed; success returns 0 directly.
constexpr int kStepFailed = 1;
constexpr int kBadUsage = 2;
const QString kUsage = QStringLiteral("usage: izleme-drive SCRIPT --out DIR [--timeout-scale X] [--timings]");

// Flushes after every line, so that lines on stdout and stderr keep the order they were written in
// when both go to one pipe or file.
void printLine(FILE* stream, const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

// Singular and plural for the summary line: 1 gives "1 step", 3 gives "3 steps".
QString stepCount(std::size_t n) { return n == 1 ? QStringLiteral("1 step") : QStringLiteral("%1 steps").arg(n); }

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    izleme::prepareApplication(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Runs a script of operator actions against the izleme windows."));
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("SCRIPT"), QStringLiteral("script file, one step per line"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("directory for snapshots"),
                                       QStringLiteral("DIR"), QStringLiteral("."));
    const QCommandLineOption scaleOption(QStringLiteral("timeout-scale"), QStringLiteral("multiplies every wait limit"),
                                         QStringLiteral("X"), QStringLiteral("1"));
    const QCommandLineOption timingsOption(QStringLiteral("timings"),
                                           QStringLiteral("prints each step's duration in milliseconds"));
    parser.addOptions({outOption, scaleOption, timingsOption});
    // parse() is used rather than process() so that an unknown option or a missing option value
    // exits with 2 and the usage line, not with Qt's own exit code.
    if (!parser.parse(app.arguments())) {
        printLine(stderr, QStringLiteral("izleme-drive: %1\n%2").arg(parser.errorText(), kUsage));
        return kBadUsage;
    }
    // showHelp prints the help text and ends the process with code 0, so nothing after this runs
    // for --help.
    if (parser.isSet(help)) parser.showHelp(0);
    if (parser.positionalArguments().size() != 1) {
        printLine(stderr, kUsage);
        return kBadUsage;
    }
    const QString scriptPath = parser.positionalArguments().first();
    bool scaleOk = false;
    // The default "1" leaves every wait limit as it is; text that is not a number, and nan,
    // infinities, zero or negatives, are all refused with exit 2.
    const double scale = parser.value(scaleOption).toDouble(&scaleOk);
    if (!scaleOk || !std::isfinite(scale) || scale <= 0) {
        printLine(stderr, QStringLiteral("izleme-drive: --timeout-scale takes a positive number"));
        return kBadUsage;
    }
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly)) {
        printLine(stderr, QStringLiteral("izleme-drive: cannot read %1").arg(scriptPath));
        return kBadUsage;
    }
    const QByteArray text = file.readAll();
    // The whole script is parsed before any window is created, so a script that does not parse
    // exits 2 without the program's windows ever appearing.
    const izleme::ParsedScript script =
        izleme::parseScript(std::string_view(text.constData(), std::size_t(text.size())), izleme::environmentLookup());
    if (!script.ok) {
        // The error reads "path:line: source: message", with the offending source text of the step
        // between the line number and the reason.
        printLine(stderr, QStringLiteral("%1:%2: %3: %4")
                              .arg(scriptPath)
                              .arg(script.errorLine)
                              .arg(QString::fromStdString(script.errorSource), QString::fromStdString(script.error)));
        return kBadUsage;
    }
    // Made absolute once, so the final messages name the same directory the runner and the
    // snapshot writer are given.
    const QString outDir = QDir(parser.value(outOption)).absolutePath();

    const izleme::Forms forms = izleme::createForms();
    const izleme::WindowSet windows(forms.allWindows());
    izleme::ScriptRunner runner(windows, scriptPath, outDir);
    runner.setTimeoutScale(scale);
    // Timings are printed only with --timings: each stepTimed gives nanoseconds, shown as
    // milliseconds with three decimals, e.g. 1500000 ns prints "1.500 ms". The lambda holds
    // scriptPath and runner by reference, and both outlive app.exec().
    if (parser.isSet(timingsOption)) {
        QObject::connect(&runner, &izleme::ScriptRunner::stepTimed, &app,
                         [&scriptPath, &runner](const izleme::ScriptStep& step, qint64 nsecs) {
                             printLine(stdout, QStringLiteral("%1:%2 %3 %4 ms")
                                                   .arg(scriptPath)
                                                   .arg(step.line)
                                                   .arg(runner.shownSource(step))
                                                   .arg(double(nsecs) / 1e6, 0, 'f', 3));
                         });
    }
    // The failure is recorded while the windows still show it.
    QString snapshotWhy;
    bool failureRecorded = false;
    // The snapshot is written inside the finished handler, before app.exit lets exec() return;
    // failureRecorded and snapshotWhy are read only after exec() returns.
    QObject::connect(&runner, &izleme::ScriptRunner::finished, &app, [&](bool passed) {
        if (!passed) failureRecorded = izleme::writeSnapshot(windows, outDir, QStringLiteral("failed"), &snapshotWhy);
        app.exit(passed ? 0 : kStepFailed);
    });
    izleme::showMainWindow(forms);
    runner.start(script.steps);
    app.exec();

    // Reached however exec() returned; the reason text is for a run that the event loop ended
    // before the runner finished.
    runner.abandon(QStringLiteral("the program ended before the script did"));
    // The failure text goes out first, then either where the snapshot was written or why there is
    // none.
    if (!runner.passed()) {
        printLine(stderr, runner.failure());
        printLine(stderr,
                  failureRecorded
                      ? QStringLiteral("izleme-drive: the windows at the failure are in %1/failed.png and failed.json")
                            .arg(outDir)
                      : QStringLiteral("izleme-drive: no snapshot of the failure: %1").arg(snapshotWhy));
        return kStepFailed;
    }
    // The count is of parsed steps, e.g. three steps and --out /tmp/o print "izleme-drive: 3 steps
    // passed; snapshots in /tmp/o".
    printLine(stdout,
              QStringLiteral("izleme-drive: %1 passed; snapshots in %2").arg(stepCount(script.steps.size()), outDir));
    return 0;
}
