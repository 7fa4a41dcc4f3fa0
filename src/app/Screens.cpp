#include "app/Screens.h"

#include "app/CoverScreen.h"
#include "cardflip/CardFlipScreen.h"
#include "learners/LearnerSelection.h"
#include "matching/MatchingScreen.h"
#include "test/TestScreen.h"
#include "ui/Fonts.h"
#include "ui/Program.h"

#include <QDir>
#include <QFontMetrics>
#include <QScreen>

namespace {

// The game screens cover the whole display they open on.
template <typename GameScreen>
QWidget *openGame(ui::Program &program)
{
    auto *screen = new GameScreen(program);
    screen->open(screen->screen()->geometry());
    // Without a window manager full screen alone leaves a small window: the geometry comes first.
    screen->showFullScreen();
    return screen;
}

} // namespace

void registerScreens(ui::Program &program)
{
    program.navigator.registerScreen(ui::ScreenId::Cover, [&program] {
        auto *screen = new CoverScreen(program);
        screen->open();
        return screen;
    });
    program.navigator.registerScreen(ui::ScreenId::Matching, [&program] { return openGame<MatchingScreen>(program); });
    program.navigator.registerScreen(ui::ScreenId::CardFlip, [&program] { return openGame<CardFlipScreen>(program); });
    // Start-up has just made the program's folder current; learner selection returns to it.
    program.navigator.registerScreen(ui::ScreenId::Learners, [&program, folder = QDir::currentPath()] {
        auto *screen = new LearnerSelection(program, folder);
        screen->open();
        return screen;
    });
    program.navigator.registerScreen(ui::ScreenId::Test, [&program] {
        auto *screen = new TestScreen(program);
        screen->open(screen->screen()->geometry());
        screen->showFullScreen();
        return screen;
    });
}

void prepareScreenPictures(const QSize &screen, qreal ratio)
{
    MatchingScreen::preparePictures(screen, ratio);
    CardFlipScreen::preparePictures(screen, ratio);
    // The cover screen uses only the Gothic face: open the game screens' other faces now, while
    // the child looks at the cover, rather than at the first game's first frame.
    const QString sample = QStringLiteral(u"漢字かんじカード");
    for (const QFont &f : {ui::font(ui::kMincho, 40, true), ui::font(ui::kMincho, 40), ui::font(ui::kGothic, 40, true)})
        QFontMetrics(f).boundingRect(sample);
}
