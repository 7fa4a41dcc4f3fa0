/*
 * A precise single-shot timer tied to context, whose timeout passes then on to whenNoneOpen.
 */
#include "kit/Pause.h"

#include "kit/MessageBoxes.h"

#include <QTimer>

namespace ui {

void TimerPause::after(int ms, QObject *context, std::function<void()> then)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, context, [this, context, then = std::move(then)] {
        m_boxes.whenNoneOpen(context, then);
    });
}

} // namespace ui
