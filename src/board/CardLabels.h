#pragma once

#include "play/Cards.h"

#include <QLabel>
#include <array>

namespace ui {

// The twelve cards of a game screen, lbl(1)…lbl(12), held by the board and filled by the bank.
using Cards = std::array<QLabel *, play::kCards>;

} // namespace ui
