// A second running copy is recognised; a copy that has ended leaves the way free.
#include "app/SingleInstance.h"

#include <QTemporaryDir>
#include <QTest>

class SingleInstanceTest : public QObject
{
    Q_OBJECT
private slots:
    void secondCopyIsRefusedUntilTheFirstEnds()
    {
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("copy.lock"));
        {
            SingleInstance first(lock);
            QVERIFY(first.acquire());
            SingleInstance second(lock);
            QVERIFY(!second.acquire());
        }
        SingleInstance later(lock);
        QVERIFY(later.acquire());
    }

    // A lock left by a copy that crashed names a process that no longer runs: it must not block.
    void lockLeftByADeadCopyIsTakenOver()
    {
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral("copy.lock"));
        QFile stale(lock);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("999999\nkotonohamaru\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        SingleInstance next(lock);
        QVERIFY(next.acquire());
    }

    // One user started with another USER value (su, a login script) is still the same user and
    // must not get a second copy of its own.
    void oneUserHasOneLockWhateverTheEnvironmentSays()
    {
        const QByteArray user = qgetenv("USER");
        const QString lock = SingleInstance::defaultLockPath();
        qputenv("USER", "someone-else");
        qputenv("USERNAME", "someone-else");
        const QString other = SingleInstance::defaultLockPath();
        qputenv("USER", user);
        qunsetenv("USERNAME");
        QCOMPARE(other, lock);
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
