// izleme-drive: script parsing, the step runner against small windows in
// this process, and the driver program against the real windows.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "drive/Script.h"
#include "drive/ScriptRunner.h"
#include "drive/Snapshot.h"
#include "drive/WindowSet.h"
#include "support/SimProcess.h"
#include "toolkit/ui/GroupBar.h"

using namespace izleme;

namespace {

// Four windows shaped like the program's: a main window with a page control,
// a modal login window, a log window and a serial poll window, sharing the name Edit1.
struct Windows {
    // The four windows, owned here; their object names set below are the window names a script
    // puts before the dot, as in "FrmGiris.Edit1".
    std::unique_ptr<QMainWindow> main = std::make_unique<QMainWindow>();
    std::unique_ptr<QDialog> login = std::make_unique<QDialog>();
    std::unique_ptr<QWidget> log = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> serial = std::make_unique<QWidget>();
    // Pointers to children the windows own, kept so tests can read and drive them directly.
    QLineEdit* mainEdit = nullptr;
    QLineEdit* loginEdit = nullptr;
    QLineEdit* serialBox = nullptr;
    QLabel* result = nullptr;
    QTabWidget* pages = nullptr;
    QAction* caption = nullptr;
    // Created on the first askAgain click and shown again on every later one; the main window owns
    // it.
    QMessageBox* question = nullptr;
    QComboBox* range = nullptr;
    QTableWidget* records = nullptr;  // on the main window, most rows out of sight
    QListWidget* lines = nullptr;     // on a page that is not active
    QStringList events;               // what the combo box and the views fired, in order
    // Counts textEdited on FrmAna's Edit1, which fires for edits made as by a user and not for
    // setText, so it tells typing from setting text.
    int edits = 0;

    // Creates a named child of parent and adds it to the parent's layout when there is one; the
    // parent owns the new widget.
    template <typename W>
    static W* add(QWidget* parent, const QString& name) {
        auto* w = new W(parent);
        w->setObjectName(name);
        if (parent->layout()) parent->layout()->addWidget(w);
        return w;
    }

    Windows() {
        // The name Edit1 is given to a line edit in FrmAna, FrmGiris and VD1KAL, so bare and
        // qualified names resolve differently.
        main->setObjectName("FrmAna");
        login->setObjectName("FrmGiris");
        log->setObjectName("Frmhaberlesme");
        serial->setObjectName("VD1KAL");
        login->setWindowTitle("GİRİŞ FORMU");

        auto* central = new QWidget;
        central->setLayout(new QVBoxLayout);
        main->setCentralWidget(central);
        mainEdit = add<QLineEdit>(central, "Edit1");
        mainEdit->setText("1");
        result = add<QLabel>(central, "result");
        // A set text colour, which the snapshot reports as "#00ffff" for FrmAna.result.
        QPalette palette = result->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 255, 255));
        result->setPalette(palette);
        auto* ask = add<QPushButton>(central, "ask");
        // QMessageBox::question runs its own modal loop until answered, so a step that clicks ask
        // ends while the question is open and an answer armed earlier has to close it.
        QObject::connect(ask, &QPushButton::clicked, result, [this] {
            const auto answer =
                QMessageBox::question(main.get(), "Soru", "Emin misiniz?", QMessageBox::Yes | QMessageBox::No);
            result->setText(answer == QMessageBox::Yes ? "evet" : "hayır");
        });
        // The same question box asked again, as a window that keeps its box does.
        auto* again = add<QPushButton>(central, "askAgain");
        QObject::connect(again, &QPushButton::clicked, result, [this] {
            if (!question) {
                question = new QMessageBox(QMessageBox::Question, "Soru", "Yine?", QMessageBox::Yes | QMessageBox::No,
                                           main.get());
            }
            // exec() on the kept box: the runner must answer a box that was already shown and
            // answered once.
            result->setText(question->exec() == QMessageBox::Yes ? "evet" : "hayır");
        });
        // Disabled so that clicking it fails with "locked is disabled".
        add<QPushButton>(central, "locked")->setEnabled(false);
        add<QDateEdit>(central, "date");
        pages = add<QTabWidget>(central, "suiPageControl1");
        // Three pages; the second is hidden right after, so "tab Gizli" fails and the snapshot
        // reports that tab as not visible.
        for (const char* caption : {"Analizör-Ani Değerler", "Gizli", "Harmonikler"}) {
            auto* page = new QWidget;
            page->setLayout(new QVBoxLayout);
            pages->addTab(page, QString::fromUtf8(caption));
        }
        pages->setTabVisible(1, false);
        // On the third page, which is not the current one: checked but not on screen, for the
        // snapshot's visible and hidden fields.
        auto* stages = add<QCheckBox>(pages->widget(2), "Kondrm1");
        stages->setChecked(true);
        serialBox = add<QLineEdit>(pages->widget(0), "Edit111");
        // A menu bar action with its own object name, so scripts and snapshots reach actions as
        // well as widgets; it follows Edit111 through textChanged, which setText also fires.
        caption = main->menuBar()->addAction("Aktif Cihaz: 0");
        caption->setObjectName("AktifCihaz1");
        QObject::connect(serialBox, &QLineEdit::textChanged, caption,
                         [this](const QString& t) { caption->setText("Aktif Cihaz: " + t); });
        auto* devices = add<GroupBar>(central, "RzGroupBar1");
        // Each entry is inserted at the top, so "Pano No: 12002" ends first; a click paints the
        // entry red and puts the trimmed text after the colon into Edit111, e.g. "Pano No: 12001"
        // gives "12001".
        GroupBar::Group* group = devices->addGroup("FABRIKA");
        for (const char* serial : {"12001", "12002"}) {
            group->insertEntryAtTop(QStringLiteral("Pano No: %1").arg(serial), 0)
                ->setClickAction([this](GroupBarEntry* entry) {
                    entry->setFontColor(Qt::red);
                    serialBox->setText(entry->caption().section(':', 1).trimmed());
                });
        }
        QObject::connect(mainEdit, &QLineEdit::textEdited, mainEdit, [this] { ++edits; });

        // Three signals of one choice are logged in order, so tests see index change, activated
        // and textActivated, e.g. "index 2", "activated 2", "text Aylık".
        range = add<QComboBox>(central, "cmbAralik");
        range->addItems({QString::fromUtf8("Günlük"), QString::fromUtf8("Haftalık"), QString::fromUtf8("Aylık")});
        QObject::connect(range, &QComboBox::currentIndexChanged, range,
                         [this](int i) { events << QStringLiteral("index %1").arg(i); });
        QObject::connect(range, &QComboBox::activated, range,
                         [this](int i) { events << QStringLiteral("activated %1").arg(i); });
        QObject::connect(range, &QComboBox::textActivated, range,
                         [this](const QString& t) { events << QStringLiteral("text ") + t; });
        // A disabled combo box for choose's "is disabled" failure.
        add<QComboBox>(central, "cmbKapali")->setEnabled(false);

        // 200 rows in a view at most 120 pixels high, so most rows need scrolling into sight; with
        // no edit triggers a double click opens no editor.
        records = add<QTableWidget>(central, "tblKayit");
        records->setColumnCount(3);
        records->setRowCount(200);
        records->setHorizontalHeaderLabels({"Tarih", "Seri No", QString::fromUtf8("Değer")});
        records->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Row r holds the day r % 28 + 1 zero-padded to two digits, serial 12000 + r and value r *
        // 10; row 150 gives day 11, "12150" and "1500".
        for (int r = 0; r < records->rowCount(); ++r) {
            records->setItem(r, 0,
                             new QTableWidgetItem(QStringLiteral("%1.02.2024").arg(r % 28 + 1, 2, 10, QChar('0'))));
            records->setItem(r, 1, new QTableWidgetItem(QString::number(12000 + r)));
            records->setItem(r, 2, new QTableWidgetItem(QString::number(r * 10)));
        }
        // Row 5 is hidden, so clickrow on it fails while the snapshot still lists its cells.
        records->setRowHidden(5, true);
        records->setMaximumHeight(120);
        recordViewEvents(records);
        // cellClicked is QTableWidget's own signal, logged as "cell N", so it appears only in
        // table expectations.
        QObject::connect(records, &QTableWidget::cellClicked, records,
                         [this](int row, int) { events << QStringLiteral("cell %1").arg(row); });

        // 60 lines on the third page, which is not current, so clickrow must work on a view that
        // is not on screen.
        lines = add<QListWidget>(pages->widget(2), "lstMesaj");
        for (int i = 0; i < 60; ++i) lines->addItem(QStringLiteral("Mesaj %1").arg(i));
        recordViewEvents(lines);
        // An empty list, for the out-of-range message "there are no rows".
        add<QListWidget>(central, "lstBos");

