#include "play/Pairing.h"

namespace play {

Outcome Pairing::click(int card)
{
    if (m_mati || m_closed || !isCard(card) || m_gone[card - 1])
        return {Outcome::Kind::Ignored, card};
    if (!m_sentaku) {
        m_hitotume = card;
        m_sentaku = true;
        return {Outcome::Kind::Chosen, card};
    }
    // The chosen card clicked again stays chosen and makes no try.
    if (card == m_hitotume)
        return {Outcome::Kind::Chosen, card};

    ++m_kaisuu;
    const int first = m_hitotume;
    if (kumi(card) != kumi(first)) {
        m_mati = true;
        return {Outcome::Kind::WrongPair, card, first};
    }
    ++m_seikai;
    m_gone[card - 1] = m_gone[first - 1] = true;
    m_sentaku = false;
    return {Outcome::Kind::PairFound, card, first, m_seikai == kPairs};
}

void Pairing::pauseOver()
{
    m_mati = false;
    m_sentaku = false;
}

void Pairing::timeUp()
{
    m_gone.set();
}

void Pairing::newPage()
{
    m_kaisuu = 0;
    m_seikai = 0;
    m_sentaku = false;
    m_gone.reset();
}

} // namespace play
