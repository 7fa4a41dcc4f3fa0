#pragma once

#include "ui/PrintPanel.h"
#include "ui/PrintedText.h"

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

} // namespace ui