        login->setLayout(new QVBoxLayout);
        loginEdit = add<QLineEdit>(login.get(), "Edit1");
        auto* connectButton = add<QPushButton>(login.get(), "suiButton1");
        // Without auto-default the button is not the dialog's default, so Return in the login edit
        // does not accept the dialog; only the click does.
        connectButton->setAutoDefault(false);
        QObject::connect(connectButton, &QPushButton::clicked, login.get(), &QDialog::accept);

        // The log window's list; the snapshot's "log" array equals its rows.
        log->setLayout(new QVBoxLayout);
        auto* lines = add<QListWidget>(log.get(), "ListBox1");
        lines->addItems({"12:00:01 pong", "12:00:02 cihazlar"});
        // A window never shown, whose Edit1 text a wait can still read.
        serial->setLayout(new QVBoxLayout);
        add<QLineEdit>(serial.get(), "Edit1")->setText("COM5");

        main->show();
        // Application modal and shown after the main window, so each test starts with FrmGiris as
        // QApplication::activeModalWidget(); tests that don't need it close it first.
        login->setWindowModality(Qt::ApplicationModal);
        login->show();
    }

    // A WindowSet over the four windows, in which the runner looks up names.
    WindowSet set() const { return WindowSet({main.get(), login.get(), log.get(), serial.get()}); }

    // Logs each row signal of a view as "<objectName> <signal> <row>", plus "current" when the
    // selection model's current index changes, so tests can check that clickrow fires what a mouse
    // click does, in that order.
    void recordViewEvents(QAbstractItemView* view) {
        auto row = [this, view](const char* what) {
            return [this, view, what](const QModelIndex& index) {
                events << QStringLiteral("%1 %2 %3").arg(view->objectName(), what).arg(index.row());
            };
        };
        QObject::connect(view, &QAbstractItemView::pressed, view, row("pressed"));
        QObject::connect(view, &QAbstractItemView::clicked, view, row("clicked"));
        QObject::connect(view, &QAbstractItemView::doubleClicked, view, row("doubleClicked"));
        QObject::connect(view, &QAbstractItemView::activated, view, row("activated"));
        QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view, row("current"));
    }
};

// Reports every variable as unset, so any ${NAME} without a default fails to parse.
const VariableLookup noVariables = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };

ParsedScript parse(const QString& text) { return parseScript(text.toStdString(), noVariables); }

// One passed step's timing: its script line, its source without comment, and its duration in
// nanoseconds.
struct StepTime {
    int line = 0;
    QString source;
    qint64 nsecs = 0;
};

// finished stays false only when the runner did not end within the wait; passed and failure then
// carry nothing.
struct RunResult {
    bool finished = false;
    bool passed = false;
    QString failure;
    QList<StepTime> timings;
};

RunResult runScript(const Windows& windows, const QString& text, const QString& outDir = QString()) {
    const ParsedScript script = parse(text);
    // A parse failure comes back as a finished, failed run with "parse: <line>: <error>" as its
    // failure.
    if (!script.ok) {
        return {true,
                false,
                QStringLiteral("parse: %1: %2").arg(script.errorLine).arg(QString::fromStdString(script.error)),
                {}};
    }
    // "t.txt" is the script name failures begin with, as in "t.txt:2: ..."; snapshots go to
    // outDir, or to the temporary directory when none is given.
    ScriptRunner runner(windows.set(), "t.txt", outDir.isEmpty() ? QDir::tempPath() : outDir);
    RunResult result;
    // Timings are appended as the runner reports them, one per passed step, in step order.
    QObject::connect(&runner, &ScriptRunner::stepTimed, [&result](const ScriptStep& step, qint64 nsecs) {
        result.timings << StepTime{step.line, sourceText(step), nsecs};
    });
    QObject::connect(&runner, &ScriptRunner::finished, [&runner](bool passed) {
        if (passed) return;
        // A question left open keeps its own event loop, and with it the test, waiting.
        QTimer::singleShot(0, &runner, [] {
            // Each reject hides the top modal window, so the next pass finds the one beneath it;
            // at most ten passes are made.
            for (int i = 0; i < 10 && QApplication::activeModalWidget(); ++i) {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
            }
        });
    });
    runner.start(script.steps);
    // qWaitFor keeps the event loop running, which the runner's steps need; after 20000 ms the run
    // is given up as "still running".
    if (!QTest::qWaitFor([&] { return runner.isFinished(); }, 20000)) return {false, false, "still running", {}};
    result.finished = true;
    result.passed = runner.passed();
    result.failure = runner.failure();
    return result;
}

