// The instantaneous values page: its displays inside Panel7 and the refresh
// tick that fills them from the register table, on the row that the shell's
// top strip of page 0 decides.
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "app/ui/PageControl.h"
#include "app/ui/RefreshRow.h"
#include "gui/shell_fixture.h"
#include "registers/core/InstantValues.h"
#include "registers/core/RegisterTable.h"
#include "registers/ui/ClientModel.h"
#include "registers/ui/InstantValuesPage.h"
#include "server/core/SharedState.h"
#include "toolkit/core/Cp1254.h"
#include "toolkit/ui/LedDisplay.h"

using namespace izleme;

namespace {

// Page 0 as the shell builds it: Panel7 with a top strip (heading, serial
// label, row box) above a stretch, plus the table, the state, a settable
// "page 0 is active" and the shell's row of the refresh.
struct PageFixture {
    // The sheet owns every widget below through Qt parenting, the page included, so none of the
    // raw pointers needs a delete; as the first member it is also destroyed last.
    QWidget sheet;
    QFrame* panel7 = new QFrame(&sheet);
    QFrame* strip = new QFrame(panel7);
    QLabel* label17 = new QLabel(QStringLiteral("12001"), strip);
    // The row box starts at row 1, where the tests store most readings.
    QLineEdit* edit1 = new QLineEdit(QStringLiteral("1"), strip);
    RegisterTable table;
    SharedState state;
    // Read by the lambda given to the refresh row on every forTick call, so a test can flip it
    // between ticks to act as if page 0 were or were not in front.
    bool pageActive = true;
    InstantValuesPage* page = nullptr;
    std::unique_ptr<RefreshRow> refreshRow;

    // The separator goes into the shared state before the page and the refresh row are built, so
    // their first tick already formats with it.
    explicit PageFixture(char separator = '.') {
        state.decimalSeparator = separator;
        auto* outer = new QVBoxLayout(&sheet);
        outer->addWidget(panel7);
        auto* layout = new QVBoxLayout(panel7);
        auto* row = new QHBoxLayout(strip);
        row->addWidget(label17);
        row->addWidget(edit1);
        layout->addWidget(strip);
        layout->addStretch(1);
        // The page is built only after the strip and the stretch are in Panel7's layout, because
        // the first test expects it at layout index 1, between the two.
        page = new InstantValuesPage(panel7, table, state);
        // The lambda captures this, which holds because the row is a member and is destroyed
        // together with the fixture.
        refreshRow = std::make_unique<RefreshRow>(
            panel7, edit1, label17, [this] { return pageActive; }, state);
    }

    // One tick of the refresh: the shell's row, then the page's update on it.
    void tick() {
        // When forTick yields no row, showRow is not called and every display keeps its text; this
        // is how a hidden Panel7 or an unparsable row box leaves the page unchanged.
        if (const std::optional<int> r = refreshRow->forTick()) page->showRow(*r);
    }

