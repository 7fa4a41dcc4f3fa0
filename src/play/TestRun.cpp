#include "play/TestRun.h"

#include <algorithm>

namespace play {

void TestRun::start(std::optional<int> pagesPassed, std::optional<int> secondsPerPage, int shown)
{
    m_pagesPassed = pagesPassed ? std::clamp(*pagesPassed, 0, m_pages - 1) : 0;
    if (secondsPerPage && *secondsPerPage > 0)
        m_secondsPerPage = *secondsPerPage;
    else
        m_secondsPerPage = shown > 0 ? shown : 10;
}

bool TestRun::next()
{
    if (onLastPage())
        return false;
    ++m_pagesPassed;
    return true;
}

TestRun::Level TestRun::levelOf(int secondsPerPage)
{
    switch (secondsPerPage) {
    case 10: return Level::Beginner;
    case 8: return Level::Intermediate;
    case 6: return Level::Advanced;
    default: return Level::None;
    }
}

} // namespace play
