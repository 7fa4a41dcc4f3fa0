#include "learnerfiles/FolderLock.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRandomGenerator>
#include <QThread>

FolderLock::FolderLock() : m_lock(QDir::current().absoluteFilePath(lockFileName()))
{
    m_lock.setStaleLockTime(kStaleMs);
}

// QLockFile's own waiting sleeps 100 ms and then ever longer between tries, while a change holds
// the lock for a few milliseconds: short, uneven naps let two busy copies take turns.
bool FolderLock::acquire(int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (m_lock.tryLock(0))
            return true;
        if (m_lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(QRandomGenerator::global()->bounded(2, 12));
    }
}

QString FolderLock::lockFileName()
{
    return QStringLiteral("so7siyou.lock");
}
