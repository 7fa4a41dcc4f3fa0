#pragma once

// The twelve cards of every game page: kanji p on card p, its reading on card p + 6.
namespace play {

inline constexpr int kCards = 12;
inline constexpr int kPairs = kCards / 2;

// kumi: cards p and p + 6 share pair number p, on every page, wherever they lie.
constexpr int kumi(int card) { return card > kPairs ? card - kPairs : card; }

constexpr bool isCard(int card) { return card >= 1 && card <= kCards; }

// What a click on a card came to; the screen shows it.
struct Outcome {
    enum class Kind {
        Ignored,   // nothing happens, not even the chosen look
        Chosen,    // the card is the first of a try (or the first, clicked again)
        PairFound, // second and first leave the board together, or stay face up
        WrongPair, // the screen pauses, then tells the rule; the two go back
    };
    Kind kind = Kind::Ignored;
    int card = 0;  // the card clicked
    int first = 0; // with PairFound and WrongPair: the card chosen first in this try
    bool pageCleared = false; // with PairFound: it was the page's last pair

    int pair() const { return kumi(card); }
    bool operator==(const Outcome &) const = default;
};

} // namespace play
