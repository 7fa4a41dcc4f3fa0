#include "learnerfiles/WriteLater.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#if QT_CONFIG(thread)
#include <QThreadPool>
#endif

#include <atomic>

namespace writelater {

namespace {

#if QT_CONFIG(thread)
QThreadPool *writer()
{
    static QPointer<QThreadPool> pool;
    if (!pool && QCoreApplication::instance()) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
    }
    return pool;
}
#endif

// Writes handed over whose outcome has not reached the application's thread yet.
std::atomic<int> outstanding{0};

} // namespace

void run(std::function<bool()> write, QObject *context, std::function<void(bool)> told)
{
#if QT_CONFIG(thread)
    if (QThreadPool *pool = writer()) {
        // The outcome goes through the application's event queue, which keeps the writes' order;
        // the context is looked at only there, on its own thread.
        const bool guarded = context != nullptr;
        ++outstanding;
        pool->start([write = std::move(write), told = std::move(told), guard = QPointer<QObject>(context), guarded] {
            const bool written = write();
            if (!told) {
                --outstanding;
                return;
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [told, guard, guarded, written] {
                    --outstanding;
                    if (!guarded || guard)
                        told(written);
                },
                Qt::QueuedConnection);
        });
        return;
    }
#endif
    // No application, or a toolkit without threads (the browser's, whose storage answers at once
    // and which no other copy shares): the write is made now.
    const bool written = write();
    if (told)
        told(written);
}

void afterAll(QObject *context, std::function<void()> then)
{
    // Nothing under way: at once, as the screen would go on without the writer.
    if (outstanding == 0) {
        then();
        return;
    }
    run([] { return true; }, context, [then = std::move(then)](bool) { then(); });
}

void waitForAll()
{
#if QT_CONFIG(thread)
    if (QThreadPool *pool = writer())
        pool->waitForDone();
#endif
}

bool waitForAll(int boundMs)
{
    QDeadlineTimer deadline(boundMs);
    // The outcomes come through the event queue, so it is served while the writer works.
    while (underWay()) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
#if QT_CONFIG(thread)
        if (QThreadPool *pool = writer())
            pool->waitForDone(20);
#endif
        if (deadline.hasExpired())
            return !underWay();
    }
    return true;
}

bool underWay()
{
    return outstanding > 0;
}

} // namespace writelater
