#include "ui/TimeBar.h"

#include "ui/Palette.h"
#include "ui/PrintPanel.h"

namespace ui {

void TimeBar::draw(int limit, int nokori)
{
    m_panel.clear();
    const QSizeF size = m_panel.drawableSize();
    // A limit of 0 (no limit) would divide by zero: the bar then simply stays full.
    const double step = limit > 0 ? size.height() / limit : 0.0;
    if (nokori >= 6)
        m_color = qbColor(9);
    else if (nokori >= 3)
        m_color = qbColor(14);
    else if (nokori >= 1)
        m_color = qbColor(12);
    // At 0 the bar is empty and keeps the colour of the tick before.
    if (!m_color.isValid())
        m_color = qbColor(9);
    const double y = (limit - nokori) * step;
    m_panel.fillRect(QRectF(QPointF(0, y), QPointF(size.width(), size.height())), m_color);
    m_panel.drawLine(QPointF(0, y), QPointF(size.width(), y), qbColor(0));
}

} // namespace ui
