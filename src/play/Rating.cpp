#include "play/Rating.h"

#include <climits>
#include <iterator>

namespace play {

namespace {

struct Band {
    int mostTries;
    Rating rating;
};

// The last band takes every count above. The legend beside the board says 13 for the middle
// band, though it runs from 11 to 14 tries.
constexpr Band kBands[] = {
    {10, {9, u"すごいよ", u"かんじ名人", "meijin.wav"}},
    {14, {2, u"まあまあ", u"もう少し", "maamaa.wav"}},
    {INT_MAX, {12, u"がんばれ", u"もういちど", "ganbare.wav"}},
};

} // namespace

const Rating &rateTries(int tries)
{
    for (const Band &b : kBands) {
        if (tries <= b.mostTries)
            return b.rating;
    }
    return kBands[std::size(kBands) - 1].rating;
}

} // namespace play
