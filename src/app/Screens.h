#pragma once

#include <QtGlobal>

class QRect;

namespace ui {
struct Program;
}

// Makes every screen the program has known to the hand-over.
void registerScreens(ui::Program &program);

// Gets the game screens ready while the cover screen is on show, for screens covering `area`: the
// two practice games are built once out of sight and drawn into an image, so that their first
// real opening finds every picture, font size, style image and code path it needs already drawn
// or loaded. Leaves the program's state as it was.
void prepareScreens(ui::Program &program, const QRect &area);
