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
#include <cstdio>

using namespace benchkit;

int main(int argc, char *argv[])
{
    chooseOffscreen();
    QApplication app(argc, argv);
    const int iterations = setUp(argc, argv);

    PaintWatch watch;
    app.installEventFilter(&watch);
    const Figures floor = floorFigures(watch, iterations);
    const Figures blank = blankWindowFigures(watch, iterations);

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
    std::vector<double> buildMs;
    const std::vector<double> openMs = timeToPaint(watch, iterations, coverShown, [&] {
        QTest::mouseClick(picture, Qt::LeftButton);
        return program.navigator.current();
    }, true, &buildMs);
    settle();

    auto *screen = qobject_cast<MatchingScreen *>(program.navigator.current());
    screen->chooseGrade(1);
    settle();
    QWidget *card = screen->findChild<QWidget *>(QStringLiteral("lbl(1)"));
    const std::vector<double> cardMs = timeToPaint(watch, iterations, [&] {
        screen->redoPage();
        settle();
    }, [&] {
        QTest::mouseClick(card, Qt::LeftButton);
        return card;
    }, false);

    std::printf("platform %s, screen %dx%d, %d iterations each\n", qPrintable(QGuiApplication::platformName()),
                screen->width(), screen->height(), iterations);
    report("floor: bare label, show to first paint", floor, floor.median);
    report("blank full-screen window, show to paint", blank, floor.median);
    report("cover picture click to painted matching", summarise(openMs), floor.median);
    report("  of which making and laying out", summarise(buildMs), floor.median);
    report("card click to its repaint", summarise(cardMs), floor.median);
    return 0;
}
