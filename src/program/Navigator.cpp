#include "program/Navigator.h"

#include "kit/FirstFrame.h"
#include "kit/Keyboard.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QCloseEvent>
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
        if (m_handOverDelay > 0)
            leaveLater(previous);
        else
            leaveNow(previous);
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

void Navigator::leaveNow(QWidget *screen)
{
    screen->close();
    // The old screen may be handling the very click that led here: delete it later.
    screen->deleteLater();
}

// The screen is told at once that it closes (it stops its timers, as on any close) and takes no
// input or timer tick from then on; only taking it off the screen waits.
void Navigator::leaveLater(QWidget *screen)
{
    QCloseEvent close;
    QCoreApplication::sendEvent(screen, &close);
    if (!close.isAccepted()) {
        leaveNow(screen);
        return;
    }
    const auto stop = [this](QWidget *w, bool on) {
        QList<QObject *> all = w->findChildren<QObject *>();
        all.append(w);
        for (QObject *o : all) {
            if (on)
                o->installEventFilter(&m_inputStop);
            else
                o->removeEventFilter(&m_inputStop);
        }
        Keyboard::markLeaving(w, on);
    };
    stop(screen, true);
    m_leaving.push_back(screen);
    QPointer<QWidget> leaving(screen);
    const auto takeOff = [this, leaving, stop] {
        std::erase(m_leaving, leaving);
        if (!leaving)
            return;
        if (leaving == m_current) {
            // Shown again meanwhile: it is the open screen again.
            stop(leaving, false);
            return;
        }
        leaving->hide();
        leaving->deleteLater();
    };
    // The overlap counts from the new screen's first frame: one slow to draw (the cover after a
    // game, on a busy PC) would otherwise leave only the desktop or its own empty window on show.
    QWidget *next = m_current;
    const int delay = m_handOverDelay;
    if (!next || next == screen) {
        QTimer::singleShot(delay, screen, takeOff);
        return;
    }
    whenDrawn(next, [screen = leaving, delay, takeOff] {
        if (screen)
            QTimer::singleShot(delay, screen.data(), takeOff);
        else
            takeOff();
    });
}

Navigator::~Navigator()
{
    const auto leaving = std::move(m_leaving);
    for (const QPointer<QWidget> &screen : leaving)
        delete screen.data();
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
    case QEvent::Timer:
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
