// Qt's own texts in Turkish: the standard buttons of every dialog, once the
// application is prepared as izleme and izleme-drive prepare it; without Qt's
// catalogues the program still runs, those texts in English, and its own
// questions (the utility reading's among them) still read "Evet" and "Hayır". The run without catalogues comes first:
// a catalogue once installed stays for the life of the program.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/ui/Startup.h"
#include "gui/loopback_client.h"

using namespace izleme;

namespace {

// A button's text as the operator reads it: without its shortcut marker.
QString shown(const QAbstractButton* b) { return QString(b->text()).remove(QLatin1Char('&')); }

struct Question {
    QString yes, no;
    QImage picture;
};

// Clicks "Tedaş Okuma" on the meter page and, once the question shows,
// reads its Yes and No buttons and answers with `answer`.
Question utilityQuestion(test::LoopbackClient& c, QMessageBox::StandardButton answer) {
    Question q;
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [&q, answer, timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        timer->deleteLater();
        q.yes = shown(box->button(QMessageBox::Yes));
        q.no = shown(box->button(QMessageBox::No));
        q.picture = box->grab().toImage();
        box->button(answer)->click();
    });
    timer->start();
    c.child<QPushButton>("VrShadowButton13")->click();  // returns once the question is answered
    return q;
}

bool listAndSelectMeter(test::LoopbackClient& c) {
    if (!c.listAndSelect(QStringLiteral("Şubeler"), QStringLiteral("ZDN100"), QStringLiteral("Şube Sayacı"),
                         QStringLiteral("14001")))
        return false;
    return c.takeReceived(test::message("sycreaktfener", {"14001", "", ""}));
}

}  // namespace

class QtTurkishTexts : public QObject {
    Q_OBJECT

private slots:
    void withoutCataloguesTheProgramRunsInEnglish() {
        QTemporaryDir empty;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Turkish catalogues .* not in ")));
        QVERIFY(!installQtTranslations(*qApp, {empty.path()}));

        test::LoopbackClient c;
        QVERIFY(c.logIn());
        QVERIFY(listAndSelectMeter(c));
        // Qt's standard buttons stay English; the program's own questions
        // name their buttons themselves and read the same either way.
        QDialogButtonBox box;
        QCOMPARE(shown(box.addButton(QDialogButtonBox::Yes)), QStringLiteral("Yes"));
        QCOMPARE(shown(box.addButton(QDialogButtonBox::Cancel)), QStringLiteral("Cancel"));
        const Question q = utilityQuestion(c, QMessageBox::Yes);
        QCOMPARE(q.yes, QStringLiteral("Evet"));
        QCOMPARE(q.no, QStringLiteral("Hayır"));
        QVERIFY(c.takeReceived(test::message("sayac", {"14001", "tdsEvt", "kytevt"})));
    }

    void standardButtonsSpeakTurkish() {
        prepareApplication(*qobject_cast<QApplication*>(qApp));  // as izleme and izleme-drive start

        const struct {
            QDialogButtonBox::StandardButton button;
            const char* text;
        } buttons[] = {
            {QDialogButtonBox::Yes, "Evet"},       {QDialogButtonBox::No, "Hayır"},
            {QDialogButtonBox::Ok, "Tamam"},       {QDialogButtonBox::Cancel, "İptal"},
            {QDialogButtonBox::Close, "Kapat"},    {QDialogButtonBox::Save, "Kaydet"},
            {QDialogButtonBox::Apply, "Uygula"},   {QDialogButtonBox::Retry, "Yeniden Dene"},
            {QDialogButtonBox::Abort, "İptal Et"}, {QDialogButtonBox::Ignore, "Yoksay"},
        };
        QDialogButtonBox box;
        for (const auto& b : buttons) {
            QPushButton* made = box.addButton(b.button);
            QCOMPARE(shown(made), QString::fromUtf8(b.text));
        }

        // The utility reading's question in the program; "Hayır" only reads.
        test::LoopbackClient c;
        QVERIFY(c.logIn());
        QVERIFY(listAndSelectMeter(c));
        const Question q = utilityQuestion(c, QMessageBox::No);
        QCOMPARE(q.yes, QStringLiteral("Evet"));
        QCOMPARE(q.no, QStringLiteral("Hayır"));
        QVERIFY(c.takeReceived(test::message("sayac", {"14001", "tdsEvt", "kythyr"})));
        q.picture.save(QDir::temp().filePath(QStringLiteral("izleme-utility-question.png")));
    }
};

QTEST_MAIN(QtTurkishTexts)
#include "qt_turkish_texts.moc"
