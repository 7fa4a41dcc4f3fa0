#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// Why the learners' folder as a whole could not be changed.
enum class FolderProblem {
    None,
    // Another copy held the lock for the whole wait, refreshing it all the while.
    Busy,
    // The folder refuses the lock file: a read-only share, a server gone, something else in the
    // lock's place. Told at once, never after a wait.
    Unwritable,
};

// The teacher's words for a folder problem, naming the folder and what to do; empty for None.
QString folderProblemText(FolderProblem problem, const QString &folder);

// Every change of the learner files in a folder happens while this is held, so that copies of the
// program on one folder (two users of one PC, or the PCs of a class on the school's server) never
// write over each other's changes.
//
// The lock is the file `so7siyou.lock` in the folder itself, where every copy sees it. It is made
// for SMB as it is, where a file open anywhere cannot be deleted and an exclusive create is not
// always atomic:
// - it is created (exclusively where the system can), its owner written in it (process, program,
//   host, the host's and boot's ids, a random token, the time) and closed at once, so no file is
//   kept open while it is held, and unlock and takeover can always delete it;
// - after a moment it is read back: when the token is not ours, another PC's create raced ours
//   and won, and this one backs off and tries again;
// - while held, a thread of its own writes the time in it anew every second;
// - a lock nobody refreshes is taken over: at once when it names a process of this host that has
//   ended, else when its bytes have not changed for kStaleMs while this copy watched them (its own
//   clock, so a PC whose clock is wrong takes over nothing), and an empty or unreadable one after
//   kEmptyStaleMs. Nothing but the lock file is ever made, so nothing is left behind.
//
// Copies from before this lock keep working beside it: its first lines are the form of their lock
// (process, program, host, host id, boot id), which they take as a live lock while its time is
// fresh, and their lock reads as one without a token, taken over by the same rules.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder);
    // Unlocks if held.
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Waits up to `waitMs` for another copy that is in the middle of a change. False, with
    // problem() saying why, when the lock could not be had.
    bool acquire(int waitMs = kWaitMs);
    FolderProblem problem() const { return m_problem; }
    // Reads the lock back: true while it is still ours. A change checks this before the write that
    // makes it, so that a lock lost to a takeover (this copy stopped for seconds) changes nothing.
    bool stillHeld() const;
    // Deletes the lock if it is still ours; done by the destructor too.
    void release();

    static QString lockFileName();
    // Removes what copies from before this lock left when they were killed while taking over a
    // stale lock (`so7siyou.lock.rmlock`, `.rmlock.rmlock`, ...), once it is surely left.
    static void clearLeftovers(const QString &folder);

    // A holder writes its lock anew this often; one unchanged for kStaleMs is left by a copy that
    // ended. Copies from before this lock take a lock for stale when its time is older than 10 s.
    static constexpr int kRefreshMs = 1000;
    static constexpr int kStaleMs = 5000;
    // A live holder writes its owner into the lock file at once; empty for this long, it never will.
    // Longer than a FUSE client (smbnetfs) may go on telling a file's old size, empty at its create.
    static constexpr int kEmptyStaleMs = 2000;
    static constexpr int kWaitMs = 15000;
    // The lock file's length: every owner is padded to it, so that two writers racing on one file
    // never leave a mix of both, and a client that still knows an older length reads it whole.
    static constexpr int kLockBytes = 1024;
    // Copies from before this lock hold their takeover's lock for a moment, and take it for stale
    // after half a minute.
    static constexpr int kLeftoverMs = 30000;

private:
    enum class Created { Ours, Exists, Refused };
    Created createOurs(qint64 *costMs);
    QByteArray ownerBytes() const;
    bool isStale(const QByteArray &bytes, qint64 unchangedMs) const;
    // True when the lock judged stale is gone now, or is not the one judged any more.
    bool takeOver(const QByteArray &stale);
    bool removeWhileItHolds(const QByteArray &judged) const;
    std::optional<QByteArray> currentBytes() const;
    bool isOurs(const std::optional<QByteArray> &bytes) const;
    bool stillHeldByToken() const;
    bool refresh();
    void startKeeping();
    void keep();

    QString m_path;
    QByteArray m_token;
    bool m_held = false;
    FolderProblem m_problem = FolderProblem::None;

    // The refreshing thread and what it shares with the holder.
    std::thread m_keeper;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
};
