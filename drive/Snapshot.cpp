// Recording of widget states and the main window picture.
#include "drive/Snapshot.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPixmap>
#include <QRegularExpression>
#include <QTabWidget>

#include "drive/DeviceListAccess.h"
#include "drive/ItemViews.h"
#include "drive/PageAccess.h"
#include "drive/WidgetState.h"
#include "drive/WindowSet.h"

namespace izleme {

namespace {

// Records the application's visible state during a scripted run. captureState walks every window
// of the WindowSet and builds one JSON object from several sources: the page control's tabs, each
// window's caption and visibility, each named widget's text, check state, colour and list or table
// contents, the named actions, the device list groups, any open modal window and the lines of the
// log window. writeSnapshot first makes the output directory and saves a PNG of the main window.
// It then saves a PNG of every other visible window and of the open modal, and last writes the
// captured state as indented JSON, all under one label. It stops at the first failure and reports
// it through why.
QJsonValue orNull(const std::optional<QString>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

// The keys text, checked and color are present for every widget, set to null when their reader
// gives nothing. items, columns/cells or rows, rowCount and currentRow appear only for combo boxes
// and item views, so a reader of the JSON must test whether they are there.
QJsonObject widgetState(const QWidget* w) {
    QJsonObject o;
    o["class"] = QString::fromLatin1(w->metaObject()->className());
    o["text"] = orNull(readText(w));
    o["visible"] = w->isVisible();
    o["hidden"] = w->isHidden();
    o["enabled"] = w->isEnabled();
    const auto checked = readChecked(w);
    o["checked"] = checked ? QJsonValue(*checked) : QJsonValue(QJsonValue::Null);
    const auto color = readColor(w);
    o["color"] = color ? QJsonValue(colorName(*color)) : QJsonValue(QJsonValue::Null);
    if (const auto items = readItems(w)) o["items"] = QJsonArray::fromStringList(*items);
    if (const auto view = readItemView(w)) {
        // A table is recorded as its column headers plus one array of cell texts per row; any
        // other item view is recorded as a flat list of row texts.
        if (view->table) {
            o["columns"] = QJsonArray::fromStringList(view->columns);
            QJsonArray cells;
            for (const QStringList& row : view->cells) cells.append(QJsonArray::fromStringList(row));
            o["cells"] = cells;
        } else {
            o["rows"] = QJsonArray::fromStringList(view->rows);
        }
        o["rowCount"] = view->rowCount;
        o["currentRow"] = view->currentRow;
    }
    return o;
}

// Children with no objectName, or one starting with "qt_", are skipped, so only named objects
// become keys in the snapshot.
bool isInternalName(const QString& name) { return name.isEmpty() || name.startsWith(QLatin1String("qt_")); }

// One entry per tab, in tab order, holding its caption and what isTabShown reports; a null page
// control gives an empty array.
QJsonArray tabsOf(const QTabWidget* pages) {
    QJsonArray tabs;
    if (!pages) return tabs;
    for (int i = 0; i < pages->count(); ++i) {
        QJsonObject t;
        t["caption"] = pages->tabText(i);
        t["visible"] = isTabShown(pages, i);
        tabs.append(t);
    }
    return tabs;
}

// Reads the first column of each model row of the item view "ListBox1" inside the window
// "Frmhaberlesme". If the window, the view or its model is missing, the array is empty.
QJsonArray logLines(const WindowSet& windows) {
    QJsonArray lines;
    QWidget* log = windows.window(QStringLiteral("Frmhaberlesme"));
    auto* list = log ? log->findChild<QAbstractItemView*>(QStringLiteral("ListBox1")) : nullptr;
    if (!list || !list->model()) return lines;
    const QAbstractItemModel* model = list->model();
    for (int i = 0; i < model->rowCount(); ++i) lines.append(model->index(i, 0).data().toString());
    return lines;
}

// The modal window that is open over the main window, if any.
QWidget* openModal(const WindowSet& windows) {
    QWidget* modal = QApplication::activeModalWidget();
    // A modal that is hidden, or that is the main window itself, gives null.
    return modal && modal->isVisible() && modal != windows.mainWindow() ? modal : nullptr;
}

// The name a window's picture carries: its objectName when that is usable in
// a file name, otherwise "modal" (a question box has none).
QString pictureName(const QWidget* window) {
    // Example: a window named "FrmLogin" keeps its name, while "Form 1" or an empty name becomes
    // "modal".
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_]+$"));
    return safe.match(window->objectName()).hasMatch() ? window->objectName() : QStringLiteral("modal");
}

// The picture is the window's own rendering from grab(). A null why is allowed, and on failure it
// gets the path that could not be written.
bool savePicture(QWidget* window, const QString& path, QString* why) {
    if (window->grab().toImage().save(path, "PNG")) return true;
    if (why) *why = QStringLiteral("cannot write %1").arg(path);
    return false;
}

}  // namespace

// The label is stored as given; the other top-level keys are activePage, tabs, windows, widgets,
// actions, deviceList, modal and log.
QJsonObject captureState(const WindowSet& windows, const QString& label) {
    QJsonObject root;
    root["label"] = label;
    const QTabWidget* pages = windows.pageControl();
    root["activePage"] = activePage(pages);
    root["tabs"] = tabsOf(pages);

    QJsonObject windowStates;
    QJsonObject widgets;
    QJsonObject actions;
    for (QWidget* window : windows.windows()) {
        const QString windowName = window->objectName();
        QJsonObject ws;
        ws["caption"] = window->windowTitle();
        ws["visible"] = window->isVisible();
        // Windows are keyed by objectName, so a later window with the same name replaces the
        // earlier entry.
        windowStates[windowName] = ws;
        // findChildren searches all descendants. Keys look like "FrmMain.Button1", and the first
        // widget found under a key is the one kept.
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            const QString key = windowName + QLatin1Char('.') + w->objectName();
            if (isInternalName(w->objectName()) || widgets.contains(key)) continue;
            widgets[key] = widgetState(w);
        }
        // Actions are keyed by objectName alone, across all windows, so the first action found
        // with a name wins over later windows' actions of that name.
        for (const QAction* a : window->findChildren<QAction*>()) {
            if (isInternalName(a->objectName()) || actions.contains(a->objectName())) continue;
            QJsonObject ao;
            ao["text"] = a->text();
            ao["enabled"] = a->isEnabled();
            ao["visible"] = a->isVisible();
            actions[a->objectName()] = ao;
        }
    }
    root["windows"] = windowStates;
    root["widgets"] = widgets;
    root["actions"] = actions;

