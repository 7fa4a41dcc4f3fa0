#pragma once

#include "kit/MessageBoxes.h"
#include "program/Navigator.h"
#include "kit/Pause.h"
#include "program/ProgramState.h"
#include "kit/Sound.h"

#include <QDate>
#include <functional>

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
    // The folder of the learner list and the learners' files, as start-up chose it. Every read and
    // write names it: the process's working folder is not the program's to rely on (a file dialog
    // or a test may move it, and the record window may show another folder).
    QString learnersFolder;
    // Today's date, for what counts days (the mistake log's dates, the にがて boxes); tests set it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };
};

} // namespace ui
