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
#include <cstdio>

using namespace bench;

int main(int argc, char *argv[])
{
    choosePlatform();
    QApplication app(argc, argv);
    useProgramFonts();
    const int iterations = argc > 1 ? std::max(2, std::atoi(argv[1])) : 30;

    PaintWatch watch;
    app.installEventFilter(&watch);
    const Floor floorMs = measureFloor(watch, iterations);

    ui::QtMessageBoxes boxes;
    SilentSound sound;
    ui::EventLoopPause pause;
    ui::Program program(boxes, sound, pause);
    registerScreens(program);

    const Opening opening = measureOpening(program, watch, QStringLiteral("imgmekuri"), iterations);

    auto *screen = qobject_cast<MatchingScreen *>(program.navigator.current());
    screen->chooseGrade(1);
    settle();
    QWidget *card = screen->findChild<QWidget *>(QStringLiteral("lbl(1)"));
    const std::vector<double> cardMs =
        measureClickToPaint(watch, [screen] { screen->redoPage(); }, card, card, iterations);

    const Figures floor = summarise(floorMs.label);
    std::printf("platform %s, screen %dx%d, %d iterations each\n", qPrintable(QGuiApplication::platformName()),
                screen->width(), screen->height(), iterations);
    report("floor: bare label, show to first paint", floor, floor.median);
    report("blank full-screen window, show to paint", summarise(floorMs.blank), floor.median);
    report("cover picture click to painted matching", summarise(opening.painted), floor.median);
    report("  of which making and laying out", summarise(opening.built), floor.median);
    report("card click to its repaint", summarise(cardMs), floor.median);
    return 0;
}
