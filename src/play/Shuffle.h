#pragma once

#include "play/Cards.h"

#include <array>
#include <functional>

namespace play::shuffle {

// A uniform random number in [0, 1).
using Random = std::function<double()>;
// Makes the source for one shuffle. The program reseeds from the clock for every shuffle; tests
// hand in a fixed sequence.
using RandomFactory = std::function<Random()>;

// order: the card number (1..12) lying in each board slot; element 0 is slot 1.
using Order = std::array<int, kCards>;

// The board's full shuffle: a single cycle through all twelve places, then the first place swapped
// with any place (itself included), so a card may stay at home. Draws twelve numbers.
Order deal(const Random &rnd);
// The next-page shuffle: the single cycle alone, so no card stays in the slot of its own number.
// Draws eleven numbers.
Order reshuffle(const Random &rnd);

// A generator seeded from the clock at this call.
Random clockSeeded();

} // namespace play::shuffle
