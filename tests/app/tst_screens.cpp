// Getting the game screens ready behind the cover screen must leave no trace a child could meet:
// no window, no screen handed over to, and the program's lasting values as they were. And every
// screen opens with its layout whole.
#include "Fakes.h"
#include "app/Screens.h"
#include "screens/cardflip/CardFlipScreen.h"
#include "screens/matching/MatchingScreen.h"
#include "screens/nigate/NigateScreen.h"
#include "screens/test/TestScreen.h"
#include "program/Program.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

class ScreensTest : public QObject
{
    Q_OBJECT
private slots:
    void preparingTheScreensChangesNothingTheChildCouldMeet()
    {
        QTemporaryDir dir;
        QVERIFY(QDir::setCurrent(dir.path()));
        FakeProgram fake;
        ui::ProgramState &state = fake.program.state;
        // As the cover screen might hold them after some play: a 15-second limit chosen, a learner
        // named, colour cycles and blink phases under way.
        state.secondsPerPage = 15;
        state.learnerName = QStringLiteral(u"はなこ");
        state.matchingCoverColor = 4;
        state.cardFlipCoverColor = 2;
        state.testCoverColor = 9;
        state.matchingNextPhase = 1;
        const ui::ProgramState before = state;
        const int windowsBefore = QApplication::topLevelWidgets().size();

        prepareScreens(fake.program, QRect(0, 0, 800, 600));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(state.secondsPerPage, before.secondsPerPage);
        QCOMPARE(state.learnerName, before.learnerName);
        QCOMPARE(state.matchingCoverColor, before.matchingCoverColor);
        QCOMPARE(state.cardFlipCoverColor, before.cardFlipCoverColor);
        QCOMPARE(state.testCoverColor, before.testCoverColor);
        QCOMPARE(state.matchingNextPhase, before.matchingNextPhase);
        QVERIFY(!fake.program.navigator.current());
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
        // Nothing was written either: no learner file appears in the folder.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    // Catches a layout row renamed or dropped in any screen's table: the opening stops the whole
    // run, naming the screen and the control, as it would stop the program for a child.
    void everyScreenOpensThroughTheHandOver()
    {
        QTemporaryDir dir;
        QVERIFY(QDir::setCurrent(dir.path()));
        FakeProgram fake;
        fake.program.state.learnerName = QStringLiteral(u"はなこ");
        registerScreens(fake.program);
        for (ui::ScreenId id : {ui::ScreenId::Cover, ui::ScreenId::Matching, ui::ScreenId::Cover,
                                ui::ScreenId::CardFlip, ui::ScreenId::Learners, ui::ScreenId::Test,
                                ui::ScreenId::Nigate}) {
            QWidget *screen = fake.program.navigator.show(id);
            QVERIFY(screen);
            QCOMPARE(fake.program.navigator.current(), screen);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        delete fake.program.navigator.current();
    }

    // The game screens' tables at sizes of school and home displays, the grid unit rounded or cut.
    void gameScreensLayOutWholeAtEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("640x480") << QSize(640, 480);
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1050") << QSize(1920, 1050);
    }
    void gameScreensLayOutWholeAtEverySize()
    {
        QFETCH(QSize, size);
        QTemporaryDir dir;
        QVERIFY(QDir::setCurrent(dir.path()));
        FakeProgram fake;
        const QRect area(QPoint(0, 0), size);
        MatchingScreen(fake.program).open(area);
        CardFlipScreen(fake.program).open(area);
        TestScreen(fake.program).open(area);
        NigateScreen(fake.program).open(area);
    }
};

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
