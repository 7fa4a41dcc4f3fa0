/*
 * Sets up the test from record numbers and steps its pages. start clamps the page, and next stops
 * at the last.
 */
#include "play/TestRun.h"

#include <algorithm>

namespace play {

void TestRun::start(std::optional<int> pagesPassed, std::optional<int> secondsPerPage, int shown)
{
    // With 88 pages, a saved 120 becomes 87 and -3 becomes 0.
    m_pagesPassed = pagesPassed ? std::clamp(*pagesPassed, 0, m_pages - 1) : 0;
    if (secondsPerPage && *secondsPerPage > 0)
        m_secondsPerPage = *secondsPerPage;
    else
        m_secondsPerPage = shown > 0 ? shown : secondsOf(Level::Beginner);
}

bool TestRun::next()
{
    if (onLastPage())
        return false;
    ++m_pagesPassed;
    return true;
}

} // namespace play
