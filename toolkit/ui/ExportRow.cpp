/*
 * Builds the row of two file buttons for a page and runs what they do. A click asks for a path
 * through askCsvPath or askPngPath, and only a non-empty path goes on to exportTo or
 * savePictureTo. Those write through writeCsvFile or writePngFile and pass the result to finish,
 * which reports to the Source's report callback when one is set and, on failure, also shows a
 * message box. The Source is moved in at construction and supplies the dialog title, the suggested
 * file name, the CSV text and the widget to picture.
 */
#include "toolkit/ui/ExportRow.h"

#include <QDir>
#include <QBoxLayout>
#include <QPixmap>
#include <QPushButton>

#include "toolkit/ui/CsvFile.h"
#include "toolkit/ui/PageKit.h"

namespace izleme {
namespace {

// Style sheet passed through kit::sheet before use; the compact rule gives smaller type and
// padding to the buttons of a row whose compact property is true.
const char* const kStyle = R"(
QPushButton[role="fileButton"] { background: @captionFace; color: @light; border: 1px solid @edge;
                                 border-radius: 3px; padding: 3px 12px; }
QPushButton[role="fileButton"]:hover { border-color: @sky; }
QPushButton[role="fileButton"]:pressed { background: @groupFace; }
QPushButton[role="fileButton"]:disabled { color: #5a626c; }
QWidget[compact="true"] QPushButton[role="fileButton"] { font-size: 11px; padding: 2px 3px; }
)";

// The role property is what the fileButton rules of kStyle select on.
QPushButton* fileButton(const QString& text, const QString& name, const QString& tip, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setProperty("role", "fileButton");
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

const QString kExportTip = QStringLiteral("Gösterilen değerleri CSV dosyasına yazar");
const QString kNothingTip = QStringLiteral("Dışa aktarılacak değer yok: henüz değer gelmedi");

}  // namespace

ExportRow::ExportRow(const QString& suffix, Source source, QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent), source_(std::move(source)) {
    setObjectName(QStringLiteral("exportRow") + suffix);
    setStyleSheet(kit::sheet(kStyle));
    exportButton =
        fileButton(QStringLiteral("Dışa Aktar..."), QStringLiteral("btnDisaAktar") + suffix, kExportTip, this);
    pictureButton = fileButton(QStringLiteral("Resmi Kaydet..."), QStringLiteral("btnResimKaydet") + suffix,
                               QStringLiteral("Sayfanın görüntüsünü PNG resmi olarak kaydeder"), this);
    // Horizontal gives a row, vertical a stack; both get the same stretch and buttons below.
    QBoxLayout* row = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                                    : static_cast<QBoxLayout*>(new QVBoxLayout(this));
    // Makes kStyle's compact rule apply, for the narrow side-panel form.
    if (orientation == Qt::Vertical) setProperty("compact", true);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The stretch comes first, so the buttons sit at the right end (or the foot when stacked).
    row->addStretch(1);
    row->addWidget(exportButton);
    row->addWidget(pictureButton);
    connect(exportButton, &QPushButton::clicked, this, &ExportRow::exportClicked);
    connect(pictureButton, &QPushButton::clicked, this, &ExportRow::pictureClicked);
}

void ExportRow::setExportable(bool exportable) {
    // The button's own state: a page behind another is disabled as a whole.
    if (exportable_ == exportable) return;
    exportable_ = exportable;
    exportButton->setEnabled(exportable);
    exportButton->setToolTip(exportable ? kExportTip : kNothingTip);
}

void ExportRow::exportClicked() {
    // window() parents the dialog; the extension is added to the Source's suggested name here.
    const QString path = askCsvPath(window(), QStringLiteral("Dışa Aktar - ") + source_.title,
                                    source_.suggestedName() + QStringLiteral(".csv"));
    // An empty path means the operator cancelled, so nothing is written or reported.
    if (!path.isEmpty()) exportTo(path);
}

void ExportRow::pictureClicked() {
    const QString path = askPngPath(window(), QStringLiteral("Resmi Kaydet - ") + source_.title,
                                    source_.suggestedName() + QStringLiteral(".png"));
    if (!path.isEmpty()) savePictureTo(path);
}

QString ExportRow::exportTo(const QString& path) { return finish(path, writeCsvFile(path, source_.csv())); }

QString ExportRow::savePictureTo(const QString& path) {
    // With no picture widget in the Source, the whole window is grabbed.
    QWidget* target = source_.picture != nullptr ? source_.picture : window();
    return finish(path, writePngFile(path, target->grab().toImage()));
}

QString ExportRow::finish(const QString& path, const QString& failure) {
    if (failure.isEmpty()) {
        if (source_.report) source_.report(QDir::toNativeSeparators(path) + QStringLiteral(" kaydedildi."));
        return {};
    }
    // A failure goes to the status line, a message box and the caller alike.
    if (source_.report) source_.report(failure);
    showFileError(window(), failure);
    return failure;
}

}  // namespace izleme
