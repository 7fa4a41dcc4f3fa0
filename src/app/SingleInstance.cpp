#include "app/SingleInstance.h"

#include <QDir>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

// The system's own lock on an open file, on both systems: it ends with the process that holds it,
// however that process ends, so nothing has to be written and synced to the disk to tell a live
// copy from a crashed one. A lock file that writes its owner down waits for the disk on every
// start: a few milliseconds before the cover screen, more on a busy or slow disk.

SingleInstance::SingleInstance(const QString &lockPath)
    : m_path(lockPath)
{
}

#ifdef _WIN32

SingleInstance::~SingleInstance()
{
    if (m_handle)
        ::CloseHandle(m_handle);
}

bool SingleInstance::acquire()
{
    if (!m_handle) {
        const HANDLE file = ::CreateFileW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(m_path).utf16()),
                                          GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        m_handle = file;
    }
    OVERLAPPED whole = {};
    return ::LockFileEx(static_cast<HANDLE>(m_handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                        &whole);
}

#else

SingleInstance::~SingleInstance()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SingleInstance::acquire()
{
    // A name that is a link is not followed: another user could point it anywhere.
    if (m_fd < 0) {
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0)
            return false;
    }
    return ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
}

#endif

QString SingleInstance::defaultLockPath()
{
    // One copy per user: on a shared school PC each child's session may run its own. A second
    // copy on the same folder beyond that is safe: the learner files have a lock of their own.
#ifdef _WIN32
    // The account's own name, not the USERNAME a login script or a shortcut may set otherwise.
    wchar_t name[256 + 1];
    DWORD size = DWORD(std::size(name));
    const QString user = ::GetUserNameW(name, &size) ? QString::fromWCharArray(name, int(size) - 1)
                                                      : qEnvironmentVariable("USERNAME");
#else
    // The user's id, not a name from the environment that one user may start with two values.
    const QString user = QStringLiteral("uid%1").arg(::getuid());
#endif
    return QDir::temp().filePath(QStringLiteral("kotonohamaru-%1.lock").arg(user));
}
