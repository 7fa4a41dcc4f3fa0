#pragma once

#include <QObject>
#include <QTimer>

namespace ui {

// A page's countdown: once a second it shows the seconds left, and when it has shown 0
// it stops and reports the time up. The display thus reads limit, limit − 1, … 0, and the time
// runs out limit + 1 seconds after the start. tick() is public so tests drive it.
class Countdown : public QObject
{
    Q_OBJECT
public:
    explicit Countdown(QObject *parent = nullptr);

    // secondsLeft = seconds, and the timer on: the first tick comes a second later.
    void start(int seconds);
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    int secondsLeft() const { return m_secondsLeft; }

    void tick();

signals:
    // The seconds left at this tick: for the display and the time bar.
    void shown(int secondsLeft);
    // Emitted once the countdown has shown 0 and stopped.
    void timedOut();

private:
    // A child, so that whatever holds back the screen's events holds back its ticks too.
    QTimer m_timer{this};
    int m_secondsLeft = 0;
};

} // namespace ui
