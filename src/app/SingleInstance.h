#pragma once

#include <QString>
#include <memory>

class QLockFile;

// Recognises another running copy of the program by a lock that only a live process holds; a lock
// left behind by a crashed copy does not count.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &lockPath = defaultLockPath());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    bool acquire();
    static QString defaultLockPath();

private:
    QString m_path;
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
};
