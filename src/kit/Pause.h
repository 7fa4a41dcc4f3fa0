#pragma once

#include <functional>

class QObject;

namespace ui {

class MessageBoxes;

// The one-second wait after a wrong pair. It is a timer, not a wait: the handler that starts it
// returns at once, and the screen keeps its "pausing" state until `then` runs.
class Pause
{
public:
    virtual ~Pause() = default;
    // Runs `then` once `ms` have passed, unless `context` has gone by then.
    virtual void after(int ms, QObject *context, std::function<void()> then) = 0;
};

class TimerPause : public Pause
{
public:
    // A pause whose time is up while a box is open ends after the box is answered, and after what
    // the answer does: the child still sees the box, and the cards stay as they were under it.
    explicit TimerPause(MessageBoxes &boxes) : m_boxes(boxes) {}
    void after(int ms, QObject *context, std::function<void()> then) override;

private:
    MessageBoxes &m_boxes;
};

} // namespace ui
