#pragma once

#include "play/TestRun.h"

#include <QString>

// The word a learner is shown on clearing the last page at a level, to quote as proof. The words
// are settings, not code: a school may give its own in the [passwords] section of
// kotonohamaru.ini in the user's or the system's configuration folder (keys beginner,
// intermediate, advanced); without one the program's own words are shown.
namespace levelpasswords {

struct LevelClear {
    QString text;
    QString title;
};

// Nothing for a time that is not one of the three levels.
bool forLevel(play::TestRun::Level level, LevelClear *out);

} // namespace levelpasswords
