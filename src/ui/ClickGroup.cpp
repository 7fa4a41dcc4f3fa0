/*
 * Turns presses and releases on any number of member widgets into one numbered click signal by
 * filtering each member's events. A left press and release on the same member, pointer still
 * inside, sends the member's place in the order of add calls, counted from 1.
 */
#include "ui/ClickGroup.h"

#include <QMouseEvent>
#include <algorithm>

namespace ui {

void ClickGroup::add(QWidget *member)
{
    m_members.push_back(member);
    member->installEventFilter(this);
}

bool ClickGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    auto *member = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressed = member;
        return true;
    }
    // A release outside, or on another member than the one pressed, only clears the press.
    const bool click = m_pressed == member && member->rect().contains(mouse->position().toPoint());
    m_pressed = nullptr;
    if (click) {
        const auto at = std::find(m_members.begin(), m_members.end(), member);
        // Nothing of the group is touched after the signal: its receiver may close the screen.
        emit clicked(static_cast<int>(at - m_members.begin()) + 1);
    }
    return true;
}

} // namespace ui
