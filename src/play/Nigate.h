#pragma once

#include "play/Cards.h"
#include "play/Shuffle.h"

#include <array>
#include <compare>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// にがて: the pairs a learner keeps getting wrong come back for practice, soon at first and then
// less and less often (spaced review in three boxes), until three clean finds on three different
// days show they have stuck. Plain rules: the days are numbers, the pairs are places in the bank,
// and what the files hold comes in as a list of events.
namespace play::nigate {

// A pair of the bank: the page's place in the test's sequence (0 to 87) and the pair's place on
// that page in the bank's order (0 to 5).
struct PairId {
    int page = 0;
    int pair = 0;
    int key() const { return page * kPairs + pair; }
    auto operator<=>(const PairId &) const = default;
};

// A calendar day as a running number (the Julian day), so that "the next day" is day + 1.
using Day = long long;

// A pair found in box 2 moves on from this many days after it got there, in box 3 from this many.
inline constexpr Day kDaysInBox2 = 1;
inline constexpr Day kDaysInBox3 = 3;

// What the files tell, one step at a time.
struct Event {
    enum class Kind {
        Miss,      // a wrong pair involving the pair, in the test or in にがて practice
        CleanFind, // found in にがて practice without a wrong try involving it on that page
    };
    // Where it was written: the test's mistake log, or the にがて file.
    enum class Source { Test, Practice };
    Day day = 0;
    PairId pair;
    Kind kind = Kind::Miss;
    Source source = Source::Practice;
    bool operator==(const Event &) const = default;
};

// Where one pair stands.
struct PairState {
    int box = 0;    // 1 to 3 while it is to be learnt; 0 once learnt
    Day since = 0;  // the day it got into that box
    int misses = 0; // every wrong pair involving it, in the test and in practice
    bool operator==(const PairState &) const = default;
};

// Every pair that has ever been にがて, and the box it is in.
class Boxes
{
public:
    // Into box 1, whatever box it was in, learnt or never にがて.
    void miss(PairId pair, Day day);
    // A clean find: box 1 → 2, 2 → 3, 3 → learnt, but only when the pair is due that day. A pair
    // that is not due (found again on the day it moved, a learnt pair, one that was never にがて,
    // a filler) stays where it is. True when it moved.
    bool found(PairId pair, Day day);
    void apply(const Event &event);

    // Box 1 always; box 2 from the next day after it got there; box 3 from three days after.
    bool due(PairId pair, Day today) const;
    // 0 for a pair that is not in a box.
    int box(PairId pair) const;
    std::optional<PairState> state(PairId pair) const;

    // The due pairs, most missed first; equal counts in the bank's order.
    std::vector<PairId> dueInOrder(Day today) const;
    int dueCount(Day today) const;
    // The first day any pair in a box is due (today or earlier for box 1); nothing when no pair is
    // in a box.
    std::optional<Day> nextDue() const;
    // Pairs in a box, and pairs once にがて that have left the last box.
    int toLearn() const;
    int learnt() const;
    bool inABox(PairId pair) const { return box(pair) != 0; }

private:
    std::map<PairId, PairState> m_pairs;
};

// The events in the order of their days; within one day those of the test's log come first. The
// two files hold dates but no times, so a day's test and practice cannot be put in their true
// order: this way a pair missed in the test and then found in practice on the same day moves on,
// and a child is never held on a pair it has just found. Within each file the order is kept.
Boxes replay(std::vector<Event> events);

// What a pair shows on its two cards.
struct Face {
    std::u16string kanji;
    std::u16string reading;
};
using FaceOf = std::function<Face(PairId)>;

// A reading as it is compared with another: katakana read as hiragana, the okurigana mark
// (「－」, written once as 「ー」 in the bank) left out, so こう, コウ and こ－う are alike.
std::u16string readingKey(std::u16string_view reading);
// Two pairs that cannot lie on one page: the same kanji, or readings alike.
bool clash(const Face &a, const Face &b);

// One にがて page: pair p of the page on cards p and p + 6.
struct Page {
    std::array<PairId, kPairs> pairs{};
    std::array<bool, kPairs> filler{}; // filled in, not due: changes no box
    int dueAfter = 0;                  // due pairs that are not on this page
    bool operator==(const Page &) const = default;
};

// The next page for `today`, or nothing when no pair is due. The due pairs with the most misses
// come first; one that clashes with a pair already taken waits for a later page. Fewer than six
// are made up with pairs of the pages the learner has reached in the test (0 to `pagesReached`),
// at random, never one in a box; only if those run out does it take from the bank's first pages
// on. `pageCount` is the bank's number of pages, of six pairs each.
std::optional<Page> choosePage(const Boxes &boxes, Day today, int pagesReached, int pageCount, const FaceOf &faceOf,
                               const shuffle::Random &random);

} // namespace play::nigate
