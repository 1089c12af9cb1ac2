// Finding a device in the main window's list: the search box `edtAra` narrows
// `RzGroupBar1` as the operator types (compared the Turkish way), Enter and
// the keyboard select entries as a click does, and the device column keeps
// the width the operator drags it to.
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QTcpSocket>
#include <QtTest>

#include "app/ui/PageControl.h"
#include "gui/loopback_client.h"
#include "registers/ui/ClientModel.h"
#include "toolkit/ui/GroupBar.h"

using namespace izleme;

namespace {

using test::cihazlar;
// Short name for test::message; the tests build with it the bytes that waitReceived must find
// among what the client sent, here the "enertum" request carrying a device's serial.
const auto request = test::message;

// Six device messages in three groups, three in Merkez, two in Şubeler and one in Depo. The
// captions pair dotted and dotless I (İŞ, IŞIK) with Ş and Ğ so the search's Turkish matching can
// be told apart, and each entry shows as "<name> No: <serial>".
const QList<QByteArray> kPlant = {
    cihazlar("Merkez", "KRT100", "IŞIK Pano", "21001"),    cihazlar("Merkez", "KRT100", "İŞ Hanı", "21002"),
    cihazlar("Merkez", "KLM200", "Trafo Koruma", "21003"), cihazlar("Şubeler", "ZDN100", "ŞUBE Sayacı", "22001"),
    cihazlar("Şubeler", "KRT100", "Depo Pano", "22002"),   cihazlar("Depo", "KRT100", "Soğuk Hava", "23001"),
};
// Caption of the last message in kPlant; list() waits for its entry as the sign the batch is in,
// and the relogin check waits for it to disappear.
const QString kLast = QStringLiteral("Soğuk Hava No: 23001");

// Types text into the focused widget key by key, as a keyboard with every
// Turkish letter does (QTest::keyClicks takes Latin-1 only).
void typeKeys(QWidget* widget, const QString& text) {
    // Each character goes as its own press and release with Qt::Key_unknown and the character as
    // the event text, so the line edit inserts it from the text alone.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// The loopback client with the search box, the group bar and helpers that fill the list, read what
// is on screen and type into the box.
struct Searching : test::LoopbackClient {
    QLineEdit* box() const { return ana.edtAra; }
    GroupBar* bar() const { return ana.RzGroupBar1; }
    // All six messages go out in one send, so the client has to split one read into several
    // messages; returns false if the last entry has not appeared within 5000 ms.
    bool list() {
        QByteArray all;
        for (const QByteArray& m : kPlant) all += m;
        send(all);
        return QTest::qWaitFor([&] { return entry(kLast) != nullptr; }, 5000);
    }
    // The captions that have rows, group by group ("GROUP: a | b"), as the operator sees them.
    QStringList shown() const {
        QStringList out;
        for (int g = 0; g < bar()->groupCount(); ++g) {
            const GroupBarGroup* group = bar()->group(g);
            // A hidden group is left out altogether, while a collapsed one still gives its caption
            // with nothing after the colon, e.g. "ŞUBELER: ".
            if (group->isHidden()) continue;
            QStringList rows;
            for (int e = 0; e < group->entryCount(); ++e) {
                // Rows follow the group's entry order, which puts the newest first: "Depo Pano"
                // (22002) comes before "ŞUBE Sayacı" (22001).
                if (!group->entry(e)->isHidden() && !group->isCollapsed()) rows << group->entry(e)->caption();
            }
            // Group captions come back upper-cased: entries sent under "Merkez" show under
            // "MERKEZ" in the expectations.
            out << group->caption() + QStringLiteral(": ") + rows.join(QStringLiteral(" | "));
        }
        return out;
    }
    // Replaces whatever the box holds: selectAll makes the first key overwrite the old text, and
    // an empty text is typed as a single Backspace that deletes the selection.
    void type(const QString& text) {
        box()->setFocus();
        box()->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(box(), Qt::Key_Backspace);
        } else {
            typeKeys(box(), text);
        }
    }
};

}  // namespace

