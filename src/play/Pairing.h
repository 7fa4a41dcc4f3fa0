#pragma once

#include "play/Cards.h"

#include <bitset>

namespace play {

// The rule of the screens whose cards lie face up, the matching game and the test: a card is
// chosen, a second one makes a try, and a kanji with its own reading leaves the board. A wrong
// pair holds the board still until the screen says its pause is over.
class Pairing
{
public:
    Outcome click(int card);
    // The pause after a wrong pair has run its time and the screen is still there.
    void pauseOver();
    // The page's time ran out: every card leaves the board unmatched, and no click counts until
    // the page is set up again.
    void timeUp();
    // Every page set-up: the whole page back on the board, no card chosen, no tries, no pairs.
    // A pause that is running goes on.
    void newPage();
    // The screen has closed; a click queued before is dropped.
    void close() { m_closed = true; }

    int tries() const { return m_tries; }
    int pairsFound() const { return m_pairsFound; }
    bool choosing() const { return m_choosing; }
    int chosenCard() const { return m_firstCard; }
    bool pausing() const { return m_pausing; }

private:
    int m_tries = 0;
    int m_pairsFound = 0;
    bool m_choosing = false;
    int m_firstCard = 0;
    bool m_pausing = false;
    bool m_closed = false;
    std::bitset<kCards> m_gone; // cards that have left the board, by card number − 1
};

} // namespace play
