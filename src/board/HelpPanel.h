#pragma once

#include "kit/PrintPanel.h"
#include "kit/PrintedText.h"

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

// The practice games' help: how to play, the command labels (つぎ in the game's own words), what
// else the game has to say, and the way out of the panel.
std::vector<PrintRow> helpRows(const QString &nextLine, std::initializer_list<PrintRow> more = {});

} // namespace ui