    QJsonArray groups;
    // Groups and their entries keep the order readDeviceList gives; each entry's colour is written
    // as "#rrggbb".
    for (const DeviceListGroup& g : readDeviceList(windows.deviceList())) {
        QJsonObject go;
        go["group"] = g.caption;
        go["shown"] = g.shown;
        go["collapsed"] = g.collapsed;
        QJsonArray entries;
        for (const DeviceListEntry& e : g.entries) {
            QJsonObject eo;
            eo["caption"] = e.caption;
            eo["icon"] = e.icon;
            eo["color"] = colorName(e.color);
            eo["shown"] = e.shown;
            entries.append(eo);
        }
        go["entries"] = entries;
        groups.append(go);
    }
    root["deviceList"] = groups;
    const QWidget* modal = openModal(windows);
    // The modal is named by the same pictureName as its picture, so this value matches the suffix
    // of its "label-name.png" file.
    root["modal"] = modal ? QJsonValue(pictureName(modal)) : QJsonValue(QJsonValue::Null);
    root["log"] = logLines(windows);
    return root;
}

// Writes dir/label.png, dir/label-NAME.png for each other open window, and dir/label.json. The
// order is directory, main picture, other pictures, JSON; files already written stay on disk when
// a later step fails.
bool writeSnapshot(const WindowSet& windows, const QString& dir, const QString& label, QString* why) {
    if (!QDir().mkpath(dir)) {
        if (why) *why = QStringLiteral("cannot create %1").arg(dir);
        return false;
    }
    QWidget* main = windows.mainWindow();
    if (!main) {
        if (why) *why = QStringLiteral("the main window is gone");
        return false;
    }
    const QString base = QDir(dir).filePath(label);
    if (!savePicture(main, base + QStringLiteral(".png"), why)) return false;
    // Every other window that is open (the log, the serial poll window, a
    // modal login or question) gets a picture of its own.
    QList<QWidget*> open;
    for (QWidget* w : windows.windows()) {
        if (w != main && w->isVisible()) open.append(w);
    }
    // The modal is added only when windows.windows() did not already list it as open, so it is not
    // saved twice.
    if (QWidget* modal = openModal(windows); modal && !open.contains(modal)) open.append(modal);
    for (QWidget* w : open) {
        if (!savePicture(w, base + QLatin1Char('-') + pictureName(w) + QStringLiteral(".png"), why)) return false;
    }
    QFile json(base + QStringLiteral(".json"));
    // Truncate replaces an earlier snapshot with the same label. The state is captured here, after
    // all pictures have been written.
    if (!json.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        json.write(QJsonDocument(captureState(windows, label)).toJson(QJsonDocument::Indented)) < 0) {
        if (why) *why = QStringLiteral("cannot write %1.json").arg(base);
        return false;
    }
    return true;
}

}  // namespace izleme