// Gives an empty object when the file can't be opened or holds no JSON object, so the checks that
// follow fail on missing keys.
QJsonObject readJson(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// exitCode stays -1 when the script can't be written, the driver doesn't finish, or it ends other
// than by a normal exit.
struct DriveRun {
    int exitCode = -1;
    QString out;
    QString err;
};

DriveRun runDrive(const QByteArray& script, const QString& outDir, const QList<QPair<QString, QString>>& vars = {},
                  const QStringList& options = {}) {
    // The script is always named script.txt inside outDir, which is why driver failures start with
    // "script.txt:".
    const QString path = outDir + "/script.txt";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(script);
    file.close();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the driver open its windows without a display; leak detection is
    // turned off for sanitizer builds.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    // The test's variables, e.g. IZLEME_PORT, go in as environment variables, which the script's
    // ${...} refers to.
    for (const auto& [name, value] : vars) env.insert(name, value);
    process.setProcessEnvironment(env);
    // Arguments: the script path, --out with the directory for snapshots, then any extra options.
    process.start(IZLEME_DRIVE_PATH, QStringList{path, "--out", outDir} + options);
    // Two minutes at most; a driver still running is killed and waited for so that no process
    // outlives the test.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, "did not finish"};
    }
    // A crash reads as exit code -1, so only a normal exit's own code is compared.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

class DriveScriptTest : public QObject {
    Q_OBJECT

private slots:
    // step is the line up to where its comment begins, with the blanks before the comment kept:
    // "click suiButton1   # Bağlan" keeps "click suiButton1   ".
    void splitsLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("step");  // the line without its comment
        QTest::newRow("blanks") << "  type   Edit1\tdemo " << QStringList{"type", "Edit1", "demo"}
                                << "  type   Edit1\tdemo ";
        QTest::newRow("quoted text with blanks and Turkish letters")
            << QString::fromUtf8("type FrmGiris.Edit1 \"Çağrı Şenöz İĞÜ\"")
            << QStringList{"type", "FrmGiris.Edit1", QString::fromUtf8("Çağrı Şenöz İĞÜ")}
            << QString::fromUtf8("type FrmGiris.Edit1 \"Çağrı Şenöz İĞÜ\"");
        QTest::newRow("empty quoted text")
            << "type Edit4 \"\"" << QStringList{"type", "Edit4", ""} << "type Edit4 \"\"";
        QTest::newRow("escapes and # inside quotes")
            << "wait LblMesaj \"a \\\"b\\\" \\\\ #1\" 200" << QStringList{"wait", "LblMesaj", "a \"b\" \\ #1", "200"}
            << "wait LblMesaj \"a \\\"b\\\" \\\\ #1\" 200";
        // Quoted parts join the unquoted text around them into one word: ad"ı soyadı"x becomes
        // "adı soyadıx".
        QTest::newRow("quotes inside a word")
            << "type Edit1 ad\"ı soyadı\"x" << QStringList{"type", "Edit1", "adı soyadıx"}
            << "type Edit1 ad\"ı soyadı\"x";
        QTest::newRow("comment after arguments")
            << "click suiButton1   # Bağlan" << QStringList{"click", "suiButton1"} << "click suiButton1   ";
        // A line that is all comment gives no words and ends at zero.
        QTest::newRow("comment line") << "# only a comment" << QStringList{} << "";
        QTest::newRow("# inside a word is text")
            << "type Edit1 a#b" << QStringList{"type", "Edit1", "a#b"} << "type Edit1 a#b";
        // A trailing CR splits like a blank and so gives no word, yet it stays in the step text
        // since no comment cuts it off.
        QTest::newRow("CR of a Windows line end is a blank") << "sleep 5\r" << QStringList{"sleep", "5"} << "sleep 5\r";
    }
    void splitsLines() {
        QFETCH(QString, line);
        QFETCH(QStringList, args);
        QFETCH(QString, step);
        // toStdString gives UTF-8, and split.end counts bytes of that string, so the step is cut
        // from the bytes and the Turkish letters of the quoted row stay whole.
        const std::string bytes = line.toStdString();
        const SplitLine split = splitScriptLine(bytes);
        QVERIFY2(split.ok, split.error.c_str());
        QStringList got;
        for (const std::string& word : split.words) got << QString::fromStdString(word);
        QCOMPARE(got, args);
        QCOMPARE(QString::fromStdString(bytes.substr(0, split.end)), step);
    }

    // ${NAME} and ${NAME:-default} are expanded, the default also replacing an empty value; a bare
    // $NAME or a lone $ stays as written.
    void expandsVariables() {
        const VariableLookup lookup = [](const std::string& name) -> std::optional<std::string> {
            if (name == "IZLEME_PORT") return "40001";
            if (name == "EMPTY") return "";
            if (name == "SELF") return "${SELF}";
            return std::nullopt;
        };
        std::string error;
        QCOMPARE(expandVariables("${IZLEME_PORT}", lookup, error), "40001");
        // IZLEME_PORT is set, so its default 17816 is ignored, while UNSET takes it.
        QCOMPARE(expandVariables("port ${IZLEME_PORT:-17816}/${UNSET:-17816}", lookup, error), "port 40001/17816");
        // EMPTY gives "" plainly but takes x under :-, and ${UNSET:-} gives "", so the result is
        // "|x|".
        QCOMPARE(expandVariables("${EMPTY}|${EMPTY:-x}|${UNSET:-}", lookup, error), "|x|");
        QCOMPARE(expandVariables("${SELF} $IZLEME_PORT $", lookup, error),
                 "${SELF} $IZLEME_PORT $");  // values are not expanded again
        // An unset variable without a default fails, and the error names it.
        QVERIFY(!expandVariables("${UNSET}", lookup, error));
        QVERIFY(QString::fromStdString(error).contains("UNSET"));
        // A ${ without its closing brace fails as unterminated.
        QVERIFY(!expandVariables("${IZLEME_PORT", lookup, error));
        QVERIFY(QString::fromStdString(error).contains("unterminated"));
    }

    // Optional limits parse, and a step is kept as written without its comment.
    void parsesStepsWithTheirLines() {
        const ParsedScript parsed = parse(
            "\n# tour\nselect \"Pano No: 1\" 100   # first device\r\n"
            "waitentry X\nanswer No 0\nwait Edit1 \"\" 999999999\n");
        QVERIFY2(parsed.ok, parsed.error.c_str());
        QCOMPARE(parsed.steps.size(), 4u);
        QCOMPARE(parsed.steps[0].line, 3);
        QCOMPARE(parsed.steps[0].source, "select \"Pano No: 1\" 100");
        QCOMPARE(parsed.steps[0].kind, StepKind::Select);
        // args leave out the step word and keep the quoted caption as one argument.
        QCOMPARE(parsed.steps[0].args, (std::vector<std::string>{"Pano No: 1", "100"}));
        QCOMPARE(parsed.steps[1].kind, StepKind::WaitEntry);
        QCOMPARE(parsed.steps[2].kind, StepKind::Answer);
        QCOMPARE(parsed.steps[3].line, 6);
        // An empty quoted text stays an empty argument, and 999999999 ms is accepted while
        // 1000000000 is refused below.
        QCOMPARE(parsed.steps[3].args[1], "");
    }

    void rejectsBadScripts_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("why");
        QTest::newRow("unknown step") << QByteArray("# start\n\nfrobnicate Edit1") << 3 << "unknown step";
        QTest::newRow("missing argument") << QByteArray("click") << 1 << "expects 1";
        QTest::newRow("extra argument") << QByteArray("sleep 10\ntab A B") << 2 << "expects 1";
        QTest::newRow("bad milliseconds") << QByteArray("wait Edit1 x soon") << 1 << "not a number";
        QTest::newRow("bad answer") << QByteArray("answer Maybe") << 1 << "Yes or No";
        // A snapshot label that would leave the output directory, or that starts with a dot, is
        // refused.
        QTest::newRow("label leaves the directory") << QByteArray("snapshot ../x") << 1 << "label";
        QTest::newRow("unterminated quote") << QByteArray("type Edit1 \"abc") << 1 << "unterminated";
        QTest::newRow("unset variable") << QByteArray("type edtport ${NO_SUCH_VAR_X}") << 1 << "NO_SUCH_VAR_X";
        QTest::newRow("unterminated variable") << QByteArray("sleep 1\ntype edtport ${PORT") << 2 << "unterminated ${";
        QTest::newRow("negative milliseconds") << QByteArray("sleep -5") << 1 << "not a number";
        QTest::newRow("milliseconds past the limit") << QByteArray("sleep 1000000000") << 1 << "not a number";
        QTest::newRow("answer with a bad limit") << QByteArray("answer Yes soon") << 1 << "not a number";
        QTest::newRow("select with a third argument") << QByteArray("select A 100 200") << 1 << "expects 1 to 2";
        QTest::newRow("label starting with a dot") << QByteArray("snapshot .hidden") << 1 << "label";
        // Invalid UTF-8 anywhere refuses the script and is reported on the line holding it,
        // including a sequence cut short by the line end.
        QTest::newRow("script not in UTF-8") << QByteArray("type Edit1 ok\ntype Edit1 \xfe") << 2 << "not UTF-8";
        QTest::newRow("UTF-8 cut at the line end") << QByteArray("type Edit1 \xc3\nsleep 1") << 1 << "not UTF-8";
        QTest::newRow("overlong UTF-8") << QByteArray("type Edit1 \xc0\xaf") << 1 << "not UTF-8";
        QTest::newRow("UTF-8 of a surrogate") << QByteArray("type Edit1 \xed\xa0\x80") << 1 << "not UTF-8";
        QTest::newRow("row that is not a number") << QByteArray("clickrow tblKayit x") << 1 << "not a row number";
        // The message quotes the argument that is not a row number.
        QTest::newRow("negative row") << QByteArray("sleep 1\ndoubleclickrow tblKayit -1") << 2
                                      << "\"-1\" is not a row number";
        QTest::newRow("row without its view") << QByteArray("clickrow 3") << 1 << "expects 2";
        QTest::newRow("choose without an item") << QByteArray("choose cmbAralik") << 1 << "expects 2";
    }
    void rejectsBadScripts() {
        QFETCH(QByteArray, script);
        QFETCH(int, line);
        QFETCH(QString, why);
        const ParsedScript parsed = parseScript(script.toStdString(), noVariables);
        // A script with any bad line is refused whole: no steps are kept, not even those before
        // it.
        QVERIFY(!parsed.ok);
        QVERIFY(parsed.steps.empty());
        QCOMPARE(parsed.errorLine, line);
        QVERIFY2(QString::fromStdString(parsed.error).contains(why), parsed.error.c_str());
    }

    // At start FrmGiris is modal, so a bare Edit1 reaches the login's Edit1; qualified names reach
    // FrmAna and even the never-shown VD1KAL, and a window name alone waits on its title. After
    // suiButton1 accepts the dialog and sleep 20 lets it close, the bare Edit1 reaches FrmAna's.
    void qualifiedAndBareNamesFollowTheModalWindow() {
        Windows w;
        QCOMPARE(QApplication::activeModalWidget(), w.login.get());
        const RunResult r = runScript(w, QString::fromUtf8("type Edit1 \"Çağrı Ş\"   # the login window is modal\n"
                                                           "type FrmAna.Edit1 ana\n"
                                                           "wait VD1KAL.Edit1 COM5\n"
                                                           "click FrmGiris.suiButton1\n"
                                                           "wait FrmGiris \"GİRİŞ FORMU\"\n"
                                                           "sleep 20\n"
                                                           "type Edit1 sonra\n"));
        QVERIFY2(r.passed, qPrintable(r.failure));
        QCOMPARE(w.loginEdit->text(), QString::fromUtf8("Çağrı Ş"));
        QVERIFY(!w.login->isVisible());
        // Each type replaces the whole text, and the two steps into FrmAna's Edit1 fired
        // textEdited twice in all, once per step rather than once per letter.
        QCOMPARE(w.mainEdit->text(), "sonra");
        QCOMPARE(w.edits, 2);  // typing fires the edit handler, not only the change
    }

    // Typing into Edit111 fires textChanged, which renames the AktifCihaz1 action that the wait
    // then reads; the date goes into a QDateEdit and is read back as text; tab picks a page by
    // caption, here index 2.
    void typeFiresChangeHandlersAndClicksActions() {
        Windows w;
        w.login->close();
        const RunResult r = runScript(w,
                                      "type Edit111 123456\n"
                                      "wait AktifCihaz1 \"Aktif Cihaz: 123456\" 1000\n"
                                      "type FrmAna.date 24.02.2024\n"
                                      "wait date 24.02.2024 1000\n"
                                      "tab Harmonikler\n");
        QVERIFY2(r.passed, qPrintable(r.failure));
        QCOMPARE(w.pages->currentIndex(), 2);
        QCOMPARE(w.caption->text(), "Aktif Cihaz: 123456");
    }

    void answersQuestionsWithoutBeingTrapped_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("a new question box each time") << "ask";
        QTest::newRow("one question box asked twice") << "askAgain";
    }
    // Each answer is given before the click that raises its question, arming the reply; the
    // question box is either new each time or the same one shown again.
    void answersQuestionsWithoutBeingTrapped() {
        QFETCH(QString, button);
        Windows w;
        w.login->close();
        const RunResult r = runScript(w, QString("answer No\n"
                                                 "click %1\n"
                                                 "wait result hayır 3000\n"
                                                 "answer Yes\n"
                                                 "click %1\n"
                                                 "wait result evet 3000\n")
                                             .arg(button));
        QVERIFY2(r.passed, qPrintable(r.failure));
        // No modal window may be left open once the script has passed.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Failures read "<script>:<line>: <step as written, without comment>: <why>"; the runner's
    // script is named t.txt.
    void failingStepsReportTheirLine_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("failure");
        // A wait reports the text it last saw and its limit; the comment after the step is not
        // part of the reported step.
        QTest::newRow("wait times out")
            << "sleep 5\nwait FrmAna.result ok 50   # never set"
            << "t.txt:2: wait FrmAna.result ok 50: text is \"\" after 50 ms, expected \"ok\"";
        QTest::newRow("waitchange times out") << "waitchange FrmAna.Edit1 30"
                                              << "t.txt:1: waitchange FrmAna.Edit1 30: text stayed \"1\"";
        QTest::newRow("unknown widget") << "click Nowhere"
                                        << "t.txt:1: click Nowhere: no widget or action named Nowhere";
        QTest::newRow("unknown widget in a window") << "click FrmGiris.ask"
                                                    << "no widget or action named ask in window FrmGiris";
        QTest::newRow("disabled button") << "click FrmAna.locked"
                                         << "locked is disabled";
        QTest::newRow("hidden tab") << "tab Gizli"
                                    << "the tab \"Gizli\" is hidden";
        QTest::newRow("unknown tab") << "tab Yok"
                                     << "no page captioned \"Yok\"";
        QTest::newRow("label takes no typing") << "type FrmAna.result x"
                                               << "does not take text";
        QTest::newRow("bad date") << "type date 31.02.2024"
                                  << "t.txt:1: type date 31.02.2024: \"31.02.2024\" is not a date";
        QTest::newRow("unknown key") << "key FrmAna NoSuchKey"
                                     << "unknown key";
        // select without a limit waits 5000 ms for the entry.
        QTest::newRow("no such device") << "select \"Pano No: 9\""
                                        << "no device list entry \"Pano No: 9\" after 5000 ms";
        QTest::newRow("no entry arrives")
            << "waitentry \"Pano No: 9\" 50"
            << "t.txt:1: waitentry \"Pano No: 9\" 50: no device list entry \"Pano No: 9\" after 50 ms";
        // An armed answer fails on its own line when no question comes within its limit, whether a
        // later step is running or the last step has already passed.
        QTest::newRow("answer without a question") << "answer Yes 100\nsleep 2000"
                                                   << "t.txt:1: answer Yes 100: no question was asked within 100 ms";
        QTest::newRow("answer left at the end") << "sleep 5\nanswer No 50"
                                                << "t.txt:2: answer No 50: no question was asked within 50 ms";
        // The failure lists the combo box's items in their order.
        QTest::newRow("unknown combo box item") << "choose cmbAralik Yıllık"
                                                << "t.txt:1: choose cmbAralik Yıllık: cmbAralik: no item \"Yıllık\"; "
                                                   "the items are \"Günlük\", \"Haftalık\", \"Aylık\"";
        QTest::newRow("choose from what is no combo box")
            << "choose Edit1 x"
            << "t.txt:1: choose Edit1 x: Edit1 (QLineEdit) is not a combo box";
        QTest::newRow("choose from no widget") << "choose Yok x"
                                               << "t.txt:1: choose Yok x: no widget or action named Yok";
        QTest::newRow("choose from a disabled combo box") << "choose cmbKapali x"
                                                          << "cmbKapali is disabled";
        // Rows count from 0, so with 200 rows, row 200 is out of range.
        QTest::newRow("row past the last")
            << "clickrow tblKayit 200"
            << "t.txt:1: clickrow tblKayit 200: tblKayit: row 200 is out of range: there are 200 rows (0 to 199)";
        QTest::newRow("row of an empty list") << "doubleclickrow lstBos 0"
                                              << "lstBos: row 0 is out of range: there are no rows";
        QTest::newRow("hidden row") << "clickrow FrmAna.tblKayit 5"
                                    << "t.txt:1: clickrow FrmAna.tblKayit 5: FrmAna.tblKayit: row 5 is hidden";
        QTest::newRow("row of what is no list")
            << "clickrow Edit111 0"
            << "t.txt:1: clickrow Edit111 0: Edit111 (QLineEdit) is not a list or table";
        QTest::newRow("row of no widget") << "sleep 1\ndoubleclickrow Yok 0"
                                          << "t.txt:2: doubleclickrow Yok 0: no widget or action named Yok";
        // Two answers armed for one question: the first answers it, the second fails after 300 ms.
        QTest::newRow("second answer without its question")
            << "answer No\nanswer Yes 300\nclick ask\nwait result hayır 3000\nsleep 2000"
            << "t.txt:2: answer Yes 300: no question was asked within 300 ms";
    }
    void failingStepsReportTheirLine() {
        QFETCH(QString, script);
        QFETCH(QString, failure);
        Windows w;
        w.login->close();
        const RunResult r = runScript(w, script);
        // finished proves the failure came from the runner and not from the 20-second limit.
        QVERIFY(r.finished);
        QVERIFY(!r.passed);
        QVERIFY2(r.failure.contains(failure), qPrintable(r.failure));
        QCOMPARE(w.events, QStringList{});  // a step that fails fires nothing
    }

    // A choice from the list fires what an operator's choice fires: the
    // change of the current item (when it is another one), then activated.
    void chooseFiresWhatAChoiceFires() {
        Windows w;
        w.login->close();
        const RunResult r = runScript(w,
                                      "choose cmbAralik Aylık\n"
                                      "wait cmbAralik Aylık 10\n"
                                      "choose cmbAralik Aylık   # the same item again\n"
                                      "choose FrmAna.cmbAralik \"Günlük\"\n");
        QVERIFY2(r.passed, qPrintable(r.failure));
        // Aylık chosen from Günlük logs index 2, activated 2, text Aylık; choosing it again
        // changes no index, so only activated and text repeat; the qualified name with a quoted
        // item goes back to index 0.
        QCOMPARE(w.events, (QStringList{"index 2", "activated 2", "text Aylık", "activated 2", "text Aylık", "index 0",
                                        "activated 0", "text Günlük"}));
        QCOMPARE(w.range->currentText(), "Günlük");
    }

    // A row is clicked as the mouse clicks it: scrolled into sight, made
    // current, then pressed and clicked (and double clicked and activated).
    void clickrowClicksLikeTheMouse_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("events");
        // In a table cellClicked ("cell N") comes between pressed and clicked; a list has no such
        // signal.
        QTest::newRow("a row in sight") << "clickrow tblKayit 1"
                                        << "tblKayit" << 1
                                        << QStringList{"tblKayit current 1", "tblKayit pressed 1", "cell 1",
                                                       "tblKayit clicked 1"};
        QTest::newRow("a row out of sight")
            << "clickrow tblKayit 150"
            << "tblKayit" << 150
            << QStringList{"tblKayit current 150", "tblKayit pressed 150", "cell 150", "tblKayit clicked 150"};
        // The second click leaves the current row as it was, so "current 3" is logged only once.
        QTest::newRow("the same row twice")
            << "clickrow tblKayit 3\nclickrow tblKayit 3"
            << "tblKayit" << 3 << QStringList{"tblKayit current 3", "tblKayit pressed 3", "cell 3",
                                              "tblKayit clicked 3", "tblKayit pressed 3", "cell 3",
                                              "tblKayit clicked 3"};
        // A double click adds doubleClicked and then activated after the single click's events.
        QTest::newRow("a double click out of sight")
            << "doubleclickrow tblKayit 199"
            << "tblKayit" << 199
            << QStringList{"tblKayit current 199", "tblKayit pressed 199",       "cell 199",
                           "tblKayit clicked 199", "tblKayit doubleClicked 199", "tblKayit activated 199"};
        QTest::newRow("a list on a page not shown")
            << "doubleclickrow lstMesaj 45"
            << "lstMesaj" << 45
            << QStringList{"lstMesaj current 45", "lstMesaj pressed 45", "lstMesaj clicked 45",
                           "lstMesaj doubleClicked 45", "lstMesaj activated 45"};
    }
    void clickrowClicksLikeTheMouse() {
        QFETCH(QString, script);
        QFETCH(QString, view);
        QFETCH(int, row);
        QFETCH(QStringList, events);
        Windows w;
        w.login->close();
        // The main window must be exposed so the views have sizes to scroll and rects to compare.
        QVERIFY(QTest::qWaitForWindowExposed(w.main.get()));
        auto* target = w.main->findChild<QAbstractItemView*>(view);
        QVERIFY(target);
        const RunResult r = runScript(w, script);
        QVERIFY2(r.passed, qPrintable(r.failure));
        QCOMPARE(w.events, events);
        // The clicked row becomes current and selected, as with a mouse click.
        QCOMPARE(target->currentIndex().row(), row);
        const QModelIndex clicked = target->model()->index(row, 0);
        QVERIFY(target->selectionModel()->isSelected(clicked));
        // lstMesaj sits on a page that is not current and so isn't visible; the scroll check
        // applies only where the view is on screen.
        if (target->isVisible()) {
            QVERIFY(target->viewport()->rect().intersects(target->visualRect(clicked)));  // scrolled into sight
        }
    }

    // A row's handler may open a question, which a later step answers.
    void clickrowLeavesTheScriptRunningUnderAQuestion() {
        Windows w;
        w.login->close();
        // The handler runs QMessageBox::question inside the double click, so doubleclickrow must
        // end while the question is open and the armed Yes answers it; result then gets the item
        // text "Mesaj 2".
        connect(w.lines, &QListWidget::itemDoubleClicked, w.result, [&w](QListWidgetItem* item) {
            const auto answer = QMessageBox::question(w.main.get(), "Soru", item->text() + " silinsin mi?",
                                                      QMessageBox::Yes | QMessageBox::No);
            w.result->setText(answer == QMessageBox::Yes ? item->text() : "hayır");
        });
        const RunResult r = runScript(w, "answer Yes\ndoubleclickrow lstMesaj 2\nwait result \"Mesaj 2\" 3000\n");
        QVERIFY2(r.passed, qPrintable(r.failure));
    }

    // Keys go to the focused control of the named window, or to the named control; Return and
    // keypad Enter both fire returnPressed on the login edit, so returns reaches 2.
    void keysReachTheFocusedControlOfAWindow() {
        Windows w;
        int returns = 0;
        connect(w.loginEdit, &QLineEdit::returnPressed, [&] { ++returns; });
        w.loginEdit->setFocus();
        const RunResult r =
            runScript(w, "key FrmGiris Return\nkey FrmGiris.Edit1 Enter\nkey FrmGiris Escape\nsleep 20\n");
        QVERIFY2(r.passed, qPrintable(r.failure));
        QCOMPARE(returns, 2);
        QVERIFY(!w.login->isVisible());  // Escape reached the dialog through its control
    }

    // Each snapshot writes <label>.png and <label>.json, plus <label>-<window>.png for the modal
    // window and for any other window that is open; a closed window gets no picture.
    void snapshotRecordsEveryNamedWidget() {
        Windows w;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const RunResult r =
            runScript(w, QString::fromUtf8("type FrmGiris.Edit1 \"Şükrü\"\nsnapshot giris\n"), dir.path());
        QVERIFY2(r.passed, qPrintable(r.failure));
        // giris.png is the whole picture, with the main window behind the login.
        QVERIFY(QImage(dir.filePath("giris.png")).width() > 0);
        QCOMPARE(QImage(dir.filePath("giris-FrmGiris.png")).size(), w.login->size());  // the modal window's own picture
        QVERIFY(!QFile::exists(dir.filePath("giris-Frmhaberlesme.png")));              // a closed window has none
        // The log window is open only for the second snapshot, so that snapshot must carry its own
        // picture.
        w.log->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.log.get()));
        const RunResult again = runScript(w, "snapshot beside\n", dir.path());
        QVERIFY2(again.passed, qPrintable(again.failure));
        QCOMPARE(QImage(dir.filePath("beside-Frmhaberlesme.png")).size(),
                 w.log->size());  // an open window's own picture
        w.log->hide();
        const QJsonObject json = readJson(dir.filePath("giris.json"));
        QCOMPARE(json["modal"].toString(), "FrmGiris");
        QCOMPARE(json["label"].toString(), "giris");
        QCOMPARE(json["activePage"].toInt(), 0);
        const QJsonArray tabs = json["tabs"].toArray();
        QCOMPARE(tabs.size(), 3);
        QCOMPARE(tabs[0].toObject()["caption"].toString(), QString::fromUtf8("Analizör-Ani Değerler"));
        QCOMPARE(tabs[1].toObject()["visible"].toBool(), false);
        QCOMPARE(json["windows"]["FrmGiris"]["caption"].toString(), QString::fromUtf8("GİRİŞ FORMU"));
        QCOMPARE(json["windows"]["FrmGiris"]["visible"].toBool(), true);
        QCOMPARE(json["windows"]["Frmhaberlesme"]["visible"].toBool(), false);

        // Widgets are keyed "<window>.<name>", so the three Edit1 stay apart; checked is null for
        // a widget with no check state, and color is the text colour as lowercase #rrggbb.
        const QJsonObject widgets = json["widgets"].toObject();
        QCOMPARE(widgets["FrmGiris.Edit1"]["text"].toString(), QString::fromUtf8("Şükrü"));
        QCOMPARE(widgets["FrmAna.Edit1"]["text"].toString(), "1");
        QCOMPARE(widgets["VD1KAL.Edit1"]["text"].toString(), "COM5");
        QCOMPARE(widgets["FrmAna.Edit1"]["class"].toString(), "QLineEdit");
        QVERIFY(widgets["FrmAna.Edit1"]["checked"].isNull());
        QCOMPARE(widgets["FrmAna.result"]["color"].toString(), "#00ffff");
        QCOMPARE(widgets["FrmAna.locked"]["enabled"].toBool(), false);
        // On a page that is not active: not on screen, yet not hidden by itself.
        const QJsonObject stage = widgets["FrmAna.Kondrm1"].toObject();
        QCOMPARE(stage["visible"].toBool(), false);
        QCOMPARE(stage["hidden"].toBool(), false);
        QCOMPARE(stage["checked"].toBool(), true);
        // Qt's internal children, such as a scroll area's viewport, are left out.
        QVERIFY(!widgets.contains("FrmAna.qt_scrollarea_viewport"));

        // Actions are keyed by object name, without a window prefix.
        QCOMPARE(json["actions"]["AktifCihaz1"]["text"].toString(), "Aktif Cihaz: 0");
        QCOMPARE(json["actions"]["AktifCihaz1"]["enabled"].toBool(), true);
        // log holds the log window's list rows in order.
        QCOMPARE(json["log"].toArray().size(), 2);
        QCOMPARE(json["log"].toArray()[1].toString(), "12:00:02 cihazlar");
        QVERIFY(json["deviceList"].isArray());
    }

    // Lists give their rows and tables their header captions and cells as the
    // views display them (the first 1000 rows), with the current row; combo
    // boxes give their items.
    void snapshotReadsListsTablesAndCombos() {
        Windows w;
        w.login->close();
        // 1200 rows of numbers in a QTableView with a Turkish locale, parented to the main window
        // so it goes with it; it shows how numbers are written and where rows are cut off.
        auto* model = new QStandardItemModel(1200, 2, w.main.get());
        model->setHorizontalHeaderLabels({"Saat", "Akım (A)"});
        for (int r = 0; r < model->rowCount(); ++r) {
            model->setData(model->index(r, 0), r);
            model->setData(model->index(r, 1), r + 0.5);
        }
        auto* readings = Windows::add<QTableView>(w.main->centralWidget(), "tblOlcum");
        readings->setModel(model);
        readings->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // clickrow and choose run first so currentRow and the combo text have values to report.
        const RunResult r =
            runScript(w, "clickrow tblKayit 150\nchoose cmbAralik Haftalık\nsnapshot tablo\n", dir.path());
        QVERIFY2(r.passed, qPrintable(r.failure));
        const QJsonObject json = readJson(dir.filePath("tablo.json"));
        const QJsonObject widgets = json["widgets"].toObject();

        const QJsonObject records = widgets["FrmAna.tblKayit"].toObject();
        QCOMPARE(records["class"].toString(), "QTableWidget");
        QCOMPARE(records["columns"].toArray(), QJsonArray({"Tarih", "Seri No", "Değer"}));
        QCOMPARE(records["rowCount"].toInt(), 200);
        QCOMPARE(records["currentRow"].toInt(), 150);
        // All 200 rows are listed as cells, well under the 1000-row cap.
        QCOMPARE(records["cells"].toArray().size(), 200);
        // Row 150: day 150 % 28 + 1 = 11, serial 12150, value 1500.
        QCOMPARE(records["cells"][150].toArray(), QJsonArray({"11.02.2024", "12150", "1500"}));
        QCOMPARE(records["cells"][5].toArray(), QJsonArray({"06.02.2024", "12005", "50"}));  // hidden rows too
        QVERIFY(!records.contains("rows"));

        const QJsonObject measured = widgets["FrmAna.tblOlcum"].toObject();
        QCOMPARE(measured["columns"].toArray(), QJsonArray({"Saat", "Akım (A)"}));
        // rowCount gives all 1200 rows while cells stop at 1000, the last being row 999.
        QCOMPARE(measured["rowCount"].toInt(), 1200);
        // No row of tblOlcum was made current, which reads as -1.
        QCOMPARE(measured["currentRow"].toInt(), -1);
        const QJsonArray cells = measured["cells"].toArray();
        QCOMPARE(cells.size(), 1000);
        QCOMPARE(cells[0].toArray(), QJsonArray({"0", "0,5"}));  // as the view writes numbers
        QCOMPARE(cells[999].toArray(), QJsonArray({"999", "999,5"}));

        const QJsonObject lines = widgets["FrmAna.lstMesaj"].toObject();
        QCOMPARE(lines["rows"].toArray().size(), 60);
        QCOMPARE(lines["rows"][45].toString(), "Mesaj 45");
        QCOMPARE(lines["rowCount"].toInt(), 60);
        QCOMPARE(lines["currentRow"].toInt(), -1);
        // A list gives rows and no cells; a table gives cells and no rows.
        QVERIFY(!lines.contains("cells"));
        QCOMPARE(widgets["FrmAna.lstBos"]["rows"].toArray(), QJsonArray());
        QCOMPARE(widgets["Frmhaberlesme.ListBox1"]["rows"].toArray(), json["log"].toArray());

        const QJsonObject range = widgets["FrmAna.cmbAralik"].toObject();
        QCOMPARE(range["items"].toArray(), QJsonArray({"Günlük", "Haftalık", "Aylık"}));
        QCOMPARE(range["text"].toString(), "Haftalık");
        // A line edit carries none of the list, table or combo keys.
        for (const char* key : {"items", "rows", "cells", "columns", "rowCount", "currentRow"}) {
            QVERIFY2(!widgets["FrmAna.Edit1"].toObject().contains(key), key);
        }
    }

    // An entry is shown while its group is shown and open and the entry is
    // not hidden.
    void snapshotTellsWhichDeviceEntriesAreShown() {
        Windows w;
        w.login->close();
        auto* bar = w.main->findChild<GroupBar*>("RzGroupBar1");
        QVERIFY(bar);
        // FABRIKA collapsed, DEPO hidden as a whole group, OFİS open with one of its two entries
        // hidden.
        bar->group(0)->setCollapsed(true);
        GroupBar::Group* store = bar->addGroup("DEPO");
        store->insertEntryAtTop("Pano No: 15001", 0);
        store->hide();
        GroupBar::Group* office = bar->addGroup("OFİS");
        // 16001 goes in first, so once 16002 is put on top it becomes entry 1, the hidden one.
        office->insertEntryAtTop("Pano No: 16001", 0)->setHidden(true);
        office->insertEntryAtTop("Pano No: 16002", 0);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Reads a snapshot's deviceList into one list per group: its shown and collapsed flags,
        // then each entry's shown flag; the collapsed FABRIKA gives {true, true, false, false}.
        const auto shownIn = [&dir](const QString& label) {
            QList<QList<bool>> shown;
            for (const QJsonValue& group : readJson(dir.filePath(label + ".json"))["deviceList"].toArray()) {
                shown << QList<bool>{group["shown"].toBool(), group["collapsed"].toBool()};
                for (const QJsonValue& entry : group["entries"].toArray()) shown.last() << entry["shown"].toBool();
            }
            return shown;
        };
        const RunResult r = runScript(w, "snapshot liste\n", dir.path());
        QVERIFY2(r.passed, qPrintable(r.failure));
        // Each group: shown, collapsed, then its entries' shown.
        QCOMPARE(shownIn("liste"),
                 (QList<QList<bool>>{{true, true, false, false}, {false, false, false}, {true, false, true, false}}));
        // Groups keep bar order and entries newest first, so OFİS's second entry is the hidden
        // 16001.
        const QJsonArray groups = readJson(dir.filePath("liste.json"))["deviceList"].toArray();
        QCOMPARE(groups[2]["group"].toString(), "OFİS");
        QCOMPARE(groups[2]["entries"][1]["caption"].toString(), "Pano No: 16001");

        // Opened and shown again, the groups show their entries.
        bar->group(0)->setCollapsed(false);
        // Once FABRIKA opens, DEPO shows and 16001 is unhidden, every entry of every group reads
        // as shown.
        store->show();
        office->entry(1)->setHidden(false);
        QVERIFY(runScript(w, "snapshot acik\n", dir.path()).passed);
        QCOMPARE(shownIn("acik"),
                 (QList<QList<bool>>{{true, false, true, true}, {true, false, true}, {true, false, true, true}}));
    }

    // select clicks the entry as the operator does, so its click action fills Edit111; with no
    // modal window the snapshot writes only secim.png and modal is null.
    void selectClicksTheDeviceListEntry() {
        Windows w;
        w.login->close();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const RunResult r =
            runScript(w, "select \"Pano No: 12001\"\nwait Edit111 12001 1000\nsnapshot secim\n", dir.path());
        QVERIFY2(r.passed, qPrintable(r.failure));
        QVERIFY(QFile::exists(dir.filePath("secim.png")));
        QCOMPARE(QDir(dir.path()).entryList({"*.png"}),
                 QStringList{"secim.png"});  // no modal window, no second picture
        QVERIFY(readJson(dir.filePath("secim.json"))["modal"].isNull());
        const QJsonArray groups = readJson(dir.filePath("secim.json"))["deviceList"].toArray();
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0]["group"].toString(), "FABRIKA");
        const QJsonArray entries = groups[0]["entries"].toArray();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0]["caption"].toString(), "Pano No: 12002");  // the newest entry is on top
        QCOMPARE(entries[0]["color"].toString(), "#000000");
        QCOMPARE(entries[1]["caption"].toString(), "Pano No: 12001");
        // The clicked entry is red from its click action; icon 0 is the value given at insertion.
        QCOMPARE(entries[1]["color"].toString(), "#ff0000");
        QCOMPARE(entries[1]["icon"].toInt(), 0);
        QCOMPARE(entries[1]["shown"].toBool(), true);
    }

    // The entry arrives 300 ms in, from a timer; waitentry waits for it without clicking it, as
    // the 10 ms wait for an empty Edit111 confirms, and select then finds it within its 10 ms
    // limit.
    void waitentryWaitsForAnEntryToArrive() {
        Windows w;
        w.login->close();
        auto* bar = w.main->findChild<GroupBar*>("RzGroupBar1");
        QVERIFY(bar);
        QTimer::singleShot(300, bar, [&w, bar] {
            bar->group(0)->insertEntryAtTop("Pano No: 12003", 0)->setClickAction([&w](GroupBarEntry* entry) {
                w.serialBox->setText(entry->caption().section(':', 1).trimmed());
            });
        });
        const RunResult r = runScript(w,
                                      "waitentry \"Pano No: 12003\" 5000\n"
                                      "wait Edit111 \"\" 10\n"  // waiting for the entry did not click it
                                      "select \"Pano No: 12003\" 10\n"
                                      "wait Edit111 12003 1000\n");
        QVERIFY2(r.passed, qPrintable(r.failure));
    }

    // One duration per passed step, in step order, measured to the end of the
    // step: a sleep lasts its time, a click ends when its handler returns,
    // a click whose question is open ends when the next step begins.
    void timesEveryStepInOrder() {
        Windows w;
        w.login->close();
        int handled = 0;
        // A handler that blocks for 150 ms, so the click's time must include its handler.
        auto* slow = new QPushButton(w.main->centralWidget());
        slow->setObjectName("slow");
        connect(slow, &QPushButton::clicked, [&handled] {
            QTest::qSleep(150);
            ++handled;
        });
        const RunResult r = runScript(w,
                                      "sleep 120   # pause\n"
                                      "click slow\n"
                                      "answer Yes\n"
                                      "click ask\n"
                                      "wait result evet 3000\n");
        QVERIFY2(r.passed, qPrintable(r.failure));
        QCOMPARE(handled, 1);
        QCOMPARE(r.timings.size(), 5);
        // Each step is on its own line from 1, so timing i belongs to line i + 1.
        for (int i = 0; i < r.timings.size(); ++i) QCOMPARE(r.timings[i].line, i + 1);
        QCOMPARE(r.timings[0].source, "sleep 120");
        // Durations are in nanoseconds: 120 ms is 120'000'000.
        QVERIFY(r.timings[0].nsecs >= 120'000'000);
        QVERIFY(r.timings[1].nsecs >= 150'000'000);
    }

    void failedStepsAreNotTimed() {
        Windows w;
        w.login->close();
        const RunResult r = runScript(w, "sleep 1\nwait result never 30\nsleep 1\n");
        QVERIFY(!r.passed);
        QCOMPARE(r.timings.size(), 1);
        QCOMPARE(r.timings[0].line, 1);
    }

    // The driver program against the real windows and merkez-sim on loopback.
    void driverLogsInSelectsAndRecords() {
        // merkez-sim runs as its own process; port 0 means it did not start.
        test::SimProcess sim;
        QVERIFY2(sim.port() != 0, "merkez-sim did not start");
        const QString port = QString::number(sim.port());

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Twelve steps, one per line; F6 is sent to the login window before its snapshot, and
        // ${IZLEME_PORT} comes from the environment runDrive sets.
        const DriveRun run = runDrive(QByteArray("type Edit1 \"Çağrı Şenöz\"      # the login window is modal\n"
                                                 "key FrmGiris F6\n"
                                                 "snapshot login\n"
                                                 "type FrmGiris.Edit1 demo\n"
                                                 "type FrmGiris.Edit4 demo\n"
                                                 "type FrmGiris.edtport ${IZLEME_PORT}\n"
                                                 "click suiButton1\n"
                                                 "wait FrmAna \"<<<<<<<demo Bağlı.>>>>>>>>>\" 10000\n"
                                                 "type Edit111 12001\n"
                                                 "wait AktifCihaz1 \"Aktif Cihaz: 12001\"\n"
                                                 "tab Harmonikler\n"
                                                 "snapshot main\n"),
                                      dir.path(), {{"IZLEME_PORT", port}});
        // The driver has already exited; the server is stopped before the checks.
        sim.stop();
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The count line on standard output tells that all twelve steps passed.
        QVERIFY2(run.out.contains("izleme-drive: 12 steps passed"), qPrintable(run.out));

        // The login window was open over the main window: both pictures.
        const QImage loginWindow(dir.filePath("login-FrmGiris.png"));
        const QImage behind(dir.filePath("login.png"));
        QVERIFY(!loginWindow.isNull() && !behind.isNull());
        // The login window's own picture must be smaller than the whole picture behind it.
        QVERIFY(loginWindow.width() < behind.width() && loginWindow.height() < behind.height());
        // By the main snapshot the login window is closed, so it gets no picture there, and
        // failed.json is written only when a step fails.
        QVERIFY(!QFile::exists(dir.filePath("main-FrmGiris.png")));
        QVERIFY(!QFile::exists(dir.filePath("failed.json")));

        const QJsonObject login = readJson(dir.filePath("login.json"));
        QCOMPARE(login["windows"]["FrmGiris"]["visible"].toBool(), true);
        QCOMPARE(login["widgets"]["FrmGiris.Edit1"]["text"].toString(), QString::fromUtf8("Çağrı Şenöz"));
        QCOMPARE(login["widgets"]["FrmGiris.edtport"]["hidden"].toBool(), false);  // F6 showed it
        QCOMPARE(login["widgets"]["FrmAna.Edit1"]["text"].toString(), "1");

        QVERIFY(QImage(dir.filePath("main.png")).width() > 200);
        const QJsonObject main = readJson(dir.filePath("main.json"));
        QCOMPARE(main["windows"]["FrmGiris"]["visible"].toBool(), false);
        QCOMPARE(main["windows"]["FrmAna"]["visible"].toBool(), true);
        QCOMPARE(main["actions"]["AktifCihaz1"]["text"].toString(), "Aktif Cihaz: 12001");
        // activePage counts hidden pages too: Harmonikler is index 3 of the 8 tabs, and tab 2 is
        // hidden.
        QCOMPARE(main["activePage"].toInt(), 3);
        const QJsonArray tabs = main["tabs"].toArray();
        QCOMPARE(tabs.size(), 8);
        QCOMPARE(tabs[2].toObject()["visible"].toBool(), false);
        QCOMPARE(tabs[3].toObject()["caption"].toString(), "Harmonikler");
        // Shape1's class is reported with its namespace.
        QCOMPARE(main["widgets"]["FrmAna.Shape1"]["class"].toString(), "izleme::ActivityLamp");
        QVERIFY(main["widgets"]["FrmAna.Shape1"]["color"].toString().startsWith("#"));
    }

    // The device list narrowed by typing into its search box, Enter on it
    // selecting the entry left, and the alarm that device raised counted.
    void driverSearchesTheDeviceList() {
        test::SimProcess sim;
        QVERIFY2(sim.port() != 0, "merkez-sim did not start");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // "depo p" must leave only "Depo Panosu No: 12003"; Return on the box selects it, its
        // alarm is counted on lblAlarmlar, and Escape clears the box while the active device stays
        // 12003.
        const DriveRun run = runDrive(QByteArray("type FrmGiris.Edit1 demo\n"
                                                 "type FrmGiris.Edit4 demo\n"
                                                 "type FrmGiris.edtport ${IZLEME_PORT}\n"
                                                 "click suiButton1\n"
                                                 "waitentry \"Depo Panosu No: 12003\" 10000\n"
                                                 "type edtAra \"depo p\"\n"
                                                 "snapshot ara\n"
                                                 "key edtAra Return\n"
                                                 "wait lblAlarmlar \"Alarm: 1\" 10000\n"
                                                 "key edtAra Escape\n"
                                                 "snapshot secili\n"),
                                      dir.path(), {{"IZLEME_PORT", QString::number(sim.port())}});
        sim.stop();
        QVERIFY2(run.exitCode == 0, qPrintable(run.err + run.out));

        // Captions of the entries a snapshot reports as shown, across all groups.
        const auto shownEntries = [&dir](const QString& label) {
            QStringList shown;
            for (const QJsonValue& group : readJson(dir.filePath(label + ".json"))["deviceList"].toArray())
                for (const QJsonValue& entry : group["entries"].toArray())
                    if (entry["shown"].toBool()) shown << entry["caption"].toString();
            return shown;
        };
        QCOMPARE(shownEntries("ara"), QStringList{"Depo Panosu No: 12003"});
        const QJsonObject selected = readJson(dir.filePath("secili.json"));
        QCOMPARE(selected["widgets"]["FrmAna.edtAra"]["text"].toString(), QString());
        QCOMPARE(selected["widgets"]["FrmAna.lblAlarmlar"]["visible"].toBool(), true);
        QCOMPARE(selected["actions"]["AktifCihaz1"]["text"].toString(), "Aktif Cihaz: 12003");
        QCOMPARE(shownEntries("secili").size(), 5);  // the demo account's devices, all back
    }

    // A failing step exits 1 with the line and why, after a snapshot of the
    // windows as they were (the login window was still open).
    void driverFailsWithTheLineAndWhy_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("failure");
        // The comment after the wait is not part of the reported step.
        QTest::newRow("wait") << QByteArray("# first\nwait FrmGiris.Edit1 never 100   # nobody types\n")
                              << "script.txt:2: wait FrmGiris.Edit1 never 100: text is \"\"";
        QTest::newRow("unknown widget") << QByteArray("type FrmGiris.Edit1 x\nclick FrmGiris.Yok\n")
                                        << "script.txt:2: click FrmGiris.Yok: no widget or action named Yok";
        QTest::newRow("answer without a question")
            << QByteArray("type FrmGiris.Edit1 x\nanswer Yes 100\n")
            << "script.txt:2: answer Yes 100: no question was asked within 100 ms";
        // VD1KAL's register table has no rows before any login.
        QTest::newRow("row of an empty table") << QByteArray("clickrow VD1KAL.tblRegisters 0\n")
                                               << "script.txt:1: clickrow VD1KAL.tblRegisters 0: VD1KAL.tblRegisters: "
                                                  "row 0 is out of range: there are no rows";
        QTest::newRow("unknown port")
            << QByteArray("choose VD1KAL.cmbPort YokPort\n")
            << "script.txt:1: choose VD1KAL.cmbPort YokPort: VD1KAL.cmbPort: no item \"YokPort\"";
    }
    void driverFailsWithTheLineAndWhy() {
        QFETCH(QByteArray, script);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const DriveRun run = runDrive(script, dir.path());
        // Exit code 1 marks a failing step; a refused script or command line gives 2, as the tests
        // below check.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(failure), qPrintable(run.err));
        QVERIFY(!run.out.contains("passed"));
        // The failure snapshot is written under the label "failed", with its own picture of the
        // login window that is still open.
        QVERIFY(QImage(dir.filePath("failed.png")).width() > 200);
        QVERIFY(!QImage(dir.filePath("failed-FrmGiris.png")).isNull());
        const QJsonObject snapshot = readJson(dir.filePath("failed.json"));
        QCOMPARE(snapshot["label"].toString(), "failed");
        QCOMPARE(snapshot["modal"].toString(), "FrmGiris");
        QCOMPARE(snapshot["windows"]["FrmGiris"]["visible"].toBool(), true);
        // tblRegisters has three columns and no cells, and cmbPort's items are an array whatever
        // ports it lists.
        const QJsonObject registers = snapshot["widgets"]["VD1KAL.tblRegisters"].toObject();
        QCOMPARE(registers["columns"].toArray().size(), 3);
        QCOMPARE(registers["cells"].toArray(), QJsonArray());
        QVERIFY(snapshot["widgets"]["VD1KAL.cmbPort"]["items"].isArray());
    }

    // The server's messages in the real messages window: a click on a line
    // of its list shows that message's body, and the snapshot lists the
    // lines; the device list tells that its entries are shown.
    void driverClicksALineOfARealList() {
        test::SimProcess sim;
        QVERIFY2(sim.port() != 0, "merkez-sim did not start");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // After the click on RzURLLabel1 and LblMesaj's text, row 1 of FrmMesajlar's list is
        // clicked, and RichEdit1 must then hold that message's body.
        const DriveRun run =
            runDrive(QByteArray("type FrmGiris.Edit1 demo\n"
                                "type FrmGiris.Edit4 demo\n"
                                "type FrmGiris.edtport ${IZLEME_PORT}\n"
                                "click suiButton1\n"
                                "waitentry \"Fabrika Ana Pano No: 12001\" 15000\n"
                                "click FrmAna.RzURLLabel1\n"
                                "wait FrmAna.LblMesaj \"Yeni mesajlarınız alınıyor...  Mesaj No: 3\" 10000\n"
                                "clickrow FrmMesajlar.RzListBox1 1\n"
                                "wait FrmMesajlar.RichEdit1 \"Atölye Kompanzasyon panosunda endüktif "
                                "oran %15 sınırına yaklaştı. Kademe güçlerini kontrol edin.\"\n"
                                "snapshot mesajlar\n"),
                     dir.path(), {{"IZLEME_PORT", QString::number(sim.port())}});
        sim.stop();
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        const QJsonObject json = readJson(dir.filePath("mesajlar.json"));
        const QJsonObject list = json["widgets"]["FrmMesajlar.RzListBox1"].toObject();
        QCOMPARE(list["rows"].toArray(), QJsonArray({"//Bakım Duyurusu", "//Ceza Sınırı Uyarısı", "//Sayaç Okuma"}));
        // Row 1, the second caption, is the current row after the click.
        QCOMPARE(list["currentRow"].toInt(), 1);
        QCOMPARE(json["widgets"]["Frmhaberlesme.ListBox1"]["rows"].toArray(), json["log"].toArray());
        bool found = false;
        // Every device entry must read as shown, with nothing searched or folded, and the
        // waited-for entry must be among them.
        for (const QJsonValue& group : json["deviceList"].toArray()) {
            for (const QJsonValue& entry : group["entries"].toArray()) {
                QCOMPARE(entry["shown"].toBool(), true);
                found = found || entry["caption"].toString() == "Fabrika Ana Pano No: 12001";
            }
        }
        QVERIFY(found);
    }

    // A script that does not parse and a bad command line exit 2 before any
    // window opens: nothing is written.
    void driverRefusesBadScriptsAndOptions_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("why");
        QTest::newRow("unknown step") << QByteArray("sleep 1\nzzz\n") << QStringList{}
                                      << "script.txt:2: zzz: unknown step";
        QTest::newRow("argument count") << QByteArray("click\n") << QStringList{} << "script.txt:1: click: expects 1";
        QTest::newRow("unterminated quote")
            << QByteArray("type Edit1 \"a\n") << QStringList{} << "unterminated quoted text";
        QTest::newRow("unset variable") << QByteArray("type edtport ${IZLEME_NO_SUCH_VARIABLE}\n") << QStringList{}
                                        << "variable IZLEME_NO_SUCH_VARIABLE is not set";
        QTest::newRow("not UTF-8") << QByteArray("type Edit1 \xfe\n") << QStringList{} << "not UTF-8";
        QTest::newRow("bad answer") << QByteArray("answer Evet\n") << QStringList{} << "answer is Yes or No";
        // Qt's own message, in Turkish once its catalogue is installed: it names the option.
        QTest::newRow("unknown option") << QByteArray("sleep 1\n") << QStringList{"--fast"} << "'fast'";
        // "nan" is refused as not a positive number.
        QTest::newRow("bad timeout scale") << QByteArray("sleep 1\n") << QStringList{"--timeout-scale", "nan"}
                                           << "--timeout-scale takes a positive number";
        // A second positional argument is refused with the usage text.
        QTest::newRow("two scripts") << QByteArray("sleep 1\n") << QStringList{"other.txt"} << "usage:";
    }
    void driverRefusesBadScriptsAndOptions() {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, options);
        QFETCH(QString, why);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const DriveRun run = runDrive(script, dir.path(), {}, options);
        // Exit 2 with only script.txt in the directory: the refusal comes before any snapshot or
        // picture is written.
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(why), qPrintable(run.err));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"script.txt"});
    }

    // The script path does not exist; the driver must exit 2 with "cannot read" within a minute.
    void driverCannotReadTheScript() {
        QProcess process;
        process.start(IZLEME_DRIVE_PATH, {"/nonexistent/izleme-script.txt"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().contains("cannot read"));
    }

    // --timings prints one line per step as it passes; the count line is grammatical.
    void driverPrintsTimingsAndTheCount_data() {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("count");
        QTest::newRow("one step") << QByteArray("sleep 50   # pause\n") << QStringList{"script.txt:1 sleep 50"}
                                  << "izleme-drive: 1 step passed;";
        QTest::newRow("two steps") << QByteArray("# a\nsleep 20\n\nsnapshot \"bir\"\n")
                                   << QStringList{"script.txt:2 sleep 20", "script.txt:4 snapshot \"bir\""}
                                   << "izleme-drive: 2 steps passed;";
    }
    void driverPrintsTimingsAndTheCount() {
        QFETCH(QByteArray, script);
        QFETCH(QStringList, steps);
        QFETCH(QString, count);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const DriveRun run = runDrive(script, dir.path(), {}, {"--timings"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // A timing line is "<directory>/script.txt:<line> <source> <ms with three decimals> ms";
        // the greedy first group takes the directory up to the last slash. Lines in any other
        // form, such as the count line, are skipped.
        static const QRegularExpression timing("^(.*)/(script\\.txt:\\d+ .*) (\\d+\\.\\d{3}) ms$");
        QStringList timed;
        for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = timing.match(line);
            if (!m.hasMatch()) continue;
            timed << m.captured(2);
            // A sleep step must last at least its own time; both sleeps here are 20 ms or more.
            if (m.captured(2).contains("sleep")) QVERIFY(m.captured(3).toDouble() >= 20.0);
        }
        QCOMPARE(timed, steps);
        // One step reads "1 step passed", two read "2 steps passed".
        QVERIFY2(run.out.contains(count), qPrintable(run.out));
    }
};

// QTEST_MAIN builds the application and runs each private slot, once per row of its _data table
// where it has one.
QTEST_MAIN(DriveScriptTest)
#include "drive_script.moc"
