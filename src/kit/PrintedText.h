#pragma once

#include <QString>
#include <span>

namespace ui {

class PrintPanel;

// One printed line of an explanation or help panel. A row without a colour of its own prints in
// the colour the panel already has.
struct PrintRow {
    static constexpr int kKeepColor = -1;
    int qbColor = kKeepColor;
    int indent = 0;
    QString text;
    qreal scale = 1.0; // of the panel's font
};

// Clears the panel and prints the rows from its top-left corner.
void printRows(PrintPanel &panel, std::span<const PrintRow> rows);

} // namespace ui
