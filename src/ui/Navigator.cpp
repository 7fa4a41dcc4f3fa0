#include "ui/Navigator.h"

#include <QCoreApplication>

namespace ui {

void Navigator::registerScreen(ScreenId id, Factory factory)
{
    m_factories[id] = std::move(factory);
}

bool Navigator::hasScreen(ScreenId id) const
{
    return m_factories.count(id) != 0;
}

QWidget *Navigator::show(ScreenId id)
{
    const auto it = m_factories.find(id);
    if (it == m_factories.end() || m_ending)
        return nullptr;
    QPointer<QWidget> previous = m_current;
    QWidget *next = it->second();
    m_current = next;
    // Typing goes on in the new screen (a name, a key word) even where no window manager moves
    // the focus to it.
    if (next)
        next->activateWindow();
    if (previous && previous != next) {
        previous->close();
        // The old screen may be handling the very click that led here: delete it later.
        previous->deleteLater();
    }
    return next;
}

void Navigator::endProgram()
{
    m_ending = true;
    if (m_endHandler) {
        m_endHandler();
        return;
    }
    if (m_current)
        m_current->hide();
    QCoreApplication::exit(0);
}

} // namespace ui
