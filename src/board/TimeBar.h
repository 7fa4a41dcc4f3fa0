#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace ui {

class PrintPanel;

// Lies over the panel the bar is drawn on, drawing nothing, taking no click: the bar as a screen
// reader sees it, a progress bar of the seconds left.
class TimeMeter : public QWidget
{
    Q_OBJECT
public:
    explicit TimeMeter(QWidget *panel);
    void set(int limit, int secondsLeft);
    int limit() const { return m_limit; }
    int secondsLeft() const { return m_secondsLeft; }

private:
    int m_limit = 0;
    int m_secondsLeft = 0;
};

// The shrinking time bar drawn into an explanation panel: its top edge steps down once a second,
// so the coloured part sinks towards the bottom; blue while time is ample, yellow, then red.
class TimeBar
{
public:
    explicit TimeBar(PrintPanel &panel);

    // Clears the panel and draws the bar for `secondsLeft` of `limit` seconds left.
    void draw(int limit, int secondsLeft);
    // A page without time: no bar, and none for a screen reader either, until the next draw.
    void hide();
    QColor color() const { return m_color; }

private:
    PrintPanel &m_panel;
    QColor m_color;
    QPointer<TimeMeter> m_meter;
};

} // namespace ui
