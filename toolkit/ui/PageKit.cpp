/*
 * Fills style sheet text with palette colours: sheet() replaces each "@name" token with the colour
 * of the swatch of that name, and kShared holds the rules for the shared label roles. roleLabel()
 * sets the "role" property that those rules select on, and styleLed() colours an LED display from
 * the same palette.
 */
#include "toolkit/ui/PageKit.h"

#include <QLabel>
#include <QRegularExpression>

#include "toolkit/ui/LedDisplay.h"

namespace izleme::kit {
namespace {

// The swatches sheet() can look up by name; a swatch left out of this list is not replaced and
// stays as "@name" in the sheet.
const Swatch* const kPalette[] = {&amber, &light,    &sky,      &groupFace, &captionFace,
                                  &edge,  &pageFace, &ledGreen, &ledAmber,  &ledFace};

const char* const kShared = R"(
QFrame[role="group"] { background: @groupFace; border: 1px solid @edge; border-radius: 4px; }
QLabel[role="groupCaption"] { color: @amber; font-weight: bold; font-size: 13px; background: @captionFace;
                              padding: 2px 6px; border-bottom: 1px solid @edge; }
QLabel[role="lead"] { color: @light; font-weight: bold; }
QLabel[role="unit"] { color: @sky; font-weight: bold; }
)";

}  // namespace

QString sheet(const char* rules) {
    const QString out = QString::fromUtf8(rules);
    // A name runs to the first character that is not a letter.
    static const QRegularExpression token(QStringLiteral("@([A-Za-z]+)"));
    QString result;
    qsizetype last = 0;
    // Copies the text between tokens as it is and each token as its colour: "@edge;" captures
    // "edge" and becomes "#2c3642;", while a name that matches no swatch keeps its "@name" text.
    for (auto it = token.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += out.mid(last, m.capturedStart() - last);
        QString replacement = m.captured(0);
        for (const Swatch* s : kPalette) {
            if (m.captured(1) == QLatin1String(s->name)) replacement = s->color.name();
        }
        result += replacement;
        last = m.capturedEnd();
    }
    result += out.mid(last);
    return result;
}

QString styleSheet() { return sheet(kShared); }

QLabel* roleLabel(const QString& text, const char* role, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // The QLabel[role="..."] selectors of the shared rules match on this property, so the label
    // takes the look of its role.
    l->setProperty("role", role);
    return l;
}

QLabel* leadLabel(const QString& text, QWidget* parent) { return roleLabel(text, "lead", parent); }

QLabel* unitLabel(const QString& text, QWidget* parent) { return roleLabel(text, "unit", parent); }

void styleLed(LedDisplay* led, const QColor& digits) {
    led->setDigitColor(digits);
    led->setBackgroundColor(ledFace.color);
}

}  // namespace izleme::kit
