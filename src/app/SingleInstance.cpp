#include "app/SingleInstance.h"

#include <QDir>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

SingleInstance::SingleInstance(const QString &lockPath)
    : m_path(lockPath)
{
}

SingleInstance::~SingleInstance()
{
#ifdef Q_OS_UNIX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

bool SingleInstance::acquire()
{
#ifdef Q_OS_UNIX
    // The system's own lock on an open file: it ends with the process that holds it, however that
    // process ends, so nothing has to be written and synced to the disk to tell a live copy from a
    // crashed one. A lock file that writes its owner down waits for the disk on every start: a
    // few milliseconds before the cover screen, more on a busy or slow disk. A name that is a
    // link is not followed: another user could point it anywhere.
    if (m_fd < 0) {
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0)
            return false;
    }
    return ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
#else
    if (!m_lock)
        m_lock = std::make_unique<QLockFile>(m_path);
    return m_lock->tryLock(0);
#endif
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
