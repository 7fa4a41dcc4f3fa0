/*
 * Keeps what is printed or drawn in an off-screen image sized to the panel's contents. Every
 * drawing call first fits the image, then paints into it and asks for a repaint. paintEvent only
 * copies that image inside the frame. printLine moves a print position down one line height per
 * call and records each line, and clear resets both.
 */
#include "kit/PrintPanel.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

PrintPanel::PrintPanel(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
}

void PrintPanel::setBackgroundColor(const QColor &color)
{
    m_background = color;
    // Changing the background wipes everything printed and sends printing back to the top.
    clear();
}

void PrintPanel::ensureImage()
{
    // At least one pixel each way, so a panel not yet laid out still has an image to paint on.
    const QSize size = drawableSize().expandedTo(QSize(1, 1));
    if (m_image.size() != size) {
        QImage next(size, QImage::Format_RGB32);
        next.fill(m_background);
        // The old drawing is copied to the top-left corner: growing keeps it whole, shrinking
        // crops its right and bottom.
        if (!m_image.isNull()) {
            QPainter p(&next);
            p.drawImage(0, 0, m_image);
        }
        m_image = next;
    }
}

void PrintPanel::clear()
{
    ensureImage();
    m_image.fill(m_background);
    m_printY = 0;
    m_lines.clear();
    update();
}

QFont PrintPanel::scaledFont(qreal scale) const
{
    QFont scaled = font();
    if (scale != 1.0) {
        // A pixel-sized font is scaled in whole pixels, never below one: 14 px at 1.5 gives 21 px.
        if (scaled.pixelSize() > 0)
            scaled.setPixelSize(qMax(1, qRound(scaled.pixelSize() * scale)));
        else
            scaled.setPointSizeF(scaled.pointSizeF() * scale);
    }
    return scaled;
}

void PrintPanel::printLine(const QString &text, int indent, qreal scale)
{
    ensureImage();
    const QFont printed = scaledFont(scale);
    const QFontMetricsF metrics(printed);
    if (!text.isEmpty()) {
        QPainter p(&m_image);
        p.setFont(printed);
        p.setPen(m_textColor);
        // The indent is counted in widths of a space in the printed font: an indent of 4 with a 6
        // px space starts at x 24.
        const qreal x = indent * metrics.horizontalAdvance(QLatin1Char(' '));
        p.drawText(QPointF(x, m_printY + metrics.ascent()), text);
    }
    // A blank line draws nothing but still moves down a full line height and is recorded.
    m_printY += metrics.height();
    m_lines.append({text, m_textColor, indent, scale});
    update();
    if (!text.isEmpty()) {
        // A reader reads the panel by its lines.
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void PrintPanel::fillRect(const QRectF &rect, const QColor &color)
{
    ensureImage();
    QPainter p(&m_image);
    p.fillRect(rect, color);
    update();
}

void PrintPanel::drawLine(const QPointF &from, const QPointF &to, const QColor &color)
{
    ensureImage();
    QPainter p(&m_image);
    p.setPen(color);
    p.drawLine(from, to);
    update();
}

void PrintPanel::paintEvent(QPaintEvent *event)
{
    ensureImage();
    {
        QPainter p(this);
        p.drawImage(contentsRect().topLeft(), m_image);
    }
    QFrame::paintEvent(event);
}

void PrintPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    ensureImage();
}

void PrintPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace ui
