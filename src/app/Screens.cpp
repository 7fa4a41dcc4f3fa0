#include "app/Screens.h"

#include "screens/cover/CoverScreen.h"
#include "screens/cardflip/CardFlipScreen.h"
#include "screens/learners/LearnerSelection.h"
#include "screens/matching/MatchingScreen.h"
#include "screens/nigate/NigateScreen.h"
#include "screens/records/RecordWindow.h"
#include "screens/test/TestScreen.h"
#include "program/Program.h"
#include "kit/FirstFrame.h"

#include <QDir>
#include <QImage>
#include <QScreen>

namespace {

// The game screens cover the whole display they open on.
template <typename GameScreen>
QWidget *openGame(ui::Program &program)
{
    auto *screen = new GameScreen(program);
    ui::holdUntilDrawn(screen);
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
        ui::holdUntilDrawn(screen);
        screen->open();
        return screen;
    });
    program.navigator.registerScreen(ui::ScreenId::Matching, [&program] { return openGame<MatchingScreen>(program); });
    program.navigator.registerScreen(ui::ScreenId::CardFlip, [&program] { return openGame<CardFlipScreen>(program); });
    program.navigator.registerScreen(ui::ScreenId::Learners, [&program] {
        auto *screen = new LearnerSelection(program);
        ui::holdUntilDrawn(screen);
        // Opened over the screen it replaces, so a desktop that places windows itself (Wayland)
        // centres it there as a dialog of the program instead of anywhere.
        screen->open(program.navigator.current());
        return screen;
    });
    // The teacher's record, over learner selection until it is closed.
    program.navigator.registerScreen(ui::ScreenId::Records, [&program] {
        auto *window = new records::RecordWindow(program.learnersFolder, program.boxes, program.navigator.current());
        ui::holdUntilDrawn(window);
        window->setWindowModality(Qt::WindowModal);
        window->show();
        return window;
    });
    program.navigator.registerScreen(ui::ScreenId::Nigate, [&program] { return openGame<NigateScreen>(program); });
    program.navigator.registerScreen(ui::ScreenId::Test, [&program] {
        auto *screen = new TestScreen(program);
        ui::holdUntilDrawn(screen);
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
    // Drawn a band at a time: every control still paints (so its pictures and glyphs are ready),
    // while the scratch image is a quarter of the screen's instead of a whole screen's worth of
    // memory on top of what the program keeps.
    constexpr int kBands = 4;
    const int bandHeight = (area.height() + kBands - 1) / kBands;
    QImage band(area.width(), bandHeight, QImage::Format_RGB32);
    const auto drawAll = [&](QWidget &screen) {
        for (int top = 0; top < area.height(); top += bandHeight)
            screen.render(&band, QPoint(), QRegion(0, top, area.width(), bandHeight));
    };
    {
        MatchingScreen matching(program);
        matching.open(area);
        drawAll(matching);
    }
    {
        CardFlipScreen cardFlip(program);
        cardFlip.open(area);
        drawAll(cardFlip);
    }
    program.state = before;
}
