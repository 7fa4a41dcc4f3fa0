#pragma once

#include "kit/Layout.h"

#include <QRect>
#include <QSize>
#include <span>

class QWidget;

namespace ui {

// A length on a game screen: so many cell plus fractions of the screen's width and height, so a
// layout table can say "3", "W pixels" or "(W − 10 masu) ÷ 2" just as the screen is drawn up.
struct Length {
    double cell = 0;
    double width = 0;
    double height = 0;

    double pixels(int cellPixels, QSize screen) const
    {
        return cell * cellPixels + width * screen.width() + height * screen.height();
    }
};

constexpr Length operator+(Length a, Length b) { return {a.cell + b.cell, a.width + b.width, a.height + b.height}; }
constexpr Length operator-(Length a, Length b) { return {a.cell - b.cell, a.width - b.width, a.height - b.height}; }
constexpr Length operator*(double k, Length a) { return {k * a.cell, k * a.width, k * a.height}; }
constexpr Length operator/(Length a, double k) { return {a.cell / k, a.width / k, a.height / k}; }

namespace lengths {
constexpr Length M(double n) { return {n, 0, 0}; }
inline constexpr Length W{0, 1, 0};
inline constexpr Length H{0, 0, 1};
} // namespace lengths

// Numbered controls "name(first)" … "name(first + count − 1)", each one step on from the last.
struct Repeat {
    int first = 0;
    int count = 0;
    Length stepLeft{};
    Length stepTop{};
};

// One row of a layout table: where a control lies inside its parent and its font base (0: none).
struct Placement {
    const char *name;
    Length left, top, width, height;
    int fontBase = 0;
    Repeat repeat{};
};

// Finds each control under `root` by object name, places it and sets its font size (scaled to the
// screen height). Edges are rounded rather than sizes, so neighbours never gap or overlap. A row
// that names no control stops the program, naming the screen and the row: a renamed control
// would otherwise lie wherever it was made, unseen by any test.
void applyLayout(QWidget *root, std::span<const Placement> table, int cell, QSize screen);

// A control that its parent places itself (the board's cards, a panel's own picture), which no
// table row needs to place.
void placedByParent(QWidget *control);
// After a screen's tables: every named control under it has been placed by a row or is placed by
// its parent; otherwise the program stops, naming the screen and the control.
void checkEveryControlPlaced(QWidget *screen);

// A game screen over `area`: the window placed there and its table applied on the grid unit the
// area's height gives. Returns that unit.
int layOutGameScreen(QWidget *screen, std::span<const Placement> table, const QRect &area, CellRounding rounding);

} // namespace ui
