#pragma once

#include <functional>

class QObject;

namespace ui {

class Pause
{
public:
    virtual ~Pause() = default;
    // Lets every other event run for `ms` of elapsed time. Returns false when `guard` was destroyed
    // meanwhile (its screen closed, or the program ended): the caller must then touch nothing.
    virtual bool wait(int ms, QObject *guard) = 0;
};

// A nested event loop ended by a timer: uses no processor time while it waits.
class EventLoopPause : public Pause
{
public:
    // `ending` tells when the program has been asked to end, which also ends the wait.
    explicit EventLoopPause(std::function<bool()> ending = {}) : m_ending(std::move(ending)) {}
    bool wait(int ms, QObject *guard) override;

private:
    std::function<bool()> m_ending;
};

} // namespace ui
