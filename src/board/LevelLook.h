#pragma once

#include "play/Levels.h"

#include <QColor>

namespace ui {

// Each level in the colour of its button on learner selection, wherever a level is shown; grey for
// a time that is no level.
QColor levelColor(play::Level level);

} // namespace ui
