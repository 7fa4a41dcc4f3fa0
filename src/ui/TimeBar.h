#pragma once

#include <QColor>

namespace ui {

class PrintPanel;

// The shrinking time bar drawn into an explanation panel: its top edge steps down once a second,
// so the coloured part sinks towards the bottom; blue while time is ample, yellow, then red.
class TimeBar
{
public:
    explicit TimeBar(PrintPanel &panel) : m_panel(panel) {}

    // Clears the panel and draws the bar for `nokori` of `limit` seconds left.
    void draw(int limit, int nokori);
    QColor color() const { return m_color; }

private:
    PrintPanel &m_panel;
    QColor m_color;
};

} // namespace ui
