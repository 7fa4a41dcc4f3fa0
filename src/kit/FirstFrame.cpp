#include "kit/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {

constexpr int kLongestWaitMs = 500;
const char *const kHeldProperty = "kotonohaHeldUntilDrawn";

bool compositedX11()
{
    // The bare X server of a test draws windows straight to the screen, keeping what was under a
    // new one until it paints; holding a window there changes nothing but costs nothing either.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Watches the window's native window for its first exposure: the widgets paint and flush the
// backing store synchronously while that exposure is handled, so a call queued from it runs once
// the frame has gone to the X server, ahead of anything sent after it.
class FirstExposure : public QObject
{
public:
    // With `evenIfGone`, `then` still runs (queued) when the window goes before its frame.
    FirstExposure(QWidget *window, std::function<void()> then, bool evenIfGone = false)
        : QObject(window), m_window(window), m_then(std::move(then)), m_evenIfGone(evenIfGone)
    {
        window->installEventFilter(this);
        if (QWindow *handle = window->windowHandle())
            watch(handle);
        QTimer::singleShot(kLongestWaitMs, this, [this] { done(); });
    }

    ~FirstExposure() override
    {
        if (!m_finished && m_evenIfGone && m_then)
            QTimer::singleShot(0, QCoreApplication::instance(), std::move(m_then));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)) {
            if (QWindow *handle = m_window->windowHandle())
                watch(handle);
        } else if (event->type() == QEvent::Expose && watched == m_handle && m_handle->isExposed()) {
            QMetaObject::invokeMethod(this, [this] { done(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void watch(QWindow *handle)
    {
        if (m_handle == handle)
            return;
        if (m_handle)
            m_handle->removeEventFilter(this);
        m_handle = handle;
        handle->installEventFilter(this);
    }

    void done()
    {
        if (m_finished)
            return;
        m_finished = true;
        if (m_handle)
            m_handle->removeEventFilter(this);
        m_window->removeEventFilter(this);
        const auto then = std::move(m_then);
        deleteLater();
        if (then)
            then();
    }

    QWidget *m_window;
    QPointer<QWindow> m_handle;
    std::function<void()> m_then;
    bool m_evenIfGone;
    bool m_finished = false;
};

} // namespace

void holdUntilDrawn(QWidget *window)
{
    if (!compositedX11() || !window || window->isVisible())
        return;
    window->setProperty(kHeldProperty, true);
    window->setWindowOpacity(0.0);
    new FirstExposure(window, [window] {
        window->setProperty(kHeldProperty, QVariant());
        window->setWindowOpacity(1.0);
    });
}

void whenDrawn(QWidget *window, std::function<void()> then)
{
    if (!window)
        return;
    // Shown and exposed at once (the offscreen platform of the tests): drawn already.
    if (!heldUntilDrawn(window) && window->windowHandle() && window->windowHandle()->isExposed()) {
        QTimer::singleShot(0, window, std::move(then));
        return;
    }
    // Made visible by its hold: the hold's watch was set first and runs first.
    new FirstExposure(window, std::move(then), true);
}

bool heldUntilDrawn(const QWidget *window)
{
    return window && window->property(kHeldProperty).toBool();
}

} // namespace ui
