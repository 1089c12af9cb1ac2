// The two file buttons of a page: "Dışa Aktar..." writes the values the page
// shows as a CSV file, "Resmi Kaydet..." saves a picture of the page as PNG.
// Both ask where first; a cancelled dialog writes nothing. The outcome goes
// to the status line, a failure also to a message box.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

class QPushButton;

namespace izleme {

class ExportRow : public QWidget {
    Q_OBJECT
public:
    struct Source {
        QString title;                                    // the dialogs' title part: "Harmonikler", ...
        std::function<QString()> suggestedName;           // file name without extension
        std::function<std::string()> csv;                 // the file's text after its byte-order mark
        QWidget* picture = nullptr;                       // what "Resmi Kaydet..." shows
        std::function<void(const QString& text)> report;  // the status line
    };

    // Buttons btnDisaAktar<suffix> and btnResimKaydet<suffix>, right-aligned;
    // stacked at the foot, in a smaller type, for a narrow side panel.
    ExportRow(const QString& suffix, Source source, QWidget* parent, Qt::Orientation orientation = Qt::Horizontal);

    QPushButton* exportButton;
    QPushButton* pictureButton;

    // With nothing to export the export button is disabled and its tool tip
    // says why.
    void setExportable(bool exportable);
    bool exportable() const { return exportable_; }

    // What the buttons do once the operator has named the file. Empty on
    // success, else the reason, which the status line and a message box show.
    QString exportTo(const QString& path);
    QString savePictureTo(const QString& path);

public slots:
    void exportClicked();
    void pictureClicked();

private:
    QString finish(const QString& path, const QString& failure);

    Source source_;
    bool exportable_ = true;
};

}  // namespace izleme
