/*
 * Colours and frame shapes are written into the widget's palette and QFrame style, and the readers
 * take them back from those same places.
 */
#include "kit/Look.h"

#include <QFrame>
#include <QPalette>

namespace ui::look {

void setBackground(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    w->setPalette(p);
    // Without auto-fill the Window colour is never painted; setTransparent leaves that colour in
    // the palette, so background() still reports it.
    w->setAutoFillBackground(true);
}

void setTransparent(QWidget *w)
{
    w->setAutoFillBackground(false);
}

void setTextColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    // Active and inactive only: a disabled label keeps the toolkit's greyed text.
    p.setColor(QPalette::Active, QPalette::WindowText, color);
    p.setColor(QPalette::Inactive, QPalette::WindowText, color);
    p.setColor(QPalette::Active, QPalette::ButtonText, color);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    w->setPalette(p);
}

void setBorder(QFrame *f, bool single)
{
    // A single border is a one-pixel plain box, and hasBorder checks only the frame shape.
    f->setFrameStyle(single ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    f->setLineWidth(1);
}

QColor background(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

QColor textColor(const QWidget *w)
{
    return w->palette().color(QPalette::Active, QPalette::WindowText);
}

bool hasBorder(const QFrame *f)
{
    return f->frameShape() != QFrame::NoFrame;
}

} // namespace ui::look
