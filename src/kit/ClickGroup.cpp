/*
 * Turns events on the member widgets into one signal: the group filters each member's mouse and
 * key events, and a left press then release inside the same member, or an activation key pressed
 * and released on it, emits clicked with the member's place from 1. m_pressed, m_keyPressed and
 * m_pressedKey hold the pending press between the two events.
 */
#include "kit/ClickGroup.h"

#include "kit/Keyboard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace ui {

void ClickGroup::add(QWidget *member)
{
    m_members.push_back(member);
    member->installEventFilter(this);
}

void ClickGroup::takeKeys(QWidget *member)
{
    Keyboard::makeKeyButton(member);
}

void ClickGroup::activate(int number)
{
    // Numbers outside 1..size are ignored: with three members, activate(5) emits nothing.
    if (number >= 1 && number <= static_cast<int>(m_members.size()))
        emit clicked(number);
}

bool ClickGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        return keyEvent(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
    // Dropping the key press on focus loss means a release after the focus returns cannot click.
    if (event->type() == QEvent::FocusOut)
        m_keyPressed = nullptr;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    auto *member = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressed = member;
        // Taking the press keeps it from the panel beneath; the click waits for the release.
        return true;
    }
    // A release outside the pressed member's rectangle cancels the click.
    const bool click = m_pressed == member && member->rect().contains(mouse->position().toPoint());
    m_pressed = nullptr;
    if (click) {
        const auto at = std::find(m_members.begin(), m_members.end(), member);
        // Nothing of the group is touched after the signal: its receiver may close the screen.
        emit clicked(static_cast<int>(at - m_members.begin()) + 1);
    }
    return true;
}

bool ClickGroup::keyEvent(QWidget *member, QKeyEvent *key)
{
    if (key->type() == QEvent::KeyPress) {
        if (!Keyboard::isActivation(key))
            return key->isAutoRepeat() && m_keyPressed == member;
        m_keyPressed = member;
        m_pressedKey = key->key();
        return true;
    }
    // The release must be the same key on the same member: Space pressed and Enter released gives
    // no click.
    if (key->isAutoRepeat() || m_keyPressed != member || key->key() != m_pressedKey)
        return false;
    m_keyPressed = nullptr;
    const auto at = std::find(m_members.begin(), m_members.end(), member);
    emit clicked(static_cast<int>(at - m_members.begin()) + 1);
    return true;
}

} // namespace ui
