// Time from a click on the cover screen's left picture to the first painted matching screen, and
// from a card click to the card's repaint, beside the toolkit's floor measured the same way (a
// bare label from show() to its first paint). Runs in one process, so only the work after the click
// is timed, not the program's start.
//   bench_matching [iterations]     (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "PaintTiming.h"

#include "app/Screens.h"
#include "matching/MatchingScreen.h"
#include "ui/Program.h"

#include <QApplication>
#include <QTest>

using namespace benchkit;

int main(int argc, char *argv[])
{
    chooseOffscreen();
    QApplication app(argc, argv);
    const int iterations = setUp(argc, argv);

    PaintWatch watch;
    app.installEventFilter(&watch);
    ScreenTimings t;
    t.floor = floorFigures(watch, iterations);
    t.blank = blankWindowFigures(watch, iterations);

    ui::QtMessageBoxes boxes;
    SilentSound sound;
    ui::EventLoopPause pause;
    ui::Program program(boxes, sound, pause);
    registerScreens(program);

    QWidget *picture = nullptr;
    const auto coverShown = [&] {
        QWidget *cover = program.navigator.show(ui::ScreenId::Cover);
        settle();
        picture = cover->findChild<QWidget *>(QStringLiteral("imgmekuri"));
    };
    t.open = timeToPaint(watch, iterations, coverShown, [&] {
        QTest::mouseClick(picture, Qt::LeftButton);
        return program.navigator.current();
    }, true, &t.build);
    settle();

    auto *screen = qobject_cast<MatchingScreen *>(program.navigator.current());
    screen->chooseGrade(1);
    settle();
    t.card = cardClickTimes(watch, iterations, screen, [screen] { screen->redoPage(); });
    printTimings("cover picture click to painted matching", screen, iterations, t);
    return 0;
}
