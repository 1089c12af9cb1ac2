// The look the energy pages share: amber-titled dark group boxes, lead and
// unit labels beside their displays, and raised blue buttons.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>

#include "toolkit/ui/PageKit.h"

namespace izleme::energy_style {

// The rules of a page's panels beyond the shared roles, in the kit's palette
// names; a page sets panels() and may append rules of its own.
inline constexpr char kPanels[] = R"(
QGroupBox { color: @amber; font-weight: bold; background: @groupFace; border: 1px solid @edge;
            border-radius: 4px; margin-top: 14px; padding: 8px 6px 6px 6px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; }
QPushButton { color: #ffffff; font-weight: bold; padding: 7px 14px; border: 1px solid #000;
              border-right-width: 3px; border-bottom-width: 3px; border-radius: 3px;
              background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3f5a78, stop:1 #1d2c3d); }
QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4f6f94, stop:1 #25384d); }
QPushButton:pressed { border-width: 1px; border-left-width: 3px; border-top-width: 3px; }
)";

// The shared roles and the panels' rules.
inline QString panels() { return kit::styleSheet() + kit::sheet(kPanels); }

using kit::leadLabel;
using kit::unitLabel;

}  // namespace izleme::energy_style
