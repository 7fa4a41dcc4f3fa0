#pragma once

#include <QString>

namespace ui {
class MessageBoxes;
}

// The end of the program with learner files still being written (a にがて page's finds, a wrong pair
// of the test, waiting for another PC's lock on the school's server): the process stays until they
// are written, for at most `boundMs`, and after `noticeAfterMs` says so in a small window of its
// own, in the child's words, so that nobody takes it for a program that hangs. False when a write
// was still unmade at the bound: the child and the teacher are told before the program goes.
bool finishWrites(ui::MessageBoxes &boxes, const QString &folder, int boundMs, int noticeAfterMs = 300);

// Long enough for a write that had to wait the whole of another PC's lock wait.
constexpr int kClosingBoundMs = 20000;
