/*
 * Carries the pairing state between clicks: a first click chooses a card, and a second makes a
 * try. A wrong try locks every click until pauseOver.
 */
#include "play/Pairing.h"

namespace play {

Outcome Pairing::click(int card)
{
    if (m_pausing || m_closed || !isCard(card) || m_gone[card - 1])
        return {Outcome::Kind::Ignored, card};
    if (!m_choosing) {
        m_firstCard = card;
        m_choosing = true;
        return {Outcome::Kind::Chosen, card};
    }
    // The chosen card clicked again stays chosen and makes no try.
    if (card == m_firstCard)
        return {Outcome::Kind::Chosen, card};

    ++m_tries;
    const int first = m_firstCard;
    if (kumi(card) != kumi(first)) {
        // The first card stays chosen through the pause; pauseOver clears it.
        m_pausing = true;
        return {Outcome::Kind::WrongPair, card, first};
    }
    ++m_pairsFound;
    m_gone[card - 1] = m_gone[first - 1] = true;
    m_choosing = false;
    // The last flag tells the screen the page is cleared.
    return {Outcome::Kind::PairFound, card, first, m_pairsFound == kPairs};
}

void Pairing::pauseOver()
{
    m_pausing = false;
    m_choosing = false;
}

void Pairing::timeUp()
{
    m_gone.set();
}

void Pairing::newPage()
{
    m_tries = 0;
    m_pairsFound = 0;
    m_choosing = false;
    m_gone.reset();
}

} // namespace play
