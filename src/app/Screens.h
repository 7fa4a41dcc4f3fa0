#pragma once

#include <QtGlobal>

class QRect;

namespace ui {
struct Program;
}

// Makes every screen the program has known to the hand-over.
void registerScreens(ui::Program &program);

// Gets the game screens ready while the cover screen is on show, for screens covering `area`:
// their largest pictures are drawn on worker threads, and the two practice games are built once
// out of sight and drawn into an image, so that their first real opening finds every font size,
// style image and code path it needs already loaded. Leaves the program's state as it was.
void prepareScreens(ui::Program &program, const QRect &area, qreal ratio);
