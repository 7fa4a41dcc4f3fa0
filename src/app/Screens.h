#pragma once

namespace ui {
struct Program;
}

// Makes every screen the program has known to the hand-over.
void registerScreens(ui::Program &program);
