#pragma once

#include <QLockFile>
#include <QString>

// Every change of the learner files in the current folder happens while this is held, so that
// two copies of the program on one folder (two users on one PC, or two PCs on a shared folder)
// never write over each other's changes. The lock is a file in the folder itself, where every
// copy that uses the folder sees it; one left by a copy that crashed is taken over.
class FolderLock
{
public:
    FolderLock();
    // Waits up to `waitMs` for another copy that is in the middle of a change.
    bool acquire(int waitMs = kWaitMs);

    static QString lockFileName();
    // A holder never keeps the lock longer than one change takes; older than this it is stale,
    // which is all that can be known of a copy on another PC.
    static constexpr int kStaleMs = 10000;
    static constexpr int kWaitMs = 15000;
    // A live holder writes its name into the lock file at once; empty for this long, it never will.
    static constexpr int kEmptyStaleMs = 1000;

private:
    static bool leftEmptyByADeadCopy(const QString &path);
    QString removalLockPath() const;

    QString m_path;
    QLockFile m_lock;
};
