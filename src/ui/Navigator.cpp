#include "ui/Navigator.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QCoreApplication>
#include <QTimer>
#include <QPalette>
#include <QWidget>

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
    if (next) {
        // The screen is made active just after it is shown: with the same colours for both
        // states, the activation does not paint the whole screen a second time.
        QPalette palette = next->palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            palette.setBrush(QPalette::Inactive, r, palette.brush(QPalette::Active, r));
        }
        next->setPalette(palette);
        // Typing goes on in the new screen (a name, a key word) even where no window manager
        // moves the focus to it.
        next->activateWindow();
    }
    if (previous && previous != next) {
        previous->close();
        // The old screen may be handling the very click that led here: delete it later.
        previous->deleteLater();
#ifdef __GLIBC__
        // Once it is gone and the new screen is on show, hand the freed memory back, so that going
        // back and forth between screens all day does not leave the program ever larger.
        QTimer::singleShot(1000, [] { malloc_trim(0); });
#endif
    }
    return next;
}

QWidget *Navigator::showBeside(ScreenId id)
{
    const auto it = m_factories.find(id);
    if (it == m_factories.end() || m_ending)
        return nullptr;
    return it->second();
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
