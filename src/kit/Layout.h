#pragma once

#include <QRect>

namespace ui {

// The game screens' grid unit: a twelfth of the client height, made whole.
// Matching and test screens round half to even (1050 px -> 88); the card-flip screen truncates (-> 87).
enum class CellRounding { HalfToEven, Truncate };
int cell(int clientHeight, CellRounding rounding);

// Point size of a game-screen font of base k: the whole part of k * height / 600.
int scaledFontPoints(double base, int clientHeight);

// The cover screen's scale: client height / 722, single precision.
float coverScale(int clientHeight);
// k * base rounded to the nearest whole pixel, halves to the even neighbour.
int coverPlace(float k, int base);
// k * base points, single precision and not rounded.
float coverFontPoints(float k, int base);

} // namespace ui
