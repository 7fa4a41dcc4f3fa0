#include "ui/PictureBox.h"

#include "ui/Pictures.h"

#include <QMouseEvent>
#include <QPainter>

namespace ui {

PictureBox::PictureBox(const QString &pictureFile, QWidget *parent)
    : QWidget(parent), m_renderer(pictures::path(pictureFile))
{
    m_renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (!m_renderer.isValid())
        return;
    QPainter p(this);
    if (m_stretched)
        m_renderer.render(&p, QRectF(rect()));
    else
        m_renderer.render(&p, QRectF(QPointF(0, 0), m_renderer.defaultSize()));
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
