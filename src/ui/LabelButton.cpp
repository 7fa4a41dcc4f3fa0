/*
 * Gives a label button behaviour: a left press switches to the pressed look, and the matching
 * release restores the normal look and emits clicked only if the pointer is still inside. The
 * looks differ only in border and the qbColor index of the text.
 */
#include "ui/LabelButton.h"

#include "ui/Look.h"
#include "ui/Palette.h"

#include <QMouseEvent>

namespace ui {

LabelButton::LabelButton(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setAccessibleName(text);
    showNormalLook();
}

void LabelButton::showNormalLook()
{
    look::setBorder(this, true);
    look::setTextColor(this, qbColor(0));
}

void LabelButton::showPressedLook()
{
    look::setBorder(this, false);
    look::setTextColor(this, qbColor(7));
}

void LabelButton::showLitLook()
{
    look::setBorder(this, false);
    look::setTextColor(this, qbColor(15));
}

void LabelButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    showPressedLook();
}

void LabelButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no press on this label first, such as one begun elsewhere, does nothing.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    showNormalLook();
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace ui