    // A reading spans two registers, reg and reg + 1. A QVERIFY failing here only returns from
    // store, so the calling test goes on after a failed write.
    void store(int row, int reg, double first, double second) {
        QVERIFY(table.setValue(row, reg, first));
        QVERIFY(table.setValue(row, reg + 1, second));
    }
    // Takes a pointer to member so that tests and tables can name a display without holding the
    // widget.
    QString text(LedDisplay* InstantValuesPage::*member) const { return (page->*member)->text(); }
};

// Pairs a display's pointer to member with the object name it must carry.
struct Member {
    LedDisplay* InstantValuesPage::*member;
    const char* name;
};

// The order must match instantDisplays(), since the first test compares both entry by entry with
// page->displays().
const Member kMembers[] = {
    {&InstantValuesPage::V1, "V1"},
    {&InstantValuesPage::V2, "V2"},
    {&InstantValuesPage::V3, "V3"},
    {&InstantValuesPage::akm1, "akm1"},
    {&InstantValuesPage::akm2, "akm2"},
    {&InstantValuesPage::akm3, "akm3"},
    {&InstantValuesPage::kW1, "kW1"},
    {&InstantValuesPage::Kw2, "Kw2"},
    {&InstantValuesPage::kW3, "kW3"},
    {&InstantValuesPage::kr1, "kr1"},
    {&InstantValuesPage::kr2, "kr2"},
    {&InstantValuesPage::kr3, "kr3"},
    {&InstantValuesPage::KVA1, "KVA1"},
    {&InstantValuesPage::KVA2, "KVA2"},
    {&InstantValuesPage::KVA3, "KVA3"},
    {&InstantValuesPage::Cos1, "Cos1"},
    {&InstantValuesPage::Cos2, "Cos2"},
    {&InstantValuesPage::Cos3, "Cos3"},
    {&InstantValuesPage::toplamaktif, "toplamaktif"},
    {&InstantValuesPage::toplamreaktif, "toplamreaktif"},
    {&InstantValuesPage::toplamgorunen, "toplamgorunen"},
    {&InstantValuesPage::CosE_ind, "CosE_ind"},
    {&InstantValuesPage::cose_kap, "cose_kap"},
    {&InstantValuesPage::Fr, "Fr"},
    {&InstantValuesPage::gracisi_r, "gracisi_r"},
    {&InstantValuesPage::gracisi_s, "gracisi_s"},
    {&InstantValuesPage::gracisi_t, "gracisi_t"},
    {&InstantValuesPage::akacisi_r, "akacisi_r"},
    {&InstantValuesPage::akacisi_s, "akacisi_s"},
    {&InstantValuesPage::akacisi_t, "akacisi_t"},
    {&InstantValuesPage::sicaklik, "sicaklik"},
};

// findChildren searches recursively, so this collects the text of every nested label, keeping
// duplicates, which the counts in the caption test rely on.
QStringList labelTexts(const QWidget* w) {
    QStringList texts;
    for (const QLabel* l : w->findChildren<QLabel*>()) texts << l->text();
    return texts;
}

}  // namespace

class InstantValuesPageTest : public QObject {
    Q_OBJECT
private slots:
    void displaysAreNamedMembersBelowTheStrip();
    void captionsAndUnitsOfTheGroups();
    void resetRowShowsPlaceholders();
    void storedRegistersShowReadings_data();
    void storedRegistersShowReadings();
    void activePageRewritesRowBox();
    void rowBoxOnAnotherPage_data();
    void rowBoxOnAnotherPage();
    void hiddenPanelLeavesEverything();
    void serialLabelFollowsActiveSerial();
    void tickThroughTheRealShell();
};

void InstantValuesPageTest::displaysAreNamedMembersBelowTheStrip() {
    PageFixture f;
    // Equal lengths are checked first so that indexing instantDisplays() with i below stays in
    // range.
    QCOMPARE(std::size(kMembers), std::size(instantDisplays()));
    for (std::size_t i = 0; i < std::size(kMembers); ++i) {
        const QString name = QString::fromLatin1(kMembers[i].name);
        LedDisplay* member = f.page->*kMembers[i].member;
        QVERIFY2(member, kMembers[i].name);
        QCOMPARE(member->objectName(), name);
        // Exactly one descendant of Panel7 carries the name, so looking a display up by name is
        // unambiguous.
        QCOMPARE(f.panel7->findChildren<LedDisplay*>(name).size(), 1);
        QCOMPARE(f.page->displays()[i], member);  // refresh order = data order
        QCOMPARE(f.page->display(name), member);
        QCOMPARE(QString::fromLatin1(instantDisplays()[i].name.data(), instantDisplays()[i].name.size()), name);
    }
    // An unknown name yields nullptr and not some other display.
    QCOMPARE(f.page->display(QStringLiteral("V4")), nullptr);
    // Inside Panel7, right below the strip and above the stretch.
    QCOMPARE(f.page->parentWidget(), f.panel7);
    QCOMPARE(f.panel7->layout()->indexOf(f.strip), 0);
    QCOMPARE(f.panel7->layout()->indexOf(f.page), 1);
    // Geometry is only meaningful once the window is shown and exposed, so the layout checks wait
    // for that.
    f.sheet.resize(900, 600);
    f.sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.sheet));
    QVERIFY(f.page->geometry().top() >= f.strip->geometry().bottom());
    for (LedDisplay* d : f.page->displays()) QVERIFY(d->isVisible() && d->width() > 0);
}

