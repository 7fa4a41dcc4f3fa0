#pragma once

#include <QLockFile>
#include <memory>

// Recognises another running copy of the program by a lock file that only a live process holds;
// a lock left behind by a crashed copy is taken over.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &lockPath = defaultLockPath());
    bool acquire();
    static QString defaultLockPath();

private:
    std::unique_ptr<QLockFile> m_lock;
};
