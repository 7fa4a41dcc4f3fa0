/*
 * Keeps the にがて boxes in a map keyed by PairId, so every walk over it goes in bank order. Events,
 * replayed or applied one by one, move pairs through boxes 1 to 3 and on to learnt. choosePage
 * takes the due pairs, most missed first, skips any that clash, and fills the remaining places
 * with pairs that are not due.
 */
#include "play/Nigate.h"

#include <algorithm>
#include <cmath>

namespace play::nigate {

namespace {

// Whole part of count * r, kept inside 0..count - 1 even if a source strays onto 1.0.
std::size_t pick(std::size_t count, double r)
{
    const double j = std::trunc(static_cast<double>(count) * r);
    if (j < 0)
        return 0;
    return j >= static_cast<double>(count) ? count - 1 : static_cast<std::size_t>(j);
}

} // namespace

// ---- The boxes ----

void Boxes::miss(PairId pair, Day day)
{
    // operator[] adds a pair never seen with zero misses, so its first miss counts as 1.
    PairState &s = m_pairs[pair];
    s.box = 1;
    s.since = day;
    ++s.misses;
}

bool Boxes::found(PairId pair, Day day)
{
    // A pair that is not due, including one never in the map, is left as it was.
    if (!due(pair, day))
        return false;
    PairState &s = m_pairs[pair];
    // Box 3 leads to 0, learnt: a pair missed on day 10 and found cleanly on days 10, 11 and 14
    // goes 1, 2, 3, 0.
    s.box = s.box == 3 ? 0 : s.box + 1;
    s.since = day;
    return true;
}

void Boxes::apply(const Event &event)
{
    if (event.kind == Event::Kind::Miss)
        miss(event.pair, event.day);
    else
        found(event.pair, event.day);
}

std::optional<Day> Boxes::nextDue() const
{
    std::optional<Day> first;
    for (const auto &[pair, state] : m_pairs) {
        Day day = state.since;
        // Box 1 is due from its own day; learnt pairs in box 0 have no next day and are skipped.
        if (state.box == 2)
            day += kDaysInBox2;
        else if (state.box == 3)
            day += kDaysInBox3;
        else if (state.box != 1)
            continue;
        if (!first || day < *first)
            first = day;
    }
    return first;
}

bool Boxes::due(PairId pair, Day today) const
{
    const auto it = m_pairs.find(pair);
    if (it == m_pairs.end())
        return false;
    switch (it->second.box) {
    case 1: return true;
    // With since = 20, a box 2 pair is due from day 21 and a box 3 pair from day 23.
    case 2: return today >= it->second.since + kDaysInBox2;
    case 3: return today >= it->second.since + kDaysInBox3;
    default: return false;
    }
}

int Boxes::box(PairId pair) const
{
    const auto it = m_pairs.find(pair);
    return it == m_pairs.end() ? 0 : it->second.box;
}

std::optional<PairState> Boxes::state(PairId pair) const
{
    const auto it = m_pairs.find(pair);
    if (it == m_pairs.end())
        return std::nullopt;
    return it->second;
}

std::vector<PairId> Boxes::dueInOrder(Day today) const
{
    std::vector<std::pair<int, PairId>> due; // misses, pair
    for (const auto &[pair, s] : m_pairs) {
        if (this->due(pair, today))
            due.emplace_back(s.misses, pair);
    }
    // The map is in the bank's order already; a stable sort keeps it among equal counts.
    std::stable_sort(due.begin(), due.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    std::vector<PairId> pairs;
    pairs.reserve(due.size());
    for (const auto &d : due)
        pairs.push_back(d.second);
    return pairs;
}

int Boxes::dueCount(Day today) const
{
    int n = 0;
    for (const auto &entry : m_pairs)
        n += due(entry.first, today) ? 1 : 0;
    return n;
}

int Boxes::toLearn() const
{
    // Entries come only from miss, so those not at box 0 are still to learn and the rest are
    // learnt.
    return int(std::count_if(m_pairs.begin(), m_pairs.end(), [](const auto &e) { return e.second.box != 0; }));
}

int Boxes::learnt() const
{
    return int(m_pairs.size()) - toLearn();
}

Boxes replay(std::vector<Event> events)
{
    std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) {
        if (a.day != b.day)
            return a.day < b.day;
        // Only test-before-practice counts as less within a day; other same-day pairs are equal
        // and keep their given order.
        return a.source == Event::Source::Test && b.source == Event::Source::Practice;
    });
    Boxes boxes;
    for (const Event &e : events)
        boxes.apply(e);
    return boxes;
}

