#pragma once

namespace ui {

// What a screen reader hears of the program's own controls: cards, command labels, grade labels
// and the cover pictures as buttons, the counters in words, the time bar as a progress bar and
// the printed panels by their lines. Once is enough; later calls do nothing.
void installAccessibleControls();

// Names a face-down card or an empty place by its slot, never by what the card carries.
namespace accessiblenames {
inline constexpr char16_t kFaceDown[] = u"うらむきのカード";
inline constexpr char16_t kEmptyPlace[] = u"あいたばしょ";
} // namespace accessiblenames

} // namespace ui
