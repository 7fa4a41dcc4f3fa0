#pragma once

#include "ui/PrintPanel.h"
#include "ui/PrintedText.h"

#include <QPointer>
#include <initializer_list>
#include <vector>

namespace ui {

// pichelp: printed help over the whole screen; a click anywhere on it puts it away, and so do
// Enter, Space and Escape, the focus going back where it was before the help came up.
class HelpPanel : public PrintPanel
{
    Q_OBJECT
public:
    explicit HelpPanel(QWidget *parent = nullptr);

    // Clears the panel, prints the rows at the given size and shows it above everything else.
    void present(std::span<const PrintRow> rows, int points);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPointer<QWidget> m_returnFocus;
    int m_pressedKey = 0;
};

// The practice games' help: how to play and the way out of the panel around the game's own lines
// on its command labels.
std::vector<PrintRow> helpRows(std::initializer_list<PrintRow> commands);

} // namespace ui
