// The program's end while the writer still has learner files to write: another PC holds the class
// folder's lock, so a にがて page's or the test's last lines wait for it.
#include "app/ClosingWrites.h"
#include "Fakes.h"
#include "Files.h"
#include "learnerfiles/FolderLock.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/WriteLater.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <optional>

class ClosingWritesTest : public QObject
{
    Q_OBJECT

    static mistakes::Mistake wrongPair()
    {
        return {QDate(2026, 12, 14), 3, {QStringLiteral(u"山"), QStringLiteral(u"川")},
                {QStringLiteral(u"かわ"), QStringLiteral(u"やま")}};
    }
    static bool noticeShown()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("lblkakikomi") && w->isVisible())
                return true;
        }
        return false;
    }

private slots:
    // Catches an end that drops what the writer still held, one that waits without a word, and one
    // that waits for ever (or says nothing) when the lock never comes.
    void endWaitsForTheWriterWithinItsBound_data()
    {
        QTest::addColumn<int>("lockHeldMs");
        QTest::addColumn<int>("boundMs");
        QTest::addColumn<bool>("written");
        QTest::newRow("the other PC lets go in time") << 400 << 10000 << true;
        QTest::newRow("the other PC keeps the lock past the bound") << -1 << 700 << false;
    }
    void endWaitsForTheWriterWithinItsBound()
    {
        QFETCH(int, lockHeldMs);
        QFETCH(int, boundMs);
        QFETCH(bool, written);
        ScratchFolder dir;
        FakeMessageBoxes boxes;
        const QString log = mistakes::fileName(QStringLiteral(u"たろう"));
        {
            auto other = std::make_unique<FolderLock>(dir.path());
            QVERIFY(other->acquire(0));
            std::optional<FolderProblem> told;
            mistakes::appendLater(dir.path(), QStringLiteral(u"たろう"), wrongPair(), nullptr,
                                  [&told](FolderProblem problem) { told = problem; });
            if (lockHeldMs >= 0)
                QTimer::singleShot(lockHeldMs, [&other] { other.reset(); });
            bool noticed = false;
            QTimer watch;
            connect(&watch, &QTimer::timeout, [&noticed] { noticed = noticed || noticeShown(); });
            watch.start(20);

            QCOMPARE(finishWrites(boxes, dir.path(), boundMs, 100), written);
            QVERIFY(noticed);
            QVERIFY(!noticeShown());
            QCOMPARE(QFile::exists(log), written);
            QCOMPARE(boxes.shown.size(), written ? 0 : 1);
            if (!written) {
                QVERIFY(boxes.shown[0].text.startsWith(QStringLiteral(u"さいごの　きろくが　できなかったよ。")));
                QVERIFY(boxes.shown[0].text.contains(QDir::toNativeSeparators(dir.path())));
            }
            // Let the writer have the lock and finish before the folder goes.
            other.reset();
        }
        writelater::waitForAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QVERIFY(!writelater::underWay());
    }

    // Catches a window flashed up, or a wait, at an end with nothing left to write.
    void nothingUnderWayEndsAtOnce()
    {
        ScratchFolder dir;
        FakeMessageBoxes boxes;
        mistakes::appendLater(dir.path(), QStringLiteral(u"たろう"), wrongPair());
        writelater::waitForAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        bool noticed = false;
        QTimer::singleShot(0, [&noticed] { noticed = noticeShown(); });
        QVERIFY(finishWrites(boxes, dir.path(), 5000, 0));
        QVERIFY(!noticed);
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(QFile::exists(mistakes::fileName(QStringLiteral(u"たろう"))));
    }
};

QTEST_MAIN(ClosingWritesTest)
#include "tst_closingwrites.moc"
