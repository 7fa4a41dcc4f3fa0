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

// The practice games' help: how to play, the command labels (つぎ in the game's own words), what
// else the game has to say, and the way out of the panel.
std::vector<PrintRow> helpRows(const QString &nextLine, std::initializer_list<PrintRow> more = {});

} // namespace ui
