#pragma once

#include <array>

namespace play {

// The pages of the bank, which the test goes through in order.
inline constexpr int kBankPages = 88;

enum class Level { None, Beginner, Intermediate, Advanced };

struct LevelTime {
    Level level;
    int secondsPerPage;
    const char16_t *name;
};

// The test's three levels, the easiest first: the seconds each gives a page and what a teacher
// calls it. A record may hold any other time; that time is then no level.
inline constexpr std::array<LevelTime, 3> kLevels{{
    {Level::Beginner, 10, u"初級"},
    {Level::Intermediate, 8, u"中級"},
    {Level::Advanced, 6, u"上級"},
}};

constexpr Level levelOf(int secondsPerPage)
{
    for (const LevelTime &l : kLevels) {
        if (l.secondsPerPage == secondsPerPage)
            return l.level;
    }
    return Level::None;
}

constexpr int secondsOf(Level level)
{
    for (const LevelTime &l : kLevels) {
        if (l.level == level)
            return l.secondsPerPage;
    }
    return 0;
}

// The level's place in kLevels, -1 for none.
constexpr int levelIndex(Level level)
{
    for (int i = 0; i < int(kLevels.size()); ++i) {
        if (kLevels[i].level == level)
            return i;
    }
    return -1;
}

} // namespace play
