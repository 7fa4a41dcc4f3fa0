#pragma once

#include "play/Levels.h"

#include <optional>

namespace play {

// The test: every page of the bank in order (pagesPassed, from 0), each timed by the learner's level,
// from the page kept in the learner's record; clearing the last page clears the level.
class TestRun
{
public:
    using Level = play::Level;

    struct Saved {
        int pagesPassed;
        int secondsPerPage;
        bool operator==(const Saved &) const = default;
    };

    explicit TestRun(int pages = kBankPages) : m_pages(pages) {}

    // Starts from what could be read of a record, each number on its own, so that one damaged
    // number does not cost the other: a page outside the sequence becomes the nearest one, none
    // the first; a level that cannot time a page becomes `shown`, the one learner selection
    // showed (10 seconds when it showed none).
    void start(std::optional<int> pagesPassed, std::optional<int> secondsPerPage, int shown);

    // False, and nothing moves, on the last page.
    bool next();
    // A page cleared now clears the level.
    bool onLastPage() const { return m_pagesPassed >= m_pages - 1; }
    Level level() const { return play::levelOf(m_secondsPerPage); }

    int pagesPassed() const { return m_pagesPassed; }
    int secondsPerPage() const { return m_secondsPerPage; }
    // What the record keeps, at おわり or at the level's clear: the page on show and the level.
    Saved toSave() const { return {m_pagesPassed, m_secondsPerPage}; }

private:
    int m_pages;
    int m_pagesPassed = 0;
    int m_secondsPerPage = secondsOf(Level::Beginner);
};

} // namespace play
