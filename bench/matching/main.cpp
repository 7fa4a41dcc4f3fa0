// Time from a click on the cover screen's left picture to the first painted matching screen, and
// from a card click to the card's repaint, beside the toolkit's floor measured the same way (a
// bare label from show() to its first paint). Runs in one process, so only the work after the click
// is timed, not the program's start.
//   bench_matching [iterations]     (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "PaintTiming.h"

#include "matching/MatchingScreen.h"

int main(int argc, char *argv[])
{
    const auto prepare = [](QWidget *opened) {
        auto *screen = qobject_cast<MatchingScreen *>(opened);
        screen->chooseGrade(1);
        QWidget *card = screen->findChild<QWidget *>(QStringLiteral("lbl(1)"));
        return bench::GameBench::Click{card, card, [screen] { screen->redoPage(); }};
    };
    return bench::runGameBench(argc, argv,
                               {QStringLiteral("imgmekuri"), "cover picture click to painted matching", "card click to its repaint", prepare});
}
