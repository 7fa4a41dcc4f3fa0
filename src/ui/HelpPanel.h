#pragma once

#include "ui/PrintPanel.h"
#include "ui/PrintedText.h"

#include <initializer_list>
#include <vector>

namespace ui {

// pichelp: printed help over the whole screen; a click anywhere on it puts it away.
class HelpPanel : public PrintPanel
{
    Q_OBJECT
public:
    explicit HelpPanel(QWidget *parent = nullptr);

    // Clears the panel, prints the rows at the given size and shows it above everything else.
    void present(std::span<const PrintRow> rows, int points);
};

// The practice games' help: how to play and the way out of the panel around the game's own lines
// on its command labels.
std::vector<PrintRow> helpRows(std::initializer_list<PrintRow> commands);

} // namespace ui
