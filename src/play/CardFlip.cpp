#include "play/CardFlip.h"

namespace play {

Outcome CardFlip::turn(int card)
{
    // A card already face up has no cover to click; a click queued before it turned is dropped.
    if (m_pausing || m_closed || !isCard(card) || m_up[card - 1])
        return {Outcome::Kind::Ignored, card};
    m_up[card - 1] = true;
    if (!m_choosing) {
        m_firstCard = card;
        m_choosing = true;
        return {Outcome::Kind::Chosen, card};
    }

    ++m_tries;
    const int first = m_firstCard;
    if (kumi(card) != kumi(first)) {
        m_pausing = true;
        m_second = card;
        return {Outcome::Kind::WrongPair, card, first};
    }
    ++m_pairsFound;
    m_choosing = false;
    return {Outcome::Kind::PairFound, card, first, m_pairsFound == kPairs};
}

void CardFlip::pauseOver()
{
    m_pausing = false;
    for (int card : {m_second, m_firstCard}) {
        if (isCard(card))
            m_up[card - 1] = false;
    }
    m_second = 0;
    m_choosing = false;
}

void CardFlip::newPage()
{
    m_tries = 0;
    m_pairsFound = 0;
    m_choosing = false;
    m_up.reset();
}

} // namespace play
