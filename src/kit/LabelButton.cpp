#include "kit/LabelButton.h"

#include "kit/Keyboard.h"
#include "kit/Look.h"
#include "kit/Palette.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

LabelButton::LabelButton(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    Keyboard::install();
    setAlignment(Qt::AlignCenter);
    setAccessibleName(text);
    // Tab reaches it; a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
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
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    showNormalLook();
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void LabelButton::keyPressEvent(QKeyEvent *event)
{
    if (!Keyboard::isActivation(event)) {
        if (!event->isAutoRepeat() || !m_pressedKey)
            QLabel::keyPressEvent(event);
        return;
    }
    m_pressedKey = event->key();
    showPressedLook();
}

void LabelButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat() || !m_pressedKey || event->key() != m_pressedKey) {
        QLabel::keyReleaseEvent(event);
        return;
    }
    m_pressedKey = 0;
    showNormalLook();
    emit clicked();
}

// A key held while the focus leaves (a box opening) clicks nothing, as a mouse released outside.
void LabelButton::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    if (m_pressedKey) {
        m_pressedKey = 0;
        showNormalLook();
    }
}

// The frame would take the text's colour; a label that starts with red or blue text (the test's
// おわり) keeps a black border like the others; a disabled one keeps the toolkit's grey.
void LabelButton::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!look::hasBorder(this) || !isEnabled())
        return;
    QPainter p(this);
    p.setPen(qbColor(0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace ui
