#pragma once

#include <QtGlobal>

class QSize;

namespace ui {
struct Program;
}

// Makes every screen the program has known to the hand-over.
void registerScreens(ui::Program &program);

// Draws the largest pictures of the screens ahead, on worker threads, for screens of this size.
void prepareScreenPictures(const QSize &screen, qreal ratio);
