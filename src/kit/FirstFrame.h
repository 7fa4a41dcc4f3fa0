#pragma once

#include <functional>

class QWidget;

namespace ui {

// Under a compositing X11 desktop (GNOME through XWayland, weston's XWayland) a window is on screen
// from the moment it is mapped, and shows black until the program's first frame reaches it: a
// child saw a black screen between two screens, and boxes that began black. Called before the
// window's first show, this keeps it transparent until its first frame has gone out. Elsewhere
// (bare X, native Wayland, Windows) a window appears with its first frame anyway: nothing changes.
void holdUntilDrawn(QWidget *window);

// Runs `then` once the window's first frame has gone out to the display after it is shown (and
// made visible, when held); at the latest after half a second, so a frame that never comes holds
// nothing back, and also when the window goes first.
void whenDrawn(QWidget *window, std::function<void()> then);

// True while the window is held back by holdUntilDrawn.
bool heldUntilDrawn(const QWidget *window);

} // namespace ui
