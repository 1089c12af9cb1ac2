// The look every page shares: one palette, style sheets written with the
// palette's names, the roles of the labels around a display, and the helpers
// that make those labels and colour the LED displays. A page adds rules of
// its own only for what no other page has.
#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace izleme {

class LedDisplay;

namespace kit {

// The palette. In a style sheet passed through sheet() each colour is
// written as "@" and its name.
struct Swatch {
    const char* name;
    QColor color;
};
inline const Swatch amber{"amber", QColor(0xff, 0xc0, 0x40)};              // captions and totals
inline const Swatch light{"light", QColor(0xe8, 0xe8, 0xe8)};              // labels before a display
inline const Swatch sky{"sky", QColor(0x80, 0xd8, 0xff)};                  // units and headings
inline const Swatch groupFace{"groupFace", QColor(0x08, 0x0a, 0x0d)};      // a group of displays
inline const Swatch captionFace{"captionFace", QColor(0x15, 0x1b, 0x22)};  // a group's caption bar, boxes
inline const Swatch edge{"edge", QColor(0x2c, 0x36, 0x42)};                // group borders
inline const Swatch pageFace{"pageFace", QColor(0x0b, 0x0f, 0x14)};        // behind a page's groups
inline const Swatch ledGreen{"ledGreen", QColor(0x3c, 0xff, 0x5a)};        // LED digits
inline const Swatch ledAmber{"ledAmber", QColor(0xff, 0xd0, 0x40)};        // LED digits of totals and phases
inline const Swatch ledFace{"ledFace", QColor(0x02, 0x06, 0x03)};          // behind LED digits

// The style sheet text with every "@name" of the palette replaced by its colour (#rrggbb).
QString sheet(const char* rules);

// The rules of the shared roles: "group" (a framed group of displays),
// "groupCaption" (its caption bar), "lead" (the label before a display) and
// "unit" (the label after it). A page sets styleSheet() + its own rules.
QString styleSheet();

// A label with a role of the page style sheet.
QLabel* roleLabel(const QString& text, const char* role, QWidget* parent);
// The label in front of a display, naming what it shows.
QLabel* leadLabel(const QString& text, QWidget* parent);
// The label after a display, naming its unit.
QLabel* unitLabel(const QString& text, QWidget* parent);

// LED digits in the given colour on the LED face.
void styleLed(LedDisplay* led, const QColor& digits = ledGreen.color);

}  // namespace kit
}  // namespace izleme
