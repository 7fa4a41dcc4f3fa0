#include "learnerfiles/WriteLater.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace writelater {

namespace {

QThreadPool *writer()
{
    static QPointer<QThreadPool> pool;
    if (!pool && QCoreApplication::instance()) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
    }
    return pool;
}

} // namespace

void run(std::function<void()> write)
{
    QThreadPool *pool = writer();
    if (!pool) {
        write();
        return;
    }
    pool->start(std::move(write));
}

void waitForAll()
{
    if (QThreadPool *pool = writer())
        pool->waitForDone();
}

} // namespace writelater
