#include "learnerfiles/FolderLock.h"

#include <QDir>

FolderLock::FolderLock() : m_lock(QDir::current().absoluteFilePath(lockFileName()))
{
    m_lock.setStaleLockTime(kStaleMs);
}

bool FolderLock::acquire()
{
    return m_lock.tryLock(kWaitMs);
}

QString FolderLock::lockFileName()
{
    return QStringLiteral("so7siyou.lock");
}
