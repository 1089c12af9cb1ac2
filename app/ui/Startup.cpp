/*
 * Starts the client in a fixed order. prepareApplication sets the names, the style and Qt's
 * Turkish catalogues. createForms makes the six windows in creation order, gives the companions to
 * the main window and builds the alarm log, then fills the pages, which need all of these already
 * made. runApplication parses the options before any display exists, so --help and --version work
 * without one, then runs the event loop and deletes the main window once the loop returns.
 */
#include "app/ui/Startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTime>
#include <QTimer>
#include <QTranslator>
#include <QtDebug>
#include <cstdio>

#include "alarms/ui/AlarmLog.h"
#include "app/ui/ClientStyle.h"
#include "app/ui/Pages.h"
#include "app/ui/TFrmAna.h"
#include "app/ui/TFrmhaberlesme.h"
#include "fleet/ui/TFrmOzet.h"
#include "registers/ui/ClientModel.h"
#include "registers/ui/TVD1KAL.h"
#include "server/ui/TFrmGiris.h"
#include "server/ui/TFrmMesajlar.h"
#include "server/ui/Tfrmuyari.h"
#include "toolkit/ui/Cp1254Text.h"
#include "toolkit/ui/PlatformServices.h"

namespace izleme {

QList<QWidget*> Forms::inCreationOrder() const {
    // The main window must stay first, because createForms drops the first entry with mid(1).
    return {FrmAna, FrmGiris, Frmhaberlesme, VD1KAL, FrmMesajlar, frmuyari};
}

QList<QWidget*> Forms::allWindows() const {
    QList<QWidget*> all = inCreationOrder();
    // FrmOzet is set only by createPages, so before that allWindows lists just the six.
    if (FrmOzet != nullptr) all << FrmOzet;
    return all;
}

void prepareApplication(QApplication& app) {
    app.setApplicationName(QStringLiteral("izleme"));
    app.setOrganizationName(QStringLiteral("izleme"));
    app.setApplicationVersion(QStringLiteral(IZLEME_VERSION));
    app.setStyle(new ClientStyle);  // the application owns it
    // The program ends when the main window closes, not when the last window does.
    app.setQuitOnLastWindowClosed(false);
    installQtTranslations(app);
}

QStringList qtTranslationDirectories() {
    QStringList dirs{QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"));
    // The check stops the same directory from being listed twice when both paths are equal.
    if (!dirs.contains(beside)) dirs << beside;
    return dirs;
}

bool installQtTranslations(QCoreApplication& app, const QStringList& directories) {
    // The user interface is Turkish whatever the machine's language.
    for (const QString& dir : directories) {
        // qt_tr is tried before qtbase_tr in each directory, and the first catalogue that loads
        // ends the search.
        for (const QString& catalogue : {QStringLiteral("qt_tr.qm"), QStringLiteral("qtbase_tr.qm")}) {
            // Only the file itself: load() would otherwise go on to a catalogue
            // of no language ("qt.qm") when this one is missing.
            const QString file = QDir(dir).filePath(catalogue);
            if (!QFileInfo::exists(file)) continue;
            // The translator is parented to the application, so an installed one lasts as long as
            // the application; one that fails to load or install is deleted at once.
            auto* translator = new QTranslator(&app);
            if (translator->load(file) && app.installTranslator(translator)) return true;
            delete translator;
        }
    }
    qWarning(
        "izleme: Qt's Turkish catalogues (qt_tr.qm, qtbase_tr.qm) are not in %s; standard buttons and "
        "dialogs stay in English",
        qPrintable(directories.join(QStringLiteral(", "))));
    return false;
}

Forms createForms(std::shared_ptr<PlatformServices> services) {
    if (!services) services = PlatformServices::real();
    Forms f;
    f.FrmAna = new TFrmAna(services);

    LoginSettings login;
    login.defaultHost = QStringLiteral(IZLEME_DEFAULT_HOST);
    login.alternateHost = QStringLiteral(IZLEME_ALTERNATE_HOST);
    login.port = QStringLiteral(IZLEME_SERVER_PORT);
    login.tls = IZLEME_TLS != 0;
    // Without an internet service, internetAvailable keeps the default that LoginSettings gives
    // it.
    if (services->internet) {
        auto internet = services->internet;
        login.internetAvailable = [internet] { return internet->isConnected(); };
    }
    f.FrmGiris = new TFrmGiris(*f.FrmAna, nullptr, login);
    f.Frmhaberlesme = new TFrmhaberlesme;
    f.VD1KAL = new TVD1KAL(services, f.FrmAna->model().table());
    f.FrmMesajlar = new TFrmMesajlar;
    f.frmuyari = new Tfrmuyari(services->sound);
    f.FrmAna->setCompanions(f.FrmGiris, f.Frmhaberlesme, f.VD1KAL, f.FrmMesajlar);
    // A silent alarm window says so once, in the communication log.
    QObject::connect(f.frmuyari, &Tfrmuyari::soundMissing, f.FrmAna, [ana = f.FrmAna](const QString& note) {
        ana->appendLogLine(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(":   ") + note);
    });

    // mid(1) leaves out FrmAna itself, so only the five other windows are passed to it.
    f.FrmAna->ownWindows(f.inCreationOrder().mid(1));
    f.alarmLog = new AlarmLog(&f.FrmAna->router(), f.FrmAna);
    f.alarmLog->setObjectName(QStringLiteral("AlarmLog"));
    // The name is read each time the log asks for it, so it gives the user logged in at that
    // moment.
    f.alarmLog->setOperatorSource([ana = f.FrmAna] { return fromCp1254(ana->state().loginUserName); });
    f.FrmAna->setAlarmLog(f.alarmLog);
    // createPages reads VD1KAL, frmuyari and alarmLog from forms, so it must run after all three
    // are set.
    createPages(f);
    return f;
}

void showMainWindow(const Forms& forms) { forms.FrmAna->show(); }

namespace {

void say(const QString& line) {
    // The flush makes the line reach a pipe before app.exit ends the program.
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// --check-start: once the login window shows, tell it and the horn the alarm
// window would play, and end; end with 1 if the window has not shown in time.
void checkStart(QApplication& app, const Forms& forms) {
    constexpr int patienceMs = 30000;
    auto* poll = new QTimer(&app);
    poll->setInterval(50);
    // forms is captured by value, a copy of its pointers, because checkStart returns long before
    // the timer fires; app stays valid because it lives in runApplication across exec.
    QObject::connect(poll, &QTimer::timeout, &app, [&app, forms, poll] {
        if (!forms.FrmGiris->isVisible()) return;
        poll->stop();
        say(QStringLiteral("login window shown: ") + forms.FrmGiris->windowTitle());
        const QString horn = forms.frmuyari->soundPath();
        say(QStringLiteral("alarm sound: ") + (horn.isEmpty() ? QStringLiteral("none") : horn));
        app.exit(0);
    });
    poll->start();
    // If the poll has already ended the loop, exec has returned and this timer never fires.
    QTimer::singleShot(patienceMs, &app, [&app] {
        say(QStringLiteral("login window not shown"));
        app.exit(1);
    });
}

}  // namespace

int runApplication(int argc, char** argv) {
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("izleme: remote supervision of electrical installations."));
    const QCommandLineOption help = options.addHelpOption();
    const QCommandLineOption version = options.addVersionOption();
    const QCommandLineOption check(
        QStringLiteral("check-start"),
        QStringLiteral("Start as usual; once the login window shows, print its title and the alarm sound "
                       "found, then exit (1 when the window has not shown within 30 s)."));
    options.addOption(check);

    // --help and --version answer without a display: before the windows' application exists.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // Parse errors are ignored at this point; options.process(app) below reports them.
    if (options.parse(arguments) && (options.isSet(help) || options.isSet(version))) {
        QCoreApplication core(argc, argv);
        core.setApplicationName(QStringLiteral("izleme"));
        core.setApplicationVersion(QStringLiteral(IZLEME_VERSION));
        // process exits the program for --help and --version, so the QCoreApplication never
        // outlives this block.
        options.process(core);  // prints and exits
    }

    QApplication app(argc, argv);
    prepareApplication(app);
    options.process(app);  // an unknown option is told and ends the program

    const Forms forms = createForms();
    showMainWindow(forms);
    if (options.isSet(check)) checkStart(app, forms);
    const int code = app.exec();
    // The main window is deleted while the QApplication still exists, before app goes out of
    // scope.
    delete forms.FrmAna;
    return code;
}

}  // namespace izleme
