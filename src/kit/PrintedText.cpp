/*
 * Prints rows afresh on a panel; a row without a colour keeps the last colour set, even one set
 * before the clear.
 */
#include "kit/PrintedText.h"

#include "kit/Palette.h"
#include "kit/PrintPanel.h"

namespace ui {

void printRows(PrintPanel &panel, std::span<const PrintRow> rows)
{
    panel.clear();
    for (const PrintRow &row : rows) {
        if (row.qbColor != PrintRow::kKeepColor)
            panel.setTextColor(qbColor(row.qbColor));
        panel.printLine(row.text, row.indent, row.scale);
    }
}

} // namespace ui
