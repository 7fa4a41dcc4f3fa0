#pragma once

namespace ui {

// What a screen reader hears of the card game's widgets: each board place as the side of the card
// that lies up there, the counters in words, the time bar as a progress bar named じかん and the
// grade labels as buttons. Once is enough; later calls do nothing.
void installBoardViews();

// Names a face-down card or an empty place by its slot, never by what the card carries.
namespace accessiblenames {
inline constexpr char16_t kFaceDown[] = u"うらむきのカード";
inline constexpr char16_t kEmptyPlace[] = u"あいたばしょ";
} // namespace accessiblenames

} // namespace ui
