// The alarm window frmuyari: a scrolling alarm text, four input indicators
// and a horn ("AirHornL.wav": the current directory's, else the installed one,
// else the one beside the program) that repeats every 2.5 s from the moment an
// alarm shows the window until it is closed.
#pragma once

#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

#include "server/core/AlarmSound.h"

class QLabel;
class QPushButton;
class QTimer;

namespace izleme {

class ScrollingLabel;
class SoundPlayer;

class Tfrmuyari : public QWidget {
    Q_OBJECT
public:
    explicit Tfrmuyari(std::shared_ptr<SoundPlayer> sound, QWidget* parent = nullptr);

    static constexpr const char* soundFile = alarmsound::fileName;

    ScrollingLabel* label1;
    std::array<QLabel*, 4> shapes{};       // Shape9, Shape1, Shape2, Shape3
    std::array<QLabel*, 4> inputNames{};   // Label160, Label2, Label3, Label4
    std::array<QLabel*, 4> inputValues{};  // Label5 .. Label8
    QPushButton* Button1;
    QTimer* Timer1;

    SoundPlayer* sound() const { return sound_.get(); }

    // The installed data folder and the program's folder, looked in after the
    // current directory. Set from the running program at construction.
    void setSoundFolders(const QString& dataFolder, const QString& programFolder);
    // The horn the next sounding plays: the first folder that has the file;
    // empty when none has.
    QString soundPath() const;
    // The folders looked in, in order, for the note about a missing horn.
    QStringList soundFolders() const;

signals:
    // The horn was due and no folder had the file: said once, with this text.
    void soundMissing(const QString& note);

public slots:
    // Shows the window on top of the others with this text scrolling and
    // sounds the horn until the operator closes it; while it is open, a new
    // alarm only replaces the text.
    void showAlarm(const QString& text);
    // Every 2.5 s while the horn is on: the horn from the start, when its file
    // is found; the first time it is not, soundMissing.
    void Timer1Timer();
    void Button1Click();

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose: the horn stops

private:
    void centreOnScreen();

    std::shared_ptr<SoundPlayer> sound_;
    QString dataFolder_;
    QString programFolder_;
    bool missingNoted_ = false;
};

}  // namespace izleme
