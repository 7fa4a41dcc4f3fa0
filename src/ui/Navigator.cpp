#include "ui/Navigator.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QCoreApplication>
#include <algorithm>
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
        const auto leave = [this, previous] {
            if (!previous || previous == m_current)
                return;
            previous->close();
            // The old screen may be handling the very click that led here: delete it later.
            previous->deleteLater();
        };
        if (m_handOverDelay > 0) {
            previous->installEventFilter(&m_inputStop);
            for (QWidget *child : previous->findChildren<QWidget *>())
                child->installEventFilter(&m_inputStop);
            m_leaving.push_back(previous);
            QTimer::singleShot(m_handOverDelay, previous, [this, leave, previous] {
                std::erase(m_leaving, previous);
                if (previous && previous == m_current) {
                    // Shown again meanwhile: it takes input again.
                    previous->removeEventFilter(&m_inputStop);
                    for (QWidget *child : previous->findChildren<QWidget *>())
                        child->removeEventFilter(&m_inputStop);
                }
                leave();
            });
        } else {
            leave();
        }
#ifdef __GLIBC__
        // Once it is gone and the new screen is on show, hand the freed memory back, so that going
        // back and forth between screens all day does not leave the program ever larger.
        QTimer::singleShot(1000, [] { malloc_trim(0); });
#endif
    }
    return next;
}

bool Navigator::closesLater(const QWidget *screen) const
{
    return screen && std::find(m_leaving.begin(), m_leaving.end(), screen) != m_leaving.end();
}

bool Navigator::InputStop::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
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
