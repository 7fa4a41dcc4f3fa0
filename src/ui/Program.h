#pragma once

#include "ui/MessageBoxes.h"
#include "ui/Navigator.h"
#include "ui/Pause.h"
#include "ui/ProgramState.h"
#include "ui/Sound.h"

namespace ui {

// Everything a screen needs from outside itself: the services behind their seams, the values
// that outlive a screen, and the hand-over to the next screen.
struct Program {
    Program(MessageBoxes &boxes, Sound &sound, Pause &pause)
        : boxes(boxes), sound(sound), pause(pause) {}

    MessageBoxes &boxes;
    Sound &sound;
    Pause &pause;
    ProgramState state;
    Navigator navigator;
};

} // namespace ui
