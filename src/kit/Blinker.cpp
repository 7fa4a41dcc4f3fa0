#include "kit/Blinker.h"

#include "kit/LabelButton.h"

namespace ui {

Blinker::Blinker(LabelButton *label, int &phase, QObject *parent)
    : QObject(parent), m_label(label), m_phase(phase)
{
    // Coarse timers slide ticks to batch wake-ups; a blink keeps an even beat only on a precise one.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, &Blinker::tick);
}

void Blinker::start() { m_timer.start(); }
void Blinker::stop() { m_timer.stop(); }
bool Blinker::isActive() const { return m_timer.isActive(); }

void Blinker::tick()
{
    if (m_phase % 2 == 0)
        m_label->showNormalLook();
    else
        m_label->showLitLook();
    m_phase = (m_phase + 1) % 2;
}

} // namespace ui
