#pragma once

#include <QString>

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
#ifdef _WIN32
    void *m_handle = nullptr; // a HANDLE, kept out of this header with the rest of <windows.h>
#else
    int m_fd = -1;
#endif
};
