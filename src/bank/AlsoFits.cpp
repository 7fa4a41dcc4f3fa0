/*
 * Holds a fixed table of fourteen readings, each with its page, the kanji the bank pairs it with
 * and a second kanji of that page it also reads, and checks a placement against it by linear
 * search.
 */
#include "bank/AlsoFits.h"

#include <algorithm>
#include <array>

namespace bank {

namespace {

// Readings as standard kanji dictionaries give them.
constexpr std::array<AlsoFitsRow, 14> kRows = {{
    {1, 1, u"こ", u"子", u"小"},
    {1, 10, u"た", u"田", u"手"},
    {3, 4, u"こう", u"向", u"港"},
    {3, 6, u"しゅ", u"主", u"酒"},
    {3, 9, u"とう", u"投", u"豆"},
    {3, 15, u"しょう", u"消", u"勝"},
    {4, 8, u"ヨウ", u"養", u"栄"},
    {4, 13, u"ケイ", u"景", u"鏡"},
    {5, 9, u"ショク", u"職", u"属"},
    {5, 12, u"フ", u"布", u"富"},
    {6, 4, u"ショウ", u"障", u"装"},
    {6, 8, u"コウ", u"皇", u"后"},
    {6, 12, u"ソウ", u"創", u"蔵"},
    {6, 15, u"と－う", u"問", u"訪"},
}};

} // namespace

std::span<const AlsoFitsRow> alsoFitsRows()
{
    return kRows;
}

bool alsoFits(std::u16string_view forKanji, std::u16string_view reading, std::u16string_view kanji)
{
    return std::any_of(kRows.begin(), kRows.end(), [&](const AlsoFitsRow &row) {
        // All three texts must match exactly, so a reading put on its own kanji, or on any kanji
        // outside its row, gives false.
        return row.forKanji == forKanji && row.reading == reading && row.alsoFits == kanji;
    });
}

} // namespace bank
