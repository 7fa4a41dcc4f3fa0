// Getting the game screens ready behind the cover screen must leave no trace a child could meet:
// no window, no screen handed over to, and the program's lasting values as they were.
#include "Fakes.h"
#include "app/Screens.h"
#include "ui/Program.h"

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
        // named, colour cycles and blink phases under way, a card-flip try remembered.
        state.seigenjikan = 15;
        state.namae = QStringLiteral(u"はなこ");
        state.matchingIro = 4;
        state.cardFlipIro = 2;
        state.cardFlipHitotume = 7;
        state.testIro = 9;
        state.matchingTugiPhase = 1;
        const ui::ProgramState before = state;
        const int windowsBefore = QApplication::topLevelWidgets().size();

        prepareScreens(fake.program, QRect(0, 0, 800, 600));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(state.seigenjikan, before.seigenjikan);
        QCOMPARE(state.namae, before.namae);
        QCOMPARE(state.matchingIro, before.matchingIro);
        QCOMPARE(state.cardFlipIro, before.cardFlipIro);
        QCOMPARE(state.cardFlipHitotume, before.cardFlipHitotume);
        QCOMPARE(state.cardFlipMati, before.cardFlipMati);
        QCOMPARE(state.testIro, before.testIro);
        QCOMPARE(state.matchingTugiPhase, before.matchingTugiPhase);
        QVERIFY(!fake.program.navigator.current());
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
        // Nothing was written either: no learner file appears in the folder.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_MAIN(ScreensTest)
#include "tst_screens.moc"
