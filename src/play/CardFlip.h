#pragma once

#include "play/Cards.h"

#include <bitset>

namespace play {

// The card-flip rule: the cards lie face down and a click turns one; the second of a try stays
// up with the first when they are a kanji and its own reading, and both go down again once the
// screen's pause after a wrong pair is over.
class CardFlip
{
public:
    Outcome turn(int card);
    // The pause after a wrong pair has ended: the two cards of that try go face down, on
    // whatever page is up by now.
    void pauseOver();
    // Every page set-up, and a time-up, which plays the same page again: all cards face down,
    // no tries, no pairs, no card turned. A pause that is running goes on.
    void newPage();
    // The screen has closed; a click queued before is dropped.
    void close() { m_closed = true; }

    bool faceUp(int card) const { return isCard(card) && m_up[card - 1]; }
    int tries() const { return m_tries; }
    int pairsFound() const { return m_pairsFound; }
    bool choosing() const { return m_choosing; }
    bool pausing() const { return m_pausing; }

private:
    int m_firstCard = 0;
    bool m_pausing = false;
    int m_tries = 0;
    int m_pairsFound = 0;
    bool m_choosing = false;
    bool m_closed = false;
    int m_second = 0; // the other card of a wrong try, turned back when the pause ends
    std::bitset<kCards> m_up;
};

} // namespace play
