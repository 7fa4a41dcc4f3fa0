#include "play/TestRun.h"

#include <algorithm>

namespace play {

void TestRun::start(std::optional<int> tuusan, std::optional<int> seigenjikan, int shown)
{
    m_tuusan = tuusan ? std::clamp(*tuusan, 0, m_pages - 1) : 0;
    if (seigenjikan && *seigenjikan > 0)
        m_seigenjikan = *seigenjikan;
    else
        m_seigenjikan = shown > 0 ? shown : 10;
}

bool TestRun::next()
{
    if (onLastPage())
        return false;
    ++m_tuusan;
    return true;
}

TestRun::Level TestRun::levelOf(int seigenjikan)
{
    switch (seigenjikan) {
    case 10: return Level::Beginner;
    case 8: return Level::Intermediate;
    case 6: return Level::Advanced;
    default: return Level::None;
    }
}

} // namespace play
