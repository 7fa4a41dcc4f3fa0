// Time from a click on the cover screen's right picture to the first painted card-flip screen, and
// from a click on a card's cover to the repaint of its face, beside the toolkit's floor measured
// the same way. Runs in one process, so only the work after the click is timed.
//   bench_cardflip [iterations]     (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "PaintTiming.h"

#include "cardflip/CardFlipScreen.h"

int main(int argc, char *argv[])
{
    // The first card of a try turns without a pause, and やりなおす lays it face down again.
    const auto prepare = [](QWidget *opened) {
        auto *game = qobject_cast<CardFlipScreen *>(opened);
        game->chooseGrade(1);
        return bench::GameBench::Click{game->findChild<QWidget *>(QStringLiteral("lblb(1)")),
                                       game->findChild<QWidget *>(QStringLiteral("lbl(1)")),
                                       [game] { game->redoPage(); }};
    };
    return bench::runGameBench(argc, argv,
                               {QStringLiteral("imgawase"), "cover picture click to painted card flip", "cover click to its card's repaint", prepare});
}
