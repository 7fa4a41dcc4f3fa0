#pragma once

#include <QLabel>
#include <array>

namespace ui {

// The twelve cards of a game screen, lbl(1)…lbl(12), held by the board and filled by the bank.
using Cards = std::array<QLabel *, 12>;

} // namespace ui
