#include "ui/Layout.h"

#include <cmath>

namespace ui {

int masu(int clientHeight, MasuRounding rounding)
{
    if (rounding == MasuRounding::Truncate)
        return clientHeight / 12;
    // std::nearbyint honours the default rounding mode, which sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(clientHeight / 12.0));
}

int scaledFontPoints(double base, int clientHeight)
{
    return static_cast<int>(std::trunc(base * clientHeight / 600.0));
}

QRect masuRect(double left, double top, double width, double height, int masu)
{
    const auto px = [masu](double v) { return static_cast<int>(std::lround(v * masu)); };
    // Edges are rounded, not sizes, so neighbouring controls never overlap or gap by a pixel.
    const int x = px(left), y = px(top);
    return QRect(x, y, px(left + width) - x, px(top + height) - y);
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
