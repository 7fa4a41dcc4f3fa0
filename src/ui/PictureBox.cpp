/*
 * Draws an SVG picture either stretched over the box or at its own default size from the top-left,
 * and emits clicked on a left press and release inside. Drawings go in the application-wide pixmap
 * cache keyed by file, size, pixel ratio and stretch mode, so any box of the same size reuses one.
 */
#include "ui/PictureBox.h"

#include "ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace ui {

PictureBox::PictureBox(const QString &pictureFile, QWidget *parent)
    : QWidget(parent), m_file(pictureFile)
{
}

QPixmap PictureBox::picture() const
{
    // Screens are made afresh at every opening: keep each picture drawn once per size for the
    // whole run instead of parsing and drawing the drawing again every time.
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringLiteral("picture:%1:%2x%3:%4:%5")
                            .arg(m_file).arg(width()).arg(height()).arg(ratio).arg(m_stretched);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    // The pixmap is in device pixels, e.g. a 200 × 100 box at ratio 2 gets 400 × 200, while
    // painting still uses widget units.
    pixmap = QPixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(pictures::path(m_file));
    // An unreadable file leaves a transparent picture, which is still cached.
    if (renderer.isValid()) {
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        QPainter p(&pixmap);
        renderer.render(&p, m_stretched ? QRectF(rect()) : QRectF(QPointF(0, 0), renderer.defaultSize()));
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.drawPixmap(0, 0, picture());
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace ui
