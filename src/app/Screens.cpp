#include "app/Screens.h"

#include "app/CoverScreen.h"
#include "cardflip/CardFlipScreen.h"
#include "learners/LearnerSelection.h"
#include "matching/MatchingScreen.h"
#include "testmode/TestScreen.h"
#include "ui/Program.h"

#include <QDir>
#include <QImage>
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

void prepareScreens(ui::Program &program, const QRect &area)
{
    // Opening a screen sets the time limit; nothing else that outlives a screen is touched
    // before a page is played.
    const ui::ProgramState before = program.state;
    QImage image(area.size(), QImage::Format_RGB32);
    {
        MatchingScreen matching(program);
        matching.open(area);
        matching.render(&image);
    }
    {
        CardFlipScreen cardFlip(program);
        cardFlip.open(area);
        cardFlip.render(&image);
    }
    program.state = before;
}
