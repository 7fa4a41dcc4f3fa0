#include "kit/Layout.h"

#include <cmath>

namespace ui {

int cell(int clientHeight, CellRounding rounding)
{
    if (rounding == CellRounding::Truncate)
        return clientHeight / 12;
    // std::nearbyint honours the default rounding mode, which sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(clientHeight / 12.0));
}

int scaledFontPoints(double base, int clientHeight)
{
    return static_cast<int>(std::trunc(base * clientHeight / 600.0));
}

float coverScale(int clientHeight)
{
    return static_cast<float>(clientHeight) / 722.0f;
}

int coverPlace(float k, int base)
{
    return static_cast<int>(std::nearbyint(k * static_cast<float>(base)));
}

float coverFontPoints(float k, int base)
{
    return k * static_cast<float>(base);
}

} // namespace ui