void InstantValuesPageTest::captionsAndUnitsOfTheGroups() {
    PageFixture f;
    const QStringList texts = labelTexts(f.page);
    for (const char* expected : {"Gerilim ",
                                 "Akım ",
                                 "Aktif Güçler ",
                                 "Reaktif Güçler ",
                                 "Görünen Güçler ",
                                 "V",
                                 "A",
                                 "kW",
                                 "kVAr",
                                 "kVA",
                                 "Cos",
                                 "j1",
                                 "j2",
                                 "j3",
                                 "İnd Cos",
                                 "Kap Cos",
                                 "Frekans:",
                                 "Gerilim Açısı",
                                 "Akım Açısı",
                                 "°",
                                 "Sıcaklık:",
                                 "R",
                                 "S",
                                 "T"}) {
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    }
    // R, S, T in five phase groups and two angle groups, and a total row "S" in each power group.
    QCOMPARE(texts.count(QStringLiteral("R")), 7);
    QCOMPARE(texts.count(QStringLiteral("T")), 7);
    QCOMPARE(texts.count(QStringLiteral("S")), 10);
    QCOMPARE(texts.count(QStringLiteral("kVAr")), 4);
    // Three degree signs in each of the two angle groups gives 6.
    QCOMPARE(texts.count(QString::fromUtf8("°")), 6);
}

void InstantValuesPageTest::resetRowShowsPlaceholders() {
    for (char separator : {'.', ','}) {
        PageFixture f(separator);
        // Every even register holds 0 and every odd one holds 7, so each reading is non-zero and
        // the first tick replaces the placeholders, as gracisi_r showing "007" confirms.
        for (int reg = 0; reg < 66; ++reg) QVERIFY(f.table.setValue(1, reg, reg % 2 ? 7 : 0));
        f.tick();
        QCOMPARE(f.text(&InstantValuesPage::gracisi_r), QStringLiteral("007"));
        // After the reset, the next tick must bring back the placeholders in the current
        // separator's notation.
        f.table.resetForDeviceSelection();
        f.tick();
        const QString sep(QChar::fromLatin1(separator));
        QCOMPARE(f.text(&InstantValuesPage::V1), "---" + sep + "-");
        QCOMPARE(f.text(&InstantValuesPage::Cos1), "-" + sep + "---");
        QCOMPARE(f.text(&InstantValuesPage::gracisi_r), QStringLiteral("---"));
        QCOMPARE(f.text(&InstantValuesPage::sicaklik), "--" + sep + QString::fromUtf8("--°"));
        for (std::size_t i = 0; i < instantDisplays().size(); ++i) {
            // The expected placeholder is built in cp1254 and converted to UTF-8, which matters
            // for the degree sign of the temperature display.
            const std::string placeholder = placeholderText(instantDisplays()[i], separator);
            QCOMPARE(f.page->displays()[i]->text(), QString::fromUtf8(cp1254::toUtf8(placeholder)));
        }
    }
}

void InstantValuesPageTest::storedRegistersShowReadings_data() {
    QTest::addColumn<char>("separator");
    QTest::addColumn<int>("reg");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // 2300 shows as "230.0", so a voltage reading is divided by 10.
    QTest::newRow("voltage") << '.' << 0 << 0.0 << 2300.0 << QStringLiteral("V1") << QStringLiteral("230.0");
    QTest::newRow("voltage, comma") << ',' << 0 << 0.0 << 2300.0 << QStringLiteral("V1") << QStringLiteral("230,0");
    // Both registers at 65535 give 65535 · 65536 + 65535 = 4294967295, and a tenth of that is
    // 429496729.5, so the pair forms one unsigned 32-bit value with no overflow.
    QTest::newRow("largest voltage") << '.' << 4 << 65535.0 << 65535.0 << QStringLiteral("V3")
                                     << QStringLiteral("429496729.5");
    // 65535 · 65536 + 64536 is -1000 as a signed 32-bit value, and -1000 / 10000 gives "-000.1";
    // the reactive total below likewise shows 12345 as "001.2".
    QTest::newRow("negative power") << '.' << 12 << 65535.0 << 64536.0 << QStringLiteral("kW1")
                                    << QStringLiteral("-000.1");
    // The cos value comes from the second register alone: 65036 taken as signed 16 bits is -500,
    // shown as "-0.500", and the first register's 1 in the next row changes nothing.
    QTest::newRow("negative cos") << '.' << 30 << 0.0 << 65036.0 << QStringLiteral("Cos1") << QStringLiteral("-0.500");
    QTest::newRow("cos ignores first") << '.' << 30 << 1.0 << 500.0 << QStringLiteral("Cos1")
                                       << QStringLiteral("0.500");
    QTest::newRow("reactive total") << '.' << 40 << 0.0 << 12345.0 << QStringLiteral("toplamreaktif")
                                    << QStringLiteral("001.2");
    // 5001 is shown as 50.01 with one decimal, padded to "050,0".
    QTest::newRow("frequency") << ',' << 50 << 0.0 << 5001.0 << QStringLiteral("Fr") << QStringLiteral("050,0");
    QTest::newRow("current angle") << '.' << 62 << 0.0 << 120.0 << QStringLiteral("akacisi_t") << QStringLiteral("120");
    QTest::newRow("temperature") << '.' << 64 << 0.0 << 31.0 << QStringLiteral("sicaklik")
                                 << QString::fromUtf8("31.00°");
}

