/*
 * Writes bank pages onto the twelve card labels. Both loadPage forms look up the page and pass its
 * six pairs to fill. fill rejects the whole set if any pair pointer is null, before any card is
 * changed.
 */
#include "board/PageLoader.h"

#include "bank/QuestionBank.h"
#include "kit/Look.h"
#include "kit/Palette.h"

#include <cmath>

namespace bank {

namespace {

void setCard(QLabel *card, const QString &caption, float points, const QColor &color)
{
    card->setText(caption);
    card->setAccessibleName(caption);
    QFont f = card->font();
    f.setPointSizeF(points);
    card->setFont(f);
    ui::look::setTextColor(card, color);
}

bool fill(const Cards &cards, int clientHeight, const std::array<const PairData *, kPairsPerPage> &pairs)
{
    for (const PairData *pair : pairs) {
        if (!pair)
            return false;
    }
    // Reading cards use the kanji size divided by their pair's divisor: a base of 100 with divisor
    // 2 gives 50 points.
    const float base = baseCardPoints(clientHeight);
    for (int i = 0; i < kPairsPerPage; ++i)
        setCard(cards[i], QString::fromUtf16(pairs[i]->kanji), base, ui::qbColor(12));
    for (int i = 0; i < kPairsPerPage; ++i) {
        const PairData &pair = *pairs[i];
        setCard(cards[i + kPairsPerPage], QString::fromUtf16(pair.reading),
                base / static_cast<float>(pair.divisor), ui::qbColor(9));
    }
    return true;
}

bool fill(const Cards &cards, int clientHeight, const PageData *page)
{
    if (!page)
        return false;
    // These point into the page's own pairs, so none is null once the page is not null.
    std::array<const PairData *, kPairsPerPage> pairs{};
    for (int i = 0; i < kPairsPerPage; ++i)
        pairs[i] = &page->pairs[i];
    return fill(cards, clientHeight, pairs);
}

} // namespace

float baseCardPoints(int clientHeight)
{
    // A height of 768 gives 128; a height of 700 gives 116.67, truncated to 116.
    return std::trunc(100.0f * static_cast<float>(clientHeight) / 600.0f);
}

bool loadPage(const Cards &cards, int clientHeight, int grade, int page)
{
    return fill(cards, clientHeight, findPage(grade, page));
}

bool loadPage(const Cards &cards, int clientHeight, int sequenceIndex)
{
    return fill(cards, clientHeight, findPage(sequenceIndex));
}

bool loadPairs(const Cards &cards, int clientHeight, const std::array<const PairData *, kPairsPerPage> &pairs)
{
    return fill(cards, clientHeight, pairs);
}

} // namespace bank
