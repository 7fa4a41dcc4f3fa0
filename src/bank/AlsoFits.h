#pragma once

#include <span>
#include <string_view>

// Readings of the bank that are also real readings of a second kanji on the same page. A child
// who puts such a reading on that other kanji has made a true reading, only not the one the page
// asks for: the pair is still wrong, but the words the child is told are kinder.
namespace bank {

struct AlsoFitsRow {
    int grade;
    int page; // 1-based within the grade
    std::u16string_view reading; // as the bank writes it
    std::u16string_view forKanji; // the kanji the bank pairs it with
    std::u16string_view alsoFits; // the other kanji of that page it is a reading of too
};

std::span<const AlsoFitsRow> alsoFitsRows();

// True when `reading`, which the bank pairs with `forKanji`, is one of these and was put on
// `kanji`, the other kanji it is a reading of.
bool alsoFits(std::u16string_view forKanji, std::u16string_view reading, std::u16string_view kanji);

} // namespace bank