void InstantValuesPageTest::storedRegistersShowReadings() {
    QFETCH(char, separator);
    QFETCH(int, reg);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    PageFixture f(separator);
    f.store(1, reg, first, second);
    f.tick();
    QCOMPARE(f.page->display(name)->text(), expected);
    // Only that display left its placeholder.
    for (LedDisplay* d : f.page->displays()) {
        if (d->objectName() != name)
            QVERIFY2(!d->text().contains(QRegularExpression("[0-9]")), qPrintable(d->objectName()));
    }
}

void InstantValuesPageTest::activePageRewritesRowBox() {
    PageFixture f;
    f.store(1, 0, 0, 2300);
    f.store(2, 0, 0, 2200);
    // With the page active, the tick puts the row box back to "1" and shows row 1, ignoring the
    // typed 2.
    f.edit1->setText(QStringLiteral("2"));
    f.tick();
    QCOMPARE(f.edit1->text(), QStringLiteral("1"));
    QCOMPARE(f.text(&InstantValuesPage::V1), QStringLiteral("230.0"));
    // Even a row box that holds no number is put back before it is read.
    f.edit1->setText(QStringLiteral("abc"));
    f.store(1, 0, 0, 2310);
    f.tick();
    QCOMPARE(f.edit1->text(), QStringLiteral("1"));
    QCOMPARE(f.text(&InstantValuesPage::V1), QStringLiteral("231.0"));
}

void InstantValuesPageTest::rowBoxOnAnotherPage_data() {
    QTest::addColumn<QString>("rowText");
    QTest::addColumn<QString>("v1");
    QTest::newRow("row 2") << QStringLiteral("2") << QStringLiteral("220.0");
    QTest::newRow("leading blanks") << QStringLiteral("  2") << QStringLiteral("220.0");
    QTest::newRow("row 1") << QStringLiteral("1") << QStringLiteral("230.0");
    QTest::newRow("last row") << QStringLiteral("250") << QStringLiteral("210.0");
    // Not a row number: the displays stay as they were.
    QTest::newRow("letters") << QStringLiteral("x2") << QStringLiteral("235.0");
    QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("235.0");
    QTest::newRow("decimal") << QStringLiteral("2.0") << QStringLiteral("235.0");
    QTest::newRow("trailing blank") << QStringLiteral("2 ") << QStringLiteral("235.0");
    // A number outside the table shows no values.
    QTest::newRow("row 0") << QStringLiteral("0") << QStringLiteral("---.-");
    QTest::newRow("row 251") << QStringLiteral("251") << QStringLiteral("---.-");
    QTest::newRow("negative") << QStringLiteral("-1") << QStringLiteral("---.-");
    QTest::newRow("beyond int") << QStringLiteral("99999999999") << QStringLiteral("---.-");
}

void InstantValuesPageTest::rowBoxOnAnotherPage() {
    QFETCH(QString, rowText);
    QFETCH(QString, v1);
    PageFixture f;
    f.store(1, 0, 0, 2350);
    f.tick();
    QCOMPARE(f.text(&InstantValuesPage::V1), QStringLiteral("235.0"));
    f.store(1, 0, 0, 2300);
    f.store(2, 0, 0, 2200);
    f.store(250, 0, 0, 2100);
    f.pageActive = false;
    // The serial is changed before the tick so that the label check at the end shows it is written
    // even when the row text is rejected.
    f.state.activeSerial = 4711;
    f.edit1->setText(rowText);
    f.tick();
    QCOMPARE(f.edit1->text(), rowText);
    QCOMPARE(f.text(&InstantValuesPage::V1), v1);
    QCOMPARE(f.label17->text(), QStringLiteral("4711"));  // written before the row is read
}

