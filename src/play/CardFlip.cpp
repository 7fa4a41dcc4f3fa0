#include "play/CardFlip.h"

namespace play {

CardFlip::CardFlip(Lasting lasting)
    : m_lasting(lasting)
{
}

CardFlip::~CardFlip()
{
    // Left set, the board of the next opening would refuse every card.
    m_lasting.mati = 0;
}

Outcome CardFlip::turn(int card)
{
    // A card already face up has no cover to click; a click queued before it turned is dropped.
    if (m_lasting.mati == 1 || m_closed || !isCard(card) || m_up[card - 1])
        return {Outcome::Kind::Ignored, card};
    m_up[card - 1] = true;
    if (!m_sentaku) {
        m_lasting.hitotume = card;
        m_sentaku = true;
        return {Outcome::Kind::Chosen, card};
    }

    ++m_kaisuu;
    const int first = m_lasting.hitotume;
    if (kumi(card) != kumi(first)) {
        m_lasting.mati = 1;
        m_second = card;
        return {Outcome::Kind::WrongPair, card, first};
    }
    ++m_seikai;
    m_sentaku = false;
    return {Outcome::Kind::PairFound, card, first, m_seikai == kPairs};
}

void CardFlip::pauseOver()
{
    m_lasting.mati = 0;
    for (int card : {m_second, m_lasting.hitotume}) {
        if (isCard(card))
            m_up[card - 1] = false;
    }
    m_second = 0;
    m_sentaku = false;
}

void CardFlip::newPage()
{
    m_kaisuu = 0;
    m_seikai = 0;
    m_sentaku = false;
    m_up.reset();
}

} // namespace play
