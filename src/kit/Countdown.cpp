#include "kit/Countdown.h"

#include <QPointer>

namespace ui {

Countdown::Countdown(QObject *parent)
    : QObject(parent)
{
    // A coarse timer may slide each tick by up to 5 % to batch wake-ups: a page's time-up would
    // come a quarter second early or late, and not the same on two pages.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &Countdown::tick);
}

void Countdown::start(int seconds)
{
    m_secondsLeft = seconds;
    m_timer.start();
}

void Countdown::stop()
{
    m_timer.stop();
}

void Countdown::tick()
{
    QPointer<Countdown> alive(this);
    emit shown(m_secondsLeft);
    if (m_secondsLeft == 0) {
        m_timer.stop();
        // The screen may close itself, or start the page again, on its time-up.
        emit timedOut();
        // A screen that starts the page again at once has already set a full count.
        if (!alive || m_timer.isActive())
            return;
    }
    --m_secondsLeft;
}

} // namespace ui
