/*
 * Shows an alarm in a window that stays on top, with the alarm text scrolling, and repeats a horn
 * every 2500 ms until the window is closed. `showAlarm` sets the text, shows the window and starts
 * `Timer1`; each tick looks for the sound file again through `alarmsound`, in the current
 * directory, then the data folder, then the program folder. If the file is missing the window
 * stays silent and emits `soundMissing` once. Closing the window by its button or by the window
 * system stops both the timer and any sound playing.
 */
#include "server/ui/Tfrmuyari.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "toolkit/ui/Named.h"
#include "toolkit/ui/PlatformServices.h"
#include "toolkit/ui/ScrollingLabel.h"

namespace izleme {

Tfrmuyari::Tfrmuyari(std::shared_ptr<SoundPlayer> sound, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), sound_(std::move(sound)) {
    setObjectName(QStringLiteral("frmuyari"));
    setWindowTitle(QStringLiteral("Uyarı!!!"));
    setFixedSize(334, 246);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(
        QStringLiteral("QWidget#frmuyari { background: black; }"
                       "QLabel { color: white; }"
                       "QLabel[role=\"inputName\"] { color: #e8e8e8; font-weight: bold; }"
                       "QLabel[role=\"inputValue\"] { color: #80d8ff; }"
                       "QPushButton { background: #2c3642; color: white; border: 1px solid #5a6878; border-radius: 3px;"
                       "              padding: 4px 18px; font-weight: bold; }"
                       "QPushButton:hover { background: #3a4656; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    label1 = named(new ScrollingLabel(QStringLiteral("label1"), this), "label1");
    label1->setStyleSheet(
        QStringLiteral("QLabel { color: #ff3030; background: #140000; border: 1px solid #5a0000; font-weight: bold;"
                       "         font-size: 15px; padding: 4px 0; }"));
    label1->setMinimumHeight(34);
    layout->addWidget(label1);
    layout->addStretch(1);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    // The three name tables pair by index: column 0 is Shape9 with Label160 and Label5, column 3
    // is Shape3 with Label4 and Label8.
    const char* shapeNames[] = {"Shape9", "Shape1", "Shape2", "Shape3"};
    const char* nameLabels[] = {"Label160", "Label2", "Label3", "Label4"};
    const char* valueLabels[] = {"Label5", "Label6", "Label7", "Label8"};
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Nothing feeds the inputs: the circles stay grey.
        shapes[k] = named(new QLabel(this), shapeNames[i]);
        shapes[k]->setFixedSize(34, 34);
        shapes[k]->setStyleSheet(
            QStringLiteral("QLabel { background: #808080; border: 2px solid #c0c0c0; border-radius: 17px; }"));
        // The captions read "İnput 1" to "İnput 4", one for each column.
        inputNames[k] = named(new QLabel(QStringLiteral("İnput %1").arg(i + 1), this), nameLabels[i]);
        inputNames[k]->setProperty("role", "inputName");
        // Each value label starts out showing its own object name, such as "Label5".
        inputValues[k] = named(new QLabel(QString::fromLatin1(valueLabels[i]), this), valueLabels[i]);
        inputValues[k]->setProperty("role", "inputValue");
        grid->addWidget(shapes[k], 0, i, Qt::AlignHCenter);
        grid->addWidget(inputNames[k], 1, i, Qt::AlignHCenter);
        grid->addWidget(inputValues[k], 2, i, Qt::AlignHCenter);
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    Button1 = named(new QPushButton(QStringLiteral("Kapat"), this), "Button1");
    layout->addWidget(Button1, 0, Qt::AlignHCenter);
    connect(Button1, &QPushButton::clicked, this, &Tfrmuyari::Button1Click);

    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(2500);
    connect(Timer1, &QTimer::timeout, this, &Tfrmuyari::Timer1Timer);

    // `applicationDirPath` needs a running application; without one the folders stay empty until
    // `setSoundFolders` is called.
    if (QCoreApplication::instance()) {
        const QString program = QCoreApplication::applicationDirPath();
        setSoundFolders(QString::fromStdString(alarmsound::dataFolder(program.toStdString(), IZLEME_DATA_FROM_PROGRAM)),
                        program);
    }
}

void Tfrmuyari::setSoundFolders(const QString& dataFolder, const QString& programFolder) {
    dataFolder_ = dataFolder;
    programFolder_ = programFolder;
}

namespace {

alarmsound::Folders foldersOf(const QString& data, const QString& program) {
    // The order of this triple sets the search order: the current directory first, then the data
    // folder, then the program folder.
    return {QDir::currentPath().toStdString(), data.toStdString(), program.toStdString()};
}

}  // namespace

QString Tfrmuyari::soundPath() const {
    const auto found = alarmsound::find(foldersOf(dataFolder_, programFolder_), [](const std::string& file) {
        // `isFile` is false for a directory of that name, so such a folder is passed over.
        return QFileInfo(QString::fromStdString(file)).isFile();
    });
    return found ? QString::fromStdString(*found) : QString();
}

QStringList Tfrmuyari::soundFolders() const {
    QStringList out;
    for (const std::string& file : alarmsound::candidates(foldersOf(dataFolder_, programFolder_)))
        out << QFileInfo(QString::fromStdString(file)).path();
    return out;
}

void Tfrmuyari::showAlarm(const QString& text) {
    label1->setText(text);
    // The new text is already set, but the scroll is not restarted and the horn keeps its own
    // rhythm.
    if (isVisible() && Timer1->isActive()) return;  // the horn goes on; the new text scrolls on
    label1->restart();
    const bool wasHidden = !isVisible();
    show();
    // Only a window that was hidden is centred, so a window already on screen stays where it is.
    if (wasHidden) centreOnScreen();
    raise();
    activateWindow();
    Timer1Timer();  // the horn at once, then every 2.5 s
    Timer1->start();
}

void Tfrmuyari::Timer1Timer() {
    // Looked up each time, so a file put in place while the window is open
    // sounds at the next turn; a missing file is silence, noted once.
    const QString path = soundPath();
    if (!path.isEmpty()) {
        if (sound_) sound_->play(path);
        return;
    }
    // Nothing here clears this flag, so a window notes a missing horn only once, however many
    // alarms follow.
    if (missingNoted_) return;
    missingNoted_ = true;
    emit soundMissing(QStringLiteral("Alarm sesi bulunamadı, uyarı sessiz: %1 şu klasörlerde yok: %2")
                          .arg(QString::fromLatin1(soundFile), soundFolders().join(QStringLiteral(", "))));
}

void Tfrmuyari::Button1Click() { close(); }

void Tfrmuyari::closeEvent(QCloseEvent* event) {
    // The timer stops before the sound, so no tick can start the horn again while the window
    // closes.
    Timer1->stop();
    if (sound_) sound_->stop();
    QWidget::closeEvent(event);
}

void Tfrmuyari::centreOnScreen() {
    const QScreen* screen = this->screen();
    if (!screen) return;
    QRect frame = frameGeometry();
    // The whole frame, title bar included, is centred on the available area of the screen.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

}  // namespace izleme
