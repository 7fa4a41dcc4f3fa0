#include "board/LevelLook.h"

namespace ui {

// Maps each level to its button colour; Level::None, and any value the switch does not name, gets
// grey.
QColor levelColor(play::Level level)
{
    switch (level) {
    case play::Level::Beginner: return QColor(255, 0, 255);
    case play::Level::Intermediate: return QColor(0, 192, 0);
    case play::Level::Advanced: return QColor(255, 0, 0);
    case play::Level::None: break;
    }
    return QColor(128, 128, 128);
}

} // namespace ui
