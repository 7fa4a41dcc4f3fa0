// The pages of a practice grade and of the test, as the rules step through them, with no screen.
#include "play/GradeRun.h"
#include "play/TestRun.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<int>)

class PagesTest : public QObject
{
    Q_OBJECT

private slots:
    // Catches つぎ moving past a grade's last page, a grade that does not end on it, or one that
    // ends a page early.
    void aGradeStopsAndEndsOnItsLastPage_data()
    {
        QTest::addColumn<int>("pages");
        QTest::newRow("grade 1, 10 pages") << 10;
        QTest::newRow("grade 3, 16 pages") << 16;
        QTest::newRow("a grade of one page") << 1;
    }
    void aGradeStopsAndEndsOnItsLastPage()
    {
        QFETCH(int, pages);
        play::GradeRun run;
        run.choose(3, pages);
        QCOMPARE(run.pageInGrade(), 0);
        for (int k = 1; k < pages; ++k) {
            QVERIFY(!run.onLastPage());
            QVERIFY(run.next());
            QCOMPARE(run.pageInGrade(), k);
        }
        QVERIFY(run.onLastPage());
        QVERIFY(!run.next());
        QCOMPARE(run.pageInGrade(), pages - 1);

        run.restart();
        QCOMPARE(run.pageInGrade(), 0);
        QCOMPARE(run.onLastPage(), pages == 1);
    }

    // Catches a page move or a grade's end while the chooser is up, with no grade.
    void withoutAGradeNothingMoves()
    {
        play::GradeRun run;
        run.choose(2, 10);
        run.next();
        run.leave();
        QCOMPARE(run.grade(), 0);
        QCOMPARE(run.pageInGrade(), 0);
        QVERIFY(!run.next());
        QVERIFY(!run.onLastPage());
    }

    // Catches a damaged record that starts a page outside the 88, loses its readable half, or
    // times pages with no seconds.
    void theTestStartsFromWhatTheRecordHolds_data()
    {
        QTest::addColumn<std::optional<int>>("pagesPassed");
        QTest::addColumn<std::optional<int>>("secondsPerPage");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("level");
        const std::optional<int> none;
        QTest::newRow("a sound record") << std::optional(5) << std::optional(8) << 10 << 5 << 8;
        QTest::newRow("the last page") << std::optional(87) << std::optional(6) << 10 << 87 << 6;
        QTest::newRow("page beyond the last") << std::optional(120) << std::optional(6) << 8 << 87 << 6;
        QTest::newRow("negative page") << std::optional(-3) << std::optional(6) << 8 << 0 << 6;
        QTest::newRow("no page") << none << std::optional(6) << 8 << 0 << 6;
        QTest::newRow("level 0") << std::optional(12) << std::optional(0) << 8 << 12 << 8;
        QTest::newRow("negative level") << std::optional(12) << std::optional(-6) << 8 << 12 << 8;
        QTest::newRow("no level") << std::optional(12) << none << 8 << 12 << 8;
        QTest::newRow("no record, none shown") << none << none << 0 << 0 << 10;
    }
    void theTestStartsFromWhatTheRecordHolds()
    {
        QFETCH(std::optional<int>, pagesPassed);
        QFETCH(std::optional<int>, secondsPerPage);
        QFETCH(int, shown);
        QFETCH(int, page);
        QFETCH(int, level);
        play::TestRun run(88);
        run.start(pagesPassed, secondsPerPage, shown);
        QCOMPARE(run.pagesPassed(), page);
        QCOMPARE(run.secondsPerPage(), level);
        QCOMPARE(run.toSave(), (play::TestRun::Saved{page, level}));
    }

    // Catches the 88th page passed, a level cleared a page early, or a clear that saves another
    // page than the last.
    void theEightyEighthPageClearsTheLevel_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<int>("level");
        QTest::newRow("beginner") << 10 << int(play::TestRun::Level::Beginner);
        QTest::newRow("intermediate") << 8 << int(play::TestRun::Level::Intermediate);
        QTest::newRow("advanced") << 6 << int(play::TestRun::Level::Advanced);
        QTest::newRow("another time clears none") << 7 << int(play::TestRun::Level::None);
    }
    void theEightyEighthPageClearsTheLevel()
    {
        QFETCH(int, seconds);
        QFETCH(int, level);
        play::TestRun run(88);
        run.start(85, seconds, 10);
        QVERIFY(run.next());
        QVERIFY(!run.onLastPage());
        QVERIFY(run.next());
        QCOMPARE(run.pagesPassed(), 87);
        QVERIFY(run.onLastPage());
        QVERIFY(run.onLastPage());
        QVERIFY(!run.next());
        QCOMPARE(run.pagesPassed(), 87);
        QCOMPARE(int(run.level()), level);
        QCOMPARE(run.toSave(), (play::TestRun::Saved{87, seconds}));
    }
};

QTEST_GUILESS_MAIN(PagesTest)
#include "tst_playpages.moc"