// ---- A page ----

std::u16string readingKey(std::u16string_view reading)
{
    std::u16string key;
    key.reserve(reading.size());
    for (char16_t c : reading) {
        // Both okurigana marks and the ASCII hyphen are dropped before comparing.
        if (c == u'－' || c == u'ー' || c == u'-')
            continue;
        // Katakana ァ to ヶ lie 0x60 above their hiragana.
        if (c >= u'ァ' && c <= u'ヶ')
            c = char16_t(c - 0x60);
        key.push_back(c);
    }
    return key;
}

bool clash(const Face &a, const Face &b)
{
    return a.kanji == b.kanji || readingKey(a.reading) == readingKey(b.reading);
}

std::optional<Page> choosePage(const Boxes &boxes, Day today, int pagesReached, int pageCount, const FaceOf &faceOf,
                               const shuffle::Random &random)
{
    const std::vector<PairId> due = boxes.dueInOrder(today);
    if (due.empty())
        return std::nullopt;

    Page page;
    std::vector<Face> faces;
    int taken = 0;
    // A face fits when it clashes with no face already on the page, due or filler.
    const auto fits = [&faces](const Face &face) {
        return std::none_of(faces.begin(), faces.end(), [&face](const Face &f) { return clash(f, face); });
    };
    const auto take = [&](PairId pair, const Face &face, bool filler) {
        page.pairs[taken] = pair;
        page.filler[taken] = filler;
        faces.push_back(face);
        ++taken;
    };

    for (const PairId pair : due) {
        if (taken == kPairs)
            break;
        const Face face = faceOf(pair);
        if (fits(face))
            take(pair, face, false);
    }
    // Due pairs left off, by clash or for want of room: ten due with one clash gives six taken and
    // 4 after.
    page.dueAfter = int(due.size()) - taken;

    // Fillers: first pairs in no box from the pages reached, at random; should those not do
    // (a learner on the first page with most of it in boxes), pairs of those pages that are in a
    // box but not due, as a filler changes no box; only then the bank from its first page on.
    const auto onPage = [&page, &taken](PairId pair) {
        return std::find(page.pairs.begin(), page.pairs.begin() + taken, pair) != page.pairs.begin() + taken;
    };
    const auto fillFrom = [&](int lastPage, bool boxedToo, bool atRandom) {
        std::vector<PairId> pool;
        for (int p = 0; p <= lastPage && p < pageCount; ++p) {
            for (int i = 0; i < kPairs; ++i) {
                const PairId pair{p, i};
                // The due test keeps due pairs out of every filler pool, whether they were taken
                // or left for a later page.
                if (boxes.inABox(pair) == boxedToo && !boxes.due(pair, today) && !onPage(pair))
                    pool.push_back(pair);
            }
        }
        while (taken < kPairs && !pool.empty()) {
            const std::size_t at = atRandom ? pick(pool.size(), random()) : 0;
            const PairId pair = pool[at];
            // Each pool pair is tried once, so the loop ends even when every remaining face
            // clashes.
            pool.erase(pool.begin() + std::ptrdiff_t(at));
            const Face face = faceOf(pair);
            if (fits(face))
                take(pair, face, true);
        }
    };
    // A pagesReached below 0 or past the bank becomes the first or last page.
    const int reached = std::clamp(pagesReached, 0, pageCount - 1);
    fillFrom(reached, false, true);
    fillFrom(reached, true, true);
    // The last pass walks the whole bank in order, still only pairs in no box.
    fillFrom(pageCount - 1, false, false);
    // If places are still empty after all three passes, no page is made, even though pairs are
    // due.
    if (taken < kPairs)
        return std::nullopt;
    return page;
}

} // namespace play::nigate
