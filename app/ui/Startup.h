// Start-up of the client: the application object, the six windows created
// once in their order, the show step, and the event loop until the main
// window closes. main and izleme-drive both start the program through here.
#pragma once

#include <QList>
#include <QStringList>
#include <memory>

class QApplication;
class QCoreApplication;
class QWidget;

namespace izleme {

class AlarmLog;
class TFrmAna;
class TFrmGiris;
class TFrmhaberlesme;
class TVD1KAL;
class TFrmMesajlar;
class Tfrmuyari;
class TFrmOzet;
struct PlatformServices;

// The six windows, each created exactly once.
struct Forms {
    TFrmAna* FrmAna = nullptr;
    TFrmGiris* FrmGiris = nullptr;
    TFrmhaberlesme* Frmhaberlesme = nullptr;
    TVD1KAL* VD1KAL = nullptr;
    TFrmMesajlar* FrmMesajlar = nullptr;
    Tfrmuyari* frmuyari = nullptr;
    // Not a window: the alarm history of the session, owned by FrmAna.
    AlarmLog* alarmLog = nullptr;

    // FrmAna, FrmGiris, Frmhaberlesme, VD1KAL, FrmMesajlar, frmuyari.
    QList<QWidget*> inCreationOrder() const;

    // Windows added to the six, made with the pages: the fleet window.
    TFrmOzet* FrmOzet = nullptr;
    // The six, then the added windows.
    QList<QWidget*> allWindows() const;
};

// Application-wide settings that main and the driver share (names, style,
// Qt's own texts in Turkish).
void prepareApplication(QApplication& app);

// Where Qt's own catalogues are looked for: Qt's translations directory, then
// "translations" beside the program (where a Windows deployment puts them).
QStringList qtTranslationDirectories();

// Installs Qt's own Turkish texts (the standard buttons "Evet", "Hayır",
// "İptal", the texts of its dialogs and of the text boxes' menus) from the
// first directory that holds them: the catalogue "qt_tr" (every module the
// program uses), or else "qtbase_tr". False, with a warning, when none does:
// the program runs on with those texts in English.
bool installQtTranslations(QCoreApplication& app, const QStringList& directories = qtTranslationDirectories());

// Creates the six windows in order. Tests may pass substitutes for the
// platform services (internet state, sound, serial port); null means the real ones.
Forms createForms(std::shared_ptr<PlatformServices> services = nullptr);

// Shows the main window. Its show step opens the login window modally,
// without blocking the caller, and finishes when the login window closes.
void showMainWindow(const Forms& forms);

// prepareApplication, createForms, showMainWindow, then the event loop.
int runApplication(int argc, char** argv);

}  // namespace izleme