void InstantValuesPageTest::hiddenPanelLeavesEverything() {
    PageFixture f;
    f.store(1, 0, 0, 2300);
    f.tick();
    // Hiding Panel7 itself stops the tick from writing the displays, the serial label and the row
    // box.
    f.panel7->hide();
    f.store(1, 0, 0, 2400);
    f.state.activeSerial = 555;
    f.edit1->setText(QStringLiteral("2"));
    f.tick();
    QCOMPARE(f.text(&InstantValuesPage::V1), QStringLiteral("230.0"));
    QCOMPARE(f.label17->text(), QStringLiteral("12001"));
    QCOMPARE(f.edit1->text(), QStringLiteral("2"));
    // Shown again: the next tick catches up.
    f.panel7->show();
    f.tick();
    QCOMPARE(f.text(&InstantValuesPage::V1), QStringLiteral("240.0"));
    QCOMPARE(f.label17->text(), QStringLiteral("555"));
    // Panel7 on a page that is not in front is still refreshed.
    f.sheet.hide();
    f.store(1, 0, 0, 2500);
    f.tick();
    QCOMPARE(f.text(&InstantValuesPage::V1), QStringLiteral("250.0"));
}

void InstantValuesPageTest::serialLabelFollowsActiveSerial() {
    PageFixture f;
    // Covers zero, the largest int32 and a negative value; each one is written as plain
    // QString::number text.
    for (std::int32_t serial : {12001, 0, 2147483647, -15}) {
        f.state.activeSerial = serial;
        f.tick();
        QCOMPARE(f.label17->text(), QString::number(serial));
    }
}

// The page that start-up puts on the real main window: Panel7 of page 0, the
// model's table, the shell's state and page control, ticking through Timer1.
void InstantValuesPageTest::tickThroughTheRealShell() {
    ShellFixture shell;
    TFrmAna& ana = shell.ana();
    const ShellPages& p = ana.pages();
    PageControl* pages = ana.pageControl();
    RegisterTable& table = ana.model().table();
    // Start-up must have placed exactly one page inside Panel7 of page 0.
    const auto found = p.Panel7->findChildren<InstantValuesPage*>();
    QCOMPARE(found.size(), 1);
    InstantValuesPage* page = found.front();
    QVERIFY(shell.startWithoutLogin());
    ana.state().decimalSeparator = ',';
    ana.state().activeSerial = 12345;
    // Row 1 is written second register first and row 2 in the other order, so the result cannot
    // depend on the order of the writes.
    QVERIFY(table.setValue(1, 1, 2300));
    QVERIFY(table.setValue(1, 0, 0));
    QVERIFY(table.setValue(2, 0, 0));
    QVERIFY(table.setValue(2, 1, 2200));
    pages->selectPage(0);
    p.Edit1->setText(QStringLiteral("2"));
    // Calling the timer slot directly runs one tick at once, with no waiting on the timer.
    ana.Timer1Timer();
    QCOMPARE(page->V1->text(), QStringLiteral("230,0"));
    QCOMPARE(p.Edit1->text(), QStringLiteral("1"));
    QCOMPARE(p.Label17->text(), QStringLiteral("12345"));
    // Another page in front: the typed row is kept and shown.
    pages->selectPage(1);
    QCOMPARE(pages->activePage(), 1);
    p.Edit1->setText(QStringLiteral("2"));
    ana.Timer1Timer();
    // Another page is in front, so the typed row stays in the box and its reading of 2200 shows as
    // "220,0".
    QCOMPARE(p.Edit1->text(), QStringLiteral("2"));
    QCOMPARE(page->V1->text(), QStringLiteral("220,0"));
    // An over-current relay hides Panel7: nothing is written any more.
    p.Panel7->hide();
    // The new value would show if the tick still wrote to the page, so an unchanged "220,0" proves
    // the hidden Panel7 is skipped.
    QVERIFY(table.setValue(2, 1, 2000));
    ana.Timer1Timer();
    QCOMPARE(page->V1->text(), QStringLiteral("220,0"));
}

QTEST_MAIN(InstantValuesPageTest)
#include "instant_values_page.moc"
