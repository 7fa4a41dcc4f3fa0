// Time from a click on the cover screen's right picture to the first painted card-flip screen, and
// from a click on a card's cover to the repaint of its face, beside the toolkit's floor measured
// the same way. Runs in one process, so only the work after the click is timed.
//   bench_cardflip [iterations]     (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "PaintTiming.h"

#include "app/Screens.h"
#include "cardflip/CardFlipScreen.h"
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

    const Opening opening = measureOpening(program, watch, QStringLiteral("imgawase"), iterations);

    // The first card of a try: turned without a pause, and やりなおす lays it face down again.
    auto *game = qobject_cast<CardFlipScreen *>(program.navigator.current());
    game->chooseGrade(1);
    settle();
    QWidget *cover = game->findChild<QWidget *>(QStringLiteral("lblb(1)"));
    QWidget *face = game->findChild<QWidget *>(QStringLiteral("lbl(1)"));
    const std::vector<double> turnMs =
        measureClickToPaint(watch, [game] { game->redoPage(); }, cover, face, iterations);

    const Figures floor = summarise(floorMs.label);
    std::printf("platform %s, screen %dx%d, %d iterations each\n", qPrintable(QGuiApplication::platformName()),
                game->width(), game->height(), iterations);
    report("floor: bare label, show to first paint", floor, floor.median);
    report("blank full-screen window, show to paint", summarise(floorMs.blank), floor.median);
    report("cover picture click to painted card flip", summarise(opening.painted), floor.median);
    report("  of which making and laying out", summarise(opening.built), floor.median);
    report("cover click to its card's repaint", summarise(turnMs), floor.median);
    return 0;
}
