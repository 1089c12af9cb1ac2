// The page kit: style sheets written in the palette's names, the roles of the
// labels around a display, and LED colours.
#include <QLabel>
#include <QtTest>

#include "toolkit/ui/LedDisplay.h"
#include "toolkit/ui/PageKit.h"

using namespace izleme;

// Each private slot runs as one test case, and each _data slot feeds rows to the slot of the same
// name without the suffix.
class PageKitTest : public QObject {
    Q_OBJECT
private slots:
    void sheetWritesThePalettesColours_data() {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one name") << "a { color: @amber; }"
                                  << "a { color: #ffc040; }";
        QTest::newRow("names side by side") << "b { border: 1px solid @edge; background: @groupFace; }"
                                            << "b { border: 1px solid #2c3642; background: #080a0d; }";
        QTest::newRow("every swatch") << "@amber @light @sky @groupFace @captionFace @edge @pageFace @ledGreen "
                                         "@ledAmber @ledFace"
                                      << "#ffc040 #e8e8e8 #80d8ff #080a0d #151b22 #2c3642 #0b0f14 #3cff5a #ffd040 "
                                         "#020603";
        // A name the palette does not have stays as written, so the mistake shows.
        QTest::newRow("unknown name") << "c { color: @nope; }"
                                      << "c { color: @nope; }";
        QTest::newRow("no names") << "d { color: #123456; }"
                                  << "d { color: #123456; }";
        // A name with nothing after it checks that substitution also works when the name runs to
        // the very end of the text.
        QTest::newRow("name at the end") << "@sky"
                                         << "#80d8ff";
    }
    void sheetWritesThePalettesColours() {
        QFETCH(QString, rules);
        QFETCH(QString, expected);
        // kit::sheet is handed UTF-8 bytes, so each QString row is converted before the call and
        // the result is compared as a QString.
        QCOMPARE(kit::sheet(rules.toUtf8().constData()), expected);
    }

    void sharedRolesAreInTheStyleSheet() {
        const QString sheet = kit::styleSheet();
        for (const char* role : {"group", "groupCaption", "lead", "unit"})
            QVERIFY2(sheet.contains(QStringLiteral("[role=\"%1\"]").arg(QLatin1String(role))), role);
        // Unknown names are left as written, so no '@' in the finished sheet means every palette
        // name it uses was found and replaced.
        QVERIFY(!sheet.contains(QLatin1Char('@')));
    }

    void labelsCarryTheirRoles() {
        QWidget parent;
        parent.setStyleSheet(kit::styleSheet());
        QLabel* lead = kit::leadLabel(QStringLiteral("R"), &parent);
        QLabel* unit = kit::unitLabel(QStringLiteral("V"), &parent);
        QLabel* other = kit::roleLabel(QStringLiteral("x"), "instantSub", &parent);
        QCOMPARE(lead->property("role").toString(), QStringLiteral("lead"));
        QCOMPARE(unit->property("role").toString(), QStringLiteral("unit"));
        QCOMPARE(other->property("role").toString(), QStringLiteral("instantSub"));
        QCOMPARE(lead->parent(), &parent);
        // The style sheet reaches a widget's palette only once it is polished, so without these
        // calls the colour checks below would see the default palette.
        parent.ensurePolished();
        lead->ensurePolished();
        unit->ensurePolished();
        // The lead and unit roles must set their text colour from the light and sky swatches.
        QCOMPARE(lead->palette().color(QPalette::WindowText), kit::light.color);
        QCOMPARE(unit->palette().color(QPalette::WindowText), kit::sky.color);
    }

    void ledsTakeTheFaceAndTheDigits() {
        LedDisplay led;
        // With no colour given, styleLed uses ledGreen for the digits; the second call shows that
        // an explicit colour replaces the digit colour.
        kit::styleLed(&led);
        QCOMPARE(led.digitColor(), kit::ledGreen.color);
        QCOMPARE(led.backgroundColor(), kit::ledFace.color);
        kit::styleLed(&led, kit::ledAmber.color);
        QCOMPARE(led.digitColor(), kit::ledAmber.color);
    }
};

// The .moc include is needed because the Q_OBJECT class is declared inside this .cpp file.
QTEST_MAIN(PageKitTest)
#include "page_kit.moc"
