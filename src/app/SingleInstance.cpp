#include "app/SingleInstance.h"

#include <QDir>

SingleInstance::SingleInstance(const QString &lockPath)
    : m_lock(std::make_unique<QLockFile>(lockPath))
{
}

bool SingleInstance::acquire()
{
    return m_lock->tryLock(0);
}

QString SingleInstance::defaultLockPath()
{
    // One copy per user: on a shared school PC each child's session may run its own.
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return QDir::temp().filePath(QStringLiteral("kotonohamaru-%1.lock").arg(user));
}
