#include "app/SingleInstance.h"

#include <QDir>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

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
    // One copy per user: on a shared school PC each child's session may run its own. A second
    // copy on the same folder beyond that is safe: the learner files have a lock of their own.
#ifdef Q_OS_UNIX
    // The user's id, not a name from the environment that one user may start with two values.
    const QString user = QStringLiteral("uid%1").arg(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    return QDir::temp().filePath(QStringLiteral("kotonohamaru-%1.lock").arg(user));
}
