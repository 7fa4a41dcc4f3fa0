#pragma once

#include <QString>

namespace ui {

// What a screen reader hears of the card game's widgets: each board place as the side of the card
// that lies up there, the counters in words, the time bar as a progress bar named じかん and the
// grade labels as buttons. Once is enough; later calls do nothing.
void installBoardViews();

// Names a face-down card or an empty place by its slot, never by what the card carries.
namespace accessiblenames {
inline constexpr char16_t kFaceDown[] = u"うらむきのカード";
inline constexpr char16_t kEmptyPlace[] = u"あいたばしょ";
// Follows the face of a card picked in a face-up game: "雨　えらんだ".
inline constexpr char16_t kChosen[] = u"えらんだ";
} // namespace accessiblenames

// The seconds left as a screen reader says them: "のこり 7 びょう".
QString secondsLeftWords(int seconds);
// A number in full-width digits, as the announcements write it: "１２".
QString fullWidthNumber(int n);

// What a screen reader is told of a try, once, as it happens (ui::announce).
namespace spoken {
inline constexpr char16_t kRightPair[] = u"できた！";
inline constexpr char16_t kWrongPair[] = u"ちがうよ";
inline constexpr char16_t kPageCleared[] = u"できたね";
inline constexpr char16_t kNoTime[] = u"じかん　なし";
// "できた！　３かい", or "できた！" where no tries are counted (tries < 0).
QString withTries(const char16_t *what, int tries);
} // namespace spoken

} // namespace ui
