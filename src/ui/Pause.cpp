/*
 * Waits in a nested event loop that a precise single-shot timer or the guard's destruction ends;
 * it then succeeds only if the guard survives, the application is not closing down and the ending
 * check says no.
 */
#include "ui/Pause.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace ui {

bool EventLoopPause::wait(int ms, QObject *guard)
{
    QPointer<QObject> watched(guard);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (guard)
        QObject::connect(guard, &QObject::destroyed, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec();
    return !watched.isNull() && !QCoreApplication::closingDown() && !(m_ending && m_ending());
}

} // namespace ui
