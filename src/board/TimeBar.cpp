#include "board/TimeBar.h"
#include "board/BoardViews.h"

#include "kit/LayoutTable.h"
#include "kit/Palette.h"
#include "kit/PrintPanel.h"

#include <QAccessible>

namespace ui {

TimeMeter::TimeMeter(QWidget *panel) : QWidget(panel)
{
    installBoardViews();
    setObjectName(QStringLiteral("jikan"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // It follows the panel's size, not a layout row.
    placedByParent(this);
}

void TimeMeter::set(int limit, int secondsLeft)
{
    m_limit = limit;
    m_secondsLeft = secondsLeft;
    // Over the whole panel: a reader that shows where the bar is shows the panel it fills.
    resize(parentWidget()->size());
    // Only so that a reader asking again reads the new seconds; it says nothing of it unasked.
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

TimeBar::TimeBar(PrintPanel &panel) : m_panel(panel), m_meter(new TimeMeter(&panel))
{
}

void TimeBar::draw(int limit, int secondsLeft)
{
    m_panel.clear();
    const QSizeF size = m_panel.drawableSize();
    // A limit of 0 (no limit) would divide by zero: the bar then simply stays full.
    const double step = limit > 0 ? size.height() / limit : 0.0;
    if (secondsLeft >= 6)
        m_color = qbColor(9);
    else if (secondsLeft >= 3)
        m_color = qbColor(14);
    else if (secondsLeft >= 1)
        m_color = qbColor(12);
    // At 0 the bar is empty and keeps the colour of the tick before.
    if (!m_color.isValid())
        m_color = qbColor(9);
    const double y = (limit - secondsLeft) * step;
    m_panel.fillRect(QRectF(QPointF(0, y), QPointF(size.width(), size.height())), m_color);
    m_panel.drawLine(QPointF(0, y), QPointF(size.width(), y), qbColor(0));
    if (m_meter) {
        m_meter->set(limit, secondsLeft);
        m_meter->show();
    }
}

void TimeBar::hide()
{
    if (m_meter)
        m_meter->hide();
}

} // namespace ui
