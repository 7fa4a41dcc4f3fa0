#include "learnerfiles/FolderLock.h"

#include <QDeadlineTimer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

FolderLock::FolderLock() : m_path(QDir::current().absoluteFilePath(lockFileName())), m_lock(m_path)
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
        if (m_lock.error() != QLockFile::LockFailedError)
            return false;
        if (leftEmptyByADeadCopy(m_path) && m_lock.removeStaleLockFile())
            continue;
        // QLockFile takes over a dead copy's lock under a second lock file of its own. A copy
        // killed just after creating that one leaves it empty, and QLockFile would refuse every
        // takeover for half a minute: long enough for a child's save to fail.
        if (leftEmptyByADeadCopy(removalLockPath()) && QFile::remove(removalLockPath()))
            continue;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(QRandomGenerator::global()->bounded(2, 12));
    }
}

// QLockFile judges a lock by the process named in it. A copy killed between creating the file and
// writing its name leaves it empty, and QLockFile would wait for the age of a lock from another PC.
bool FolderLock::leftEmptyByADeadCopy(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.size() == 0
           && info.lastModified().msecsTo(QDateTime::currentDateTime()) > kEmptyStaleMs;
}

QString FolderLock::removalLockPath() const
{
    return m_path + QStringLiteral(".rmlock");
}

QString FolderLock::lockFileName()
{
    return QStringLiteral("so7siyou.lock");
}
