// Adapters from Qt widget classes to the texts, checks and colours that
// izleme-drive waits for and records.
#include "drive/WidgetState.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSpinBox>
#include <QTextEdit>

// The shell's own widgets keep their colours and texts in plain accessors.
#include "app/ui/ActivityLamp.h"
#include "app/ui/UrlLabel.h"
#include "toolkit/ui/GroupBar.h"
#include "toolkit/ui/LedDisplay.h"

namespace izleme {

namespace {

// Translates between Qt widgets and what an operator sees or types. readText, readChecked,
// readColor and readItems turn an object into a string, a flag, a colour or an item list. typeText
// and chooseItem change it the way input would and emit the extra signals that typing or choosing
// adds. Each function tries known classes in a fixed order with qobject_cast, then falls back on a
// meta-object lookup of a text, brushColor or fontColor property or invokable method, so widgets
// not named here can still be read. canTypeInto and checkChoice let a caller test a step before
// running it; dates are read and written as dd.MM.yyyy.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Reads a getter exposed as a Q_PROPERTY or an invokable method, if any.
template <typename T>
std::optional<T> metaGetter(const QObject* object, const char* name) {
    // A property is tried first and used if its value converts to T. Otherwise a no-argument
    // method of that name is invoked, but only when its return type is exactly T, for example an
    // invokable QString text() for metaGetter<QString>(o, "text").
    const QMetaObject* meta = object->metaObject();
    if (meta->indexOfProperty(name) >= 0) {
        const QVariant v = object->property(name);
        if (v.canConvert<T>()) return v.value<T>();
    }
    const int method = meta->indexOfMethod(QByteArray(name) + "()");
    if (method >= 0) {
        const QMetaMethod m = meta->method(method);
        if (m.returnMetaType() == QMetaType::fromType<T>()) {
            T value{};
            // invoke needs a non-const object. The call runs directly on the current thread, and a
            // failed call falls through to the empty optional.
            if (m.invoke(const_cast<QObject*>(object), Qt::DirectConnection, Q_RETURN_ARG(T, value))) return value;
        }
    }
    return std::nullopt;
}

// Prefers a writable text property, then an invokable setText(QString). Returns whether the write
// or call succeeded, and false when neither exists.
bool metaSetText(QObject* object, const QString& text) {
    const QMetaObject* meta = object->metaObject();
    const int prop = meta->indexOfProperty("text");
    if (prop >= 0 && meta->property(prop).isWritable()) return object->setProperty("text", text);
    const int method = meta->indexOfMethod("setText(QString)");
    if (method >= 0) return meta->method(method).invoke(object, Qt::DirectConnection, Q_ARG(QString, text));
    return false;
}

// Makes the same test as metaSetText without writing, so canTypeInto and typeText accept the same
// fallback objects.
bool hasMetaSetText(const QObject* object) {
    const QMetaObject* meta = object->metaObject();
    const int prop = meta->indexOfProperty("text");
    return (prop >= 0 && meta->property(prop).isWritable()) || meta->indexOfMethod("setText(QString)") >= 0;
}

// The current locale is tried first. If it rejects the text, commas become points and the C locale
// is used, so for example "2,5" is retried as "2.5".
std::optional<double> parseDecimal(const QString& text) {
    bool ok = false;
    double v = QLocale().toDouble(text, &ok);
    if (!ok) v = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// A password box shows a mask, never what was typed: so does its snapshot.
QString shownLineText(const QLineEdit* edit) {
    // The default branch covers Password and PasswordEchoOnEdit: one '*' per character, so "abc"
    // reads as "***".
    switch (edit->echoMode()) {
        case QLineEdit::Normal:
            return edit->text();
        case QLineEdit::NoEcho:
            return {};
        default:
            return QString(edit->text().size(), QLatin1Char('*'));
    }
}

}  // namespace

// A null object gives nothing. The known classes come first, then a text getter, then a window's
// caption; a plain widget that is not a window and has none of these gives nothing.
std::optional<QString> readText(const QObject* object) {
    if (!object) return std::nullopt;
    if (auto* w = qobject_cast<const QLineEdit*>(object)) return shownLineText(w);
    if (auto* w = qobject_cast<const QLabel*>(object)) return w->text();
    if (auto* w = qobject_cast<const QAbstractButton*>(object)) return w->text();
    if (auto* w = qobject_cast<const QAction*>(object)) return w->text();
    if (auto* w = qobject_cast<const QTextEdit*>(object)) return w->toPlainText();
    if (auto* w = qobject_cast<const QPlainTextEdit*>(object)) return w->toPlainText();
    if (auto* w = qobject_cast<const QComboBox*>(object)) return w->currentText();
    if (auto* w = qobject_cast<const QDateEdit*>(object)) return w->date().toString(kDateFormat);
    if (auto* w = qobject_cast<const QSpinBox*>(object)) return w->cleanText();
    if (auto* w = qobject_cast<const QDoubleSpinBox*>(object)) return w->cleanText();
    // A list box with no current item gives an empty string, not an empty optional.
    if (auto* w = qobject_cast<const QListWidget*>(object)) return w->currentItem() ? w->currentItem()->text() : QString();
    if (auto* w = qobject_cast<const QProgressBar*>(object)) return QString::number(w->value());
    if (auto* w = qobject_cast<const QGroupBox*>(object)) return w->title();
    if (auto* w = qobject_cast<const LedDisplay*>(object)) return w->text();
    if (auto text = metaGetter<QString>(object, "text")) return text;
    if (auto* w = qobject_cast<const QWidget*>(object); w && w->isWindow()) return w->windowTitle();
    return std::nullopt;
}

bool canTypeInto(const QObject* object) {
    // Labels and buttons show text but an operator cannot type into them.
    if (qobject_cast<const QLabel*>(object) || qobject_cast<const QAbstractButton*>(object)) return false;
    // Every class listed here has its own branch in typeText. Any other object passes only if
    // metaSetText would find a writable text property or setText(QString), and a null object
    // fails.
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object) ||
           qobject_cast<const QPlainTextEdit*>(object) || qobject_cast<const QComboBox*>(object) ||
           qobject_cast<const QDateEdit*>(object) || qobject_cast<const QSpinBox*>(object) ||
           qobject_cast<const QDoubleSpinBox*>(object) || (object && hasMetaSetText(object));
}

// On success why is left untouched; a null why is allowed.
bool typeText(QObject* object, const QString& text, QString* why) {
    auto fail = [why](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    if (auto* w = qobject_cast<QLineEdit*>(object)) {
        // setText fires textChanged; textEdited is what typing adds on top.
        w->setText(text);
        // w->text() rather than text, so the signal carries what the box holds after setText, for
        // example text cut to its maxLength.
        emit w->textEdited(w->text());
        return true;
    }
    if (auto* w = qobject_cast<QTextEdit*>(object)) {
        w->setPlainText(text);
        return true;
    }
    if (auto* w = qobject_cast<QPlainTextEdit*>(object)) {
        w->setPlainText(text);
        return true;
    }
    if (auto* w = qobject_cast<QComboBox*>(object)) {
        // An editable combo box takes any text. A non-editable one must already hold an item
        // matching the text exactly, case included, which is findText's default.
        if (w->isEditable()) {
            w->setEditText(text);
            return true;
        }
        const int index = w->findText(text);
        if (index < 0) return fail(QStringLiteral("\"%1\" is not an item of the combo box").arg(text));
        w->setCurrentIndex(index);
        return true;
    }
    if (auto* w = qobject_cast<QDateEdit*>(object)) {
        const QDate date = QDate::fromString(text, kDateFormat);
        if (!date.isValid()) return fail(QStringLiteral("\"%1\" is not a date dd.MM.yyyy").arg(text));
        w->setDate(date);
        return true;
    }
    if (auto* w = qobject_cast<QSpinBox*>(object)) {
        bool ok = false;
        // Blanks around the number are dropped, so " 12 " gives 12, while "12.5" or "" fails.
        // setValue keeps the value within the box's range.
        const int v = text.trimmed().toInt(&ok);
        if (!ok) return fail(QStringLiteral("\"%1\" is not a whole number").arg(text));
        w->setValue(v);
        return true;
    }
    if (auto* w = qobject_cast<QDoubleSpinBox*>(object)) {
        const auto v = parseDecimal(text.trimmed());
        if (!v) return fail(QStringLiteral("\"%1\" is not a number").arg(text));
        w->setValue(*v);
        return true;
    }
    // Anything else falls back on the meta text setter; a null object is reported as "null does
    // not take text".
    if (object && metaSetText(object, text)) return true;
    return fail(QStringLiteral("%1 does not take text").arg(object ? object->metaObject()->className() : "null"));
}

// An empty combo box gives an empty list rather than nothing, so its snapshot still has "items":
// [].
std::optional<QStringList> readItems(const QObject* object) {
    auto* w = qobject_cast<const QComboBox*>(object);
    if (!w) return std::nullopt;
    QStringList items;
    items.reserve(w->count());
    for (int i = 0; i < w->count(); ++i) items << w->itemText(i);
    return items;
}

// An empty result means the choice is possible. Example: with items A and B, asking for "C" gives:
// no item "C"; the items are "A", "B".
QString checkChoice(const QObject* object, const QString& text) {
    auto* w = qobject_cast<const QComboBox*>(object);
    if (!w) return QStringLiteral("%1 is not a combo box").arg(object ? object->metaObject()->className() : "null");
    if (w->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0) return {};
    QStringList items;
    for (int i = 0; i < w->count(); ++i) items << QLatin1Char('"') + w->itemText(i) + QLatin1Char('"');
    return items.isEmpty()
               ? QStringLiteral("no item \"%1\": the combo box is empty").arg(text)
               : QStringLiteral("no item \"%1\"; the items are %2").arg(text, items.join(QStringLiteral(", ")));
}

bool chooseItem(QObject* object, const QString& text, QString* why) {
    if (const QString reason = checkChoice(object, text); !reason.isEmpty()) {
        if (why) *why = reason;
        return false;
    }
    // static_cast is sound here because checkChoice returns an empty text only for a QComboBox.
    auto* w = static_cast<QComboBox*>(object);
    const int index = w->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The list closes on the chosen item: first the current item changes,
    // then the choice itself is announced.
    QPointer<QComboBox> guard(w);
    // The item text is read before setCurrentIndex, so textActivated carries the chosen text even
    // if a handler changes the items.
    const QString chosen = w->itemText(index);
    w->setCurrentIndex(index);
    if (!guard) return true;
    emit w->activated(index);
    if (!guard) return true;
    emit w->textActivated(chosen);
    return true;
}

// A button or action that cannot be checked gives nothing rather than false.
std::optional<bool> readChecked(const QObject* object) {
    if (auto* w = qobject_cast<const QAbstractButton*>(object); w && w->isCheckable()) return w->isChecked();
    if (auto* a = qobject_cast<const QAction*>(object); a && a->isCheckable()) return a->isChecked();
    return std::nullopt;
}

// The shell's own widgets are tried first, then brushColor or fontColor through the meta-object,
// then the palette for any widget. A non-widget object without those getters gives nothing.
std::optional<QColor> readColor(const QObject* object) {
    if (!object) return std::nullopt;
    if (auto* w = qobject_cast<const ActivityLamp*>(object)) return w->brushColor();
    if (auto* w = qobject_cast<const UrlLabel*>(object)) return w->shownColor();
    if (auto* w = qobject_cast<const GroupBarEntry*>(object)) return w->fontColor();
    if (auto c = metaGetter<QColor>(object, "brushColor")) return c;
    if (auto c = metaGetter<QColor>(object, "fontColor")) return c;
    if (auto* w = qobject_cast<const QWidget*>(object)) {
        // ensurePolished applies the style and style sheet before the palette is read, so a widget
        // not yet shown still reports its styled colour; the const_cast is needed because
        // ensurePolished is not const.
        const_cast<QWidget*>(w)->ensurePolished();
        return w->palette().color(w->foregroundRole());
    }
    return std::nullopt;
}

QString colorName(const QColor& color) {
    // HexRgb drops alpha, so red at any opacity gives "#ff0000".
    return color.name(QColor::HexRgb);
}

}  // namespace izleme
