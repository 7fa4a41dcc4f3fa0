/*
 * A widget that draws its picture stretched to its own size at the device pixel ratio and emits
 * clicked on a left press released inside it, or on the release of an activation key pressed while
 * it takes focus.
 */
#include "kit/PictureBox.h"

#include "kit/Keyboard.h"
#include "kit/Pictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

PictureBox::PictureBox(const QString &pictureFile, QWidget *parent)
    : QWidget(parent), m_file(pictureFile)
{
    Keyboard::install();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    // An empty box has nothing to draw; drawn() would give a null image for it anyway.
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.drawImage(0, 0, pictures::drawn(m_file, size(), true, devicePixelRatioF()));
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
    // A release outside the box cancels the press, as with a button.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureBox::takeKeys()
{
    Keyboard::makeKeyButton(this);
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    // A key press counts only when the box takes focus; otherwise it goes to the base class.
    if (focusPolicy() != Qt::NoFocus && Keyboard::isActivation(event)) {
        m_pressedKey = event->key();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureBox::keyReleaseEvent(QKeyEvent *event)
{
    // Auto-repeats and the release of any other key are passed on; clearing the stored key first
    // means one press gives at most one click.
    if (event->isAutoRepeat() || !m_pressedKey || event->key() != m_pressedKey) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    m_pressedKey = 0;
    emit clicked();
}

} // namespace ui
