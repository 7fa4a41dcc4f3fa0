#pragma once

#include <QColor>

namespace ui {

// The classic Windows 16-colour values: QBColor 10 is RGB(0, 255, 0), not the darker CGA hardware green.
QColor qbColor(int n);

} // namespace ui
