// The folder lock as a class folder on the school's server needs it: no file kept open while it is
// held, kept fresh while held, taken over once nobody keeps it fresh, read the same way by copies
// from before it, and a folder that cannot be written told at once. The real share is in
// tests/share/share.sh.
#include "Files.h"
#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerRecord.h"
#include "learnerfiles/ListChanges.h"
#include "learnerfiles/TextFiles.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

const QString kLock = QStringLiteral("so7siyou.lock");

void age(const QString &name, qint64 ms)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addMSecs(-ms), QFileDevice::FileModificationTime));
}

// A copy of the program on its own, holding the lock of `folder` until it is killed.
class Holder
{
public:
    explicit Holder(const QString &folder)
    {
        m_process.start(QStringLiteral(CLASSWRITER), {folder, QStringLiteral("hold"), QStringLiteral("60000")});
    }
    ~Holder()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    bool holds()
    {
        return m_process.waitForReadyRead(20000) && m_process.readLine().trimmed() == "held";
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

} // namespace

class FolderLockTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.emplace();
    }
    void cleanup()
    {
        m_dir.reset();
    }

    // Over SMB a file that is open anywhere cannot be deleted: the holder keeps none open, so its
    // unlock and another copy's takeover can always delete the lock.
    void noFileIsKeptOpenWhileTheLockIsHeld()
    {
#ifndef Q_OS_LINUX
        QSKIP("the open files of a process are read from /proc");
#endif
        FolderLock lock(QDir::currentPath());
        QVERIFY(lock.acquire());
        QVERIFY(QFile::exists(kLock));
        const QString path = QFileInfo(kLock).canonicalFilePath();
        const QFileInfoList fds = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files);
        for (const QFileInfo &fd : fds)
            QVERIFY2(fd.symLinkTarget() != path, qPrintable(fd.filePath()));
        lock.release();
        QVERIFY(!QFile::exists(kLock));
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // The owner is written whole, padded to one length, and read back by a copy from before this
    // lock (the toolkit's lock file) as a live lock of this process on this host.
    void oldCopiesSeeTheNewLockAsHeld()
    {
        FolderLock lock(QDir::currentPath());
        QVERIFY(lock.acquire());
        const QByteArray bytes = fileBytes(kLock);
        QCOMPARE(bytes.size(), FolderLock::kLockBytes);
        QVERIFY(bytes.contains("\ntoken "));
        QVERIFY(bytes.contains("\ntime "));

        QLockFile old(kLock);
        old.setStaleLockTime(10000);
        QVERIFY(!old.tryLock(0));
        QCOMPARE(old.error(), QLockFile::LockFailedError);
        qint64 pid = 0;
        QString host, program;
        QVERIFY(old.getLockInfo(&pid, &host, &program));
        QCOMPARE(pid, QCoreApplication::applicationPid());
        QCOMPARE(host, QSysInfo::machineHostName());
#ifdef _WIN32
        QCOMPARE(program, QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
#else
        QCOMPARE(program, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
#endif
        lock.release();
        QVERIFY(old.tryLock(0));
    }

    // A copy from before this lock holds the toolkit's lock file, open all the while: it is a live
    // lock here too, until it is unlocked.
    void theLockOfAnOldCopyIsHeld()
    {
        QLockFile old(kLock);
        QVERIFY(old.tryLock(0));
        FolderLock lock(QDir::currentPath());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!lock.acquire(300));
        QCOMPARE(lock.problem(), FolderProblem::Busy);
        QVERIFY(timer.elapsed() >= 300);
        old.unlock();
        QVERIFY(lock.acquire(300));
    }

    // While held, the lock's time is written anew every second, so that no copy on another PC
    // (new or old) takes it for stale however long the change takes.
    void aHeldLockIsKeptFresh()
    {
        FolderLock lock(QDir::currentPath());
        QVERIFY(lock.acquire());
        const QByteArray first = fileBytes(kLock);
        QTest::qWait(FolderLock::kRefreshMs * 5 / 2);
        const QByteArray later = fileBytes(kLock);
        QVERIFY(later != first);
        QCOMPARE(later.size(), first.size());
        QVERIFY(QFileInfo(kLock).lastModified().msecsTo(QDateTime::currentDateTime()) < FolderLock::kRefreshMs * 3 / 2);
        QVERIFY(lock.stillHeld());
    }

    // A lock another copy holds (on this host, so it is alive) and keeps fresh is never taken over,
    // however long it is held; once that copy is killed the lock is taken over at once here, where
    // its process is known to have ended.
    void aLiveHolderKeepsItsLockAndADeadOneLosesIt()
    {
        Holder holder(m_dir->path());
        QVERIFY(holder.holds());
        FolderLock lock(QDir::currentPath());
        QVERIFY(!lock.acquire(FolderLock::kStaleMs + 1500));
        QCOMPARE(lock.problem(), FolderProblem::Busy);
        holder.kill();
        QElapsedTimer timer;
        timer.start();
        QVERIFY(lock.acquire());
        QVERIFY(timer.elapsed() < FolderLock::kEmptyStaleMs);
    }

    // A lock from another PC, which nobody refreshes any more, is taken over once it has not changed
    // for kStaleMs, whatever the clocks say; copies from before this lock leave one of three lines.
    void aLockFromAnotherPcIsTakenOverOnceNobodyKeepsIt_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<int>("ageMs");
        QTest::newRow("an old copy's, just left") << QByteArray("4242\nkotonohamaru\nanother-pc\n") << 0;
        QTest::newRow("a new copy's, time in the future")
            << QByteArray("4242\nkotonohamaru\nanother-pc\nx\ny\ntoken 0123\ntime 2099-01-01T00:00:00.000Z\n") << -60000;
    }
    void aLockFromAnotherPcIsTakenOverOnceNobodyKeepsIt()
    {
        QFETCH(QByteArray, lock);
        QFETCH(int, ageMs);
        putFile(kLock, lock);
        age(kLock, ageMs);
        QElapsedTimer timer;
        timer.start();
        QVERIFY(learners::addLearner(QDir::currentPath(), QStringLiteral("ken"), 10).done);
        QVERIFY(timer.elapsed() >= FolderLock::kStaleMs);
        QVERIFY(timer.elapsed() < FolderLock::kStaleMs + 2000);
        QVERIFY(!QFile::exists(kLock));
    }

    // Something that can never become a lock, or a folder that refuses the lock file: told at once
    // as a folder that cannot be written, never after a wait.
    void aFolderThatCannotBeLockedIsToldAtOnce()
    {
        QVERIFY(QDir().mkdir(kLock));
        QElapsedTimer timer;
        timer.start();
        const learners::ListChange change = learners::addLearner(QDir::currentPath(), QStringLiteral("ken"), 10);
        QVERIFY(!change.done);
        QCOMPARE(change.problem, FolderProblem::Unwritable);
        FolderProblem problem = FolderProblem::None;
        QVERIFY(!record::save(QDir::currentPath(), QStringLiteral("ken"), {3, 10}, &problem));
        QCOMPARE(problem, FolderProblem::Unwritable);
        QVERIFY(timer.elapsed() < 1000);
        QVERIFY(!QFile::exists(QStringLiteral("ken.dat")));

        FolderLock gone(m_dir->filePath(QStringLiteral("no-such-folder")));
        timer.restart();
        QVERIFY(!gone.acquire());
        QCOMPARE(gone.problem(), FolderProblem::Unwritable);
        QVERIFY(timer.elapsed() < 3000);
    }
    void aReadOnlyFolderIsToldWithinASecond()
    {
#ifdef Q_OS_UNIX
        if (::geteuid() == 0)
            QSKIP("root writes into a read-only folder");
#else
        QSKIP("a folder's permission bits are Unix's");
#endif
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner));
        FolderLock lock(QDir::currentPath());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!lock.acquire());
        QCOMPARE(lock.problem(), FolderProblem::Unwritable);
        QVERIFY(timer.elapsed() < 3000);
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The teacher is told which folder, and what to do.
    void theTeacherIsToldTheFolder()
    {
        QCOMPARE(folderProblemText(FolderProblem::None, QStringLiteral("/srv/class")), QString());
        // Written as the system writes paths (\\srv\\class on Windows).
        const QString shown = QDir::toNativeSeparators(QStringLiteral("/srv/class"));
        QVERIFY(folderProblemText(FolderProblem::Unwritable, QStringLiteral("/srv/class"))
                    .contains(QStringLiteral(u"「%1」に書きこめません").arg(shown)));
        QVERIFY(folderProblemText(FolderProblem::Busy, QStringLiteral("/srv/class")).contains(shown));
    }

    // A lock taken over by another copy while this one stood still is not ours any more: the
    // change that held it writes nothing.
    void aLockLostToATakeoverIsNoLongerHeld()
    {
        FolderLock lock(QDir::currentPath());
        QVERIFY(lock.acquire());
        QVERIFY(QFile::remove(kLock));
        putFile(kLock, "4242\nkotonohamaru\nanother-pc\nx\ny\ntoken 0123\n");
        QVERIFY(!lock.stillHeld());
        lock.release();
        QCOMPARE(fileBytes(kLock), QByteArray("4242\nkotonohamaru\nanother-pc\nx\ny\ntoken 0123\n"));
    }

    // What copies from before this lock leave when killed in a takeover, and a start's write check
    // a share would not let go, are cleared at a later start once they are surely left; fresh ones
    // may be another copy's at work and stay.
    void leftoversAreClearedAtStart()
    {
        const QStringList old{kLock + ".rmlock", kLock + ".rmlock.rmlock", ".kotonohamaru-write-check-Ab12Cd"};
        for (const QString &name : old) {
            putFile(name, name.contains(QLatin1String("rmlock")) ? QByteArray("999999\nkotonohamaru\nanother-pc\n") : QByteArray());
            age(name, 120000);
        }
        const QStringList fresh{kLock + ".rmlock.rmlock.rmlock", ".kotonohamaru-write-check-Ef34Gh"};
        for (const QString &name : fresh)
            putFile(name, name.contains(QLatin1String("rmlock")) ? QByteArray("999999\nkotonohamaru\nanother-pc\n") : QByteArray());
        learners::removeStrayTemporaries(QDir::currentPath());
        QStringList left = QDir().entryList(QDir::Files | QDir::Hidden);
        left.sort();
        QStringList expected = fresh;
        expected.sort();
        QCOMPARE(left, expected);
    }

private:
    std::optional<ScratchFolder> m_dir;
};

QTEST_GUILESS_MAIN(FolderLockTest)
#include "tst_folderlock.moc"
