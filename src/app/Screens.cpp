#include "app/Screens.h"

#include "app/CoverScreen.h"
#include "ui/Program.h"

void registerScreens(ui::Program &program)
{
    program.navigator.registerScreen(ui::ScreenId::Cover, [&program] {
        auto *screen = new CoverScreen(program);
        screen->open();
        return screen;
    });
}