class DeviceSearchTest : public QObject {
    Q_OBJECT
private slots:
    // The expectations require Turkish matching: ı and i stay different letters (so "ıs" meets
    // IŞIK and "is" meets İŞ), ş matches s and ğ matches g, case is ignored, serial digits match,
    // and group captions are never searched.
    void typingNarrowsTheListTheTurkishWay_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("ıs finds IŞIK only") << "ıs" << QStringList{"MERKEZ: IŞIK Pano No: 21001"};
        QTest::newRow("is finds İŞ, not IŞIK") << "is" << QStringList{"MERKEZ: İŞ Hanı No: 21002"};
        QTest::newRow("şube finds ŞUBE") << "şube" << QStringList{"ŞUBELER: ŞUBE Sayacı No: 22001"};
        QTest::newRow("serial digits") << "2200" << QStringList{"ŞUBELER: Depo Pano No: 22002 | ŞUBE Sayacı No: 22001"};
        QTest::newRow("across groups") << "pano"
                                       << QStringList{"MERKEZ: IŞIK Pano No: 21001", "ŞUBELER: Depo Pano No: 22002"};
        // "merkez" matches only a group caption, so every group hides and shown() returns an empty
        // list.
        QTest::newRow("group caption is no entry") << "merkez" << QStringList{};
        QTest::newRow("soguk finds Soğuk") << "SOGUK" << QStringList{"DEPO: Soğuk Hava No: 23001"};
    }
    void typingNarrowsTheListTheTurkishWay() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        Searching c;
        QVERIFY(c.logIn());
        QVERIFY(c.list());
        c.type(typed);
        // The box must keep the text exactly as typed, without the search changing its case or
        // letters.
        QCOMPARE(c.box()->text(), typed);
        QCOMPARE(c.shown(), shown);
    }

    // A group the operator folded opens while its entries match, and Escape brings back the fold
    // along with every hidden entry.
    void clearingBringsEveryGroupBackFoldedAsBefore() {
        Searching c;
        QVERIFY(c.logIn());
        QVERIFY(c.list());
        const QStringList all = c.shown();
        QCOMPARE(all.size(), 3);
        // Index 1 is ŞUBELER, since the bar keeps its groups in the order MERKEZ, ŞUBELER, DEPO.
        c.bar()->group(1)->setCollapsed(true);  // ŞUBELER folded by the operator

        // A match in a folded group opens it while the search lasts.
        // A group whose caption matches but none of its entries hides.
        c.type(QStringLiteral("depo"));
        // "depo" matches the DEPO caption but not "Soğuk Hava", so DEPO hides; it matches "Depo
        // Pano", which opens the folded ŞUBELER.
        QCOMPARE(c.shown(), QStringList({"ŞUBELER: Depo Pano No: 22002"}));
        // Every caption holds an "a", so MERKEZ and DEPO come back as they were and only ŞUBELER
        // differs, open with both rows.
        c.type(QStringLiteral("a"));
        QCOMPARE(c.shown(),
                 all.mid(0, 1) + QStringList{"ŞUBELER: Depo Pano No: 22002 | ŞUBE Sayacı No: 22001"} + all.mid(2, 1));

        // Escape ends the search: the box empties, ŞUBELER folds again as the operator left it and
        // MERKEZ stays open.
        QTest::keyClick(c.box(), Qt::Key_Escape);
        QCOMPARE(c.box()->text(), QString());
        QVERIFY(c.bar()->group(1)->isCollapsed());
        QVERIFY(!c.bar()->group(0)->isCollapsed());
        // The folded ŞUBELER shows its caption with no rows, yet none of its entries is hidden, as
        // the loop below checks for all three groups.
        QCOMPARE(c.shown(), QStringList({all[0], "ŞUBELER: ", all[2]}));
        for (int g = 0; g < 3; ++g)
            for (int e = 0; e < c.bar()->group(g)->entryCount(); ++e) QVERIFY(!c.bar()->group(g)->entry(e)->isHidden());
    }

    // The search starts before any entry exists, so entries must be filtered as they arrive; the
    // late MERKEZ entry shows ahead of DEPO, keeping group order, and QTRY waits for it to arrive.
    void entriesArrivingDuringASearchFollowIt() {
        Searching c;
        QVERIFY(c.logIn());
        c.type(QStringLiteral("hava"));
        QVERIFY(c.list());
        QCOMPARE(c.shown(), QStringList({"DEPO: Soğuk Hava No: 23001"}));
        c.send(cihazlar("Merkez", "KRT100", "Hava Kompresör", "21009"));
        QTRY_COMPARE(c.shown(), QStringList({"MERKEZ: Hava Kompresör No: 21009", "DEPO: Soğuk Hava No: 23001"}));
    }

    // "pano" leaves IŞIK Pano first, since MERKEZ comes before ŞUBELER, so Enter must act as a
    // click on it: the request with serial 21001, the active serial and a red caption.
    void enterSelectsTheFirstEntryLeftAsAClick() {
        Searching c;
        QVERIFY(c.logIn());
        QVERIFY(c.list());
        c.type(QStringLiteral("pano"));
        QTest::keyClick(c.box(), Qt::Key_Return);
        QVERIFY(c.waitReceived(request("enertum", {"21001"})));
        QCOMPARE(c.ana.model().activeSerialText(), QStringLiteral("21001"));
        QCOMPARE(c.entry(QStringLiteral("IŞIK Pano No: 21001"))->fontColor(), QColor(Qt::red));

        // Nothing left: Enter selects nothing.
        c.peer.received.clear();
        c.type(QStringLiteral("yok böyle"));
        QTest::keyClick(c.box(), Qt::Key_Return);
        // With nothing shown Enter must send nothing; the 200 ms wait gives a wrongly sent request
        // time to arrive before received is compared.
        QTest::qWait(200);
        QCOMPARE(c.peer.received, QByteArray());
    }

    void arrowsWalkTheListAcrossGroupsAndEnterSelects() {
        Searching c;
        QVERIFY(c.logIn());
        QVERIFY(c.list());
        // The test reads QApplication::focusWidget(), which follows the active window, so it waits
        // for the main window to become active.
        c.ana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&c.ana));
        // MERKEZ's entries, newest first, are Trafo Koruma (0), İŞ Hanı (1, hidden by "k") and
        // IŞIK Pano (2); ŞUBELER has no "k" and hides whole, DEPO keeps Soğuk Hava.
        c.type(QStringLiteral("k"));  // Trafo Koruma, IŞIK Pano, Soğuk Hava
        // Down from the box moves focus to the first shown group, on its first visible entry.
        QTest::keyClick(c.box(), Qt::Key_Down);
        GroupBarGroup* merkez = c.bar()->group(0);
        QCOMPARE(QApplication::focusWidget(), merkez);
        QCOMPARE(merkez->currentEntry()->caption(), QStringLiteral("Trafo Koruma No: 21003"));
        QTest::keyClick(merkez, Qt::Key_Down);  // over the hidden "İŞ Hanı"
        QCOMPARE(merkez->currentEntry()->caption(), QStringLiteral("IŞIK Pano No: 21001"));
        QTest::keyClick(merkez, Qt::Key_Down);  // past the last row: the next group shown, on its first
        GroupBarGroup* depo = c.bar()->group(2);
        QCOMPARE(QApplication::focusWidget(), depo);
        QCOMPARE(depo->currentEntry()->caption(), QStringLiteral("Soğuk Hava No: 23001"));
        QTest::keyClick(depo, Qt::Key_Up);  // and back to the last row of the one above
        QCOMPARE(QApplication::focusWidget(), merkez);
        QCOMPARE(merkez->currentEntry()->caption(), QStringLiteral("IŞIK Pano No: 21001"));

        // The current entry is drawn marked, the others not.
        const QImage picture = merkez->grab().toImage();
        const QRect current = merkez->entryRect(2);  // IŞIK's entry
        const QRect other = merkez->entryRect(0);
        QVERIFY(!current.isEmpty() && !other.isEmpty());
        QCOMPARE(picture.pixelColor(current.left() + 2, current.center().y()), QColor(0xC8, 0xDC, 0xF4));
        QCOMPARE(picture.pixelColor(other.left() + 2, other.center().y()), merkez->bodyColor());

        // Return on the list selects the current entry just as Enter in the box does.
        QTest::keyClick(merkez, Qt::Key_Return);
        QVERIFY(c.waitReceived(request("enertum", {"21001"})));
        QCOMPARE(c.ana.model().activeSerialText(), QStringLiteral("21001"));
    }

    // Focus moves to MERKEZ's list; a printable key typed there goes back to the box and is
    // appended to its text instead of replacing it.
    void typingInTheListGoesToTheSearchBox() {
        Searching c;
        QVERIFY(c.logIn());
        QVERIFY(c.list());
        c.ana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&c.ana));
        c.type(QStringLiteral("ş"));
        QTest::keyClick(c.box(), Qt::Key_Down);
        QWidget* list = QApplication::focusWidget();
        QCOMPARE(list, c.bar()->group(0));  // "IŞIK" holds ş
        // The second key is sent to whatever holds focus after the first, which must be the box.
        typeKeys(list, QStringLiteral("u"));
        typeKeys(QApplication::focusWidget(), QStringLiteral("b"));
        QCOMPARE(QApplication::focusWidget(), c.box());
        QCOMPARE(c.box()->text(), QStringLiteral("şub"));
        QCOMPARE(c.shown(), QStringList({"ŞUBELER: ŞUBE Sayacı No: 22001"}));
    }

    void deviceColumnKeepsItsWidthAcrossResizeAndRelogin() {
        Searching c;
        QVERIFY(c.logIn());
        QVERIFY(c.list());
        // The device column is the splitter's first widget, 241 pixels wide at start.
        QSplitter* splitter = c.ana.SplitterAna;
        QWidget* column = c.ana.findChild<QWidget*>(QStringLiteral("Panel2"));
        QCOMPARE(splitter->widget(0), column);
        QCOMPARE(column->width(), 241);

        // Dragging the edge to the right, as the mouse does.
        QWidget* handle = splitter->handle(1);
        // Dragging the handle 120 pixels right must grow the column from 241 to 361.
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        // Built as a QMouseEvent so the move carries the held left button, as a drag does, with
        // local and global positions both 120 pixels right of the grip.
        QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(120, 0)),
                         handle->mapToGlobal(QPointF(grip + QPoint(120, 0))), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(120, 0));
        QTRY_COMPARE(column->width(), 361);

        // QTRY waits until page control, column and handle fill the splitter exactly, so the
        // layout has settled; the 100 extra pixels must all have gone to the page control.
        c.ana.resize(c.ana.width() + 100, c.ana.height());
        QTRY_COMPARE(c.ana.suiPageControl1->width() + column->width() + splitter->handleWidth(), splitter->width());
        QCOMPARE(column->width(), 361);

        // A new login empties and refills the list; the column stays as wide.
        c.peer.client->disconnectFromHost();
        QTRY_VERIFY(!c.ana.state().loggedIn);
        // QPointer so the comparison stays valid if the old socket is deleted; it then reads as
        // null.
        QPointer<QTcpSocket> old = c.peer.client;
        c.entry(kLast)->click();
        QVERIFY(QTest::qWaitFor([&] { return c.peer.client != old && c.ana.state().loggedIn; }, 8000));
        // The new login first empties the list, so kLast's entry must disappear before list()
        // refills it.
        QTRY_VERIFY(c.entry(kLast) == nullptr);
        QVERIFY(c.list());
        QCOMPARE(column->width(), 361);
    }
};

// QTEST_MAIN builds the application and runs each private slot, once per row of its _data table
// where it has one.
QTEST_MAIN(DeviceSearchTest)
#include "device_search.moc"
