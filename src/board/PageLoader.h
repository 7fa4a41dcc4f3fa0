#pragma once

#include "bank/QuestionBank.h"
#include "board/CardLabels.h"

#include <array>

namespace bank {

using ui::Cards;

// The card font size for a client height: the whole part of 100 * height / 600, in single precision.
float baseCardPoints(int clientHeight);

// Puts a page onto the twelve cards: kanji i on card i, its reading on card i + 6, with caption,
// font size and text colour set card by card. A page that does not exist changes nothing.
bool loadPage(const Cards &cards, int clientHeight, int grade, int page);
bool loadPage(const Cards &cards, int clientHeight, int sequenceIndex);
// Six pairs of any pages, each shown as on its own page (its reading's font scaled by its own
// divisor): pair p's kanji on card p, its reading on card p + 6. False, and nothing changed,
// when a pair is missing.
bool loadPairs(const Cards &cards, int clientHeight, const std::array<const PairData *, kPairsPerPage> &pairs);

} // namespace bank
