#include "kit/Keyboard.h"

#include "kit/AccessibleViews.h"
#include "kit/LayoutTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QButtonGroup>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

Keyboard *g_keyboard = nullptr;

const char *const kLayer = "kotonohaKeyLayer";
const char *const kKeyButton = "kotonohaKeyButton";
const char *const kLeaving = "kotonohaLeaving";

// Round the control, from the outside in: white, black, then white just inside its edge. The
// black band lies outside the control, where a card's own black border cannot swallow it, and is
// a ring wider than 2 px round the control; a white band on each side of it stands out where the
// control or its surroundings are dark. Whatever colour a card, a card's back, a label or the
// screen behind has, black or white is 3:1 or more against it (WCAG 2.2, 2.4.13).
constexpr int kOuterWhite = 2;
constexpr int kBlack = 3;
constexpr int kInnerWhite = 2;
constexpr int kOutside = kOuterWhite + kBlack;


// Qt lets Tab reach only the checked button of an exclusive group; here each option is a stop of
// its own, as each grade label is.
bool takesTab(QWidget *w)
{
    if (w->focusPolicy() & Qt::TabFocus)
        return true;
    auto *button = qobject_cast<QAbstractButton *>(w);
    return button && button->isCheckable() && (button->autoExclusive() || button->group());
}

bool reachable(QWidget *w, QWidget *window, QWidget *layer)
{
    if (w->window() != window || !w->isVisible() || !w->isEnabled() || !takesTab(w))
        return false;
    return !layer || layer == w || layer->isAncestorOf(w);
}

// The shown panel that lies highest over the screen, if any.
QWidget *topLayer(QWidget *window)
{
    QWidget *top = nullptr;
    int topIndex = -1;
    // The panels are the screen's own children, whose order is their stacking.
    const QObjectList &children = window->children();
    for (int index = 0; index < children.size(); ++index) {
        auto *panel = qobject_cast<QWidget *>(children[index]);
        if (panel && panel->property(kLayer).toBool() && panel->isVisible() && index > topIndex) {
            top = panel;
            topIndex = index;
        }
    }
    return top;
}

} // namespace

FocusMark::FocusMark(QWidget *window) : QFocusFrame(window)
{
    setObjectName(QStringLiteral("focusMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    // It follows the focus, not a layout row.
    placedByParent(this);
}

void FocusMark::place(QWidget *window, const QRect &control)
{
    // Outside the control where the window has room; at the window's edge (a card of the board's
    // bottom row on a low screen) the bands move inside the control on that side, so no part of
    // the mark is cut off.
    const QRect room = window->rect();
    QRect edge = control;
    edge.setLeft(qMax(edge.left(), room.left() + kOutside));
    edge.setTop(qMax(edge.top(), room.top() + kOutside));
    edge.setRight(qMin(edge.right(), room.right() - kOutside));
    edge.setBottom(qMin(edge.bottom(), room.bottom() - kOutside));
    const QRect whole = edge.adjusted(-kOutside, -kOutside, kOutside, kOutside);
    m_edge = edge.translated(-whole.topLeft());
    setGeometry(whole);
}

void FocusMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const auto band = [&p](const QRect &outside, int width, const QColor &colour) {
        const QRegion ring = QRegion(outside).subtracted(outside.adjusted(width, width, -width, -width));
        for (const QRect &part : ring)
            p.fillRect(part, colour);
    };
    const QRect e = m_edge;
    band(e.adjusted(-kOutside, -kOutside, kOutside, kOutside), kOuterWhite, Qt::white);
    band(e.adjusted(-kBlack, -kBlack, kBlack, kBlack), kBlack, Qt::black);
    band(e, kInnerWhite, Qt::white);
}

Keyboard::Keyboard() : QObject(qApp)
{
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { placeMark(); });
}

void Keyboard::install()
{
    if (!g_keyboard)
        g_keyboard = new Keyboard;
    installAccessibleViews();
}

void Keyboard::refresh()
{
    if (g_keyboard)
        g_keyboard->placeMark();
}

void Keyboard::makeKeyButton(QWidget *control)
{
    install();
    control->setFocusPolicy(Qt::TabFocus);
    control->setProperty(kKeyButton, true);
}

bool Keyboard::isKeyButton(const QWidget *control)
{
    return control->property(kKeyButton).toBool();
}

void Keyboard::markAsLayer(QWidget *panel)
{
    panel->setProperty(kLayer, true);
}

void Keyboard::markLeaving(QWidget *screen, bool leaving)
{
    screen->setProperty(kLeaving, leaving ? QVariant(true) : QVariant());
}

bool Keyboard::isActivation(const QKeyEvent *event)
{
    if (event->isAutoRepeat() || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
}

bool Keyboard::openMenuBar(QWidget *window)
{
    auto *main = qobject_cast<QMainWindow *>(window);
    QMenuBar *bar = main && main->menuWidget() ? qobject_cast<QMenuBar *>(main->menuWidget()) : nullptr;
    if (!bar || !bar->isVisible())
        return false;
    for (QAction *action : bar->actions()) {
        if (action->menu() && action->isEnabled() && action->isVisible()) {
            bar->setActiveAction(action);
            return true;
        }
    }
    return false;
}

bool Keyboard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (!m_shown) {
            m_shown = true;
            placeMark();
        }
        QWidget *focused = QApplication::focusWidget();
        if (watched != focused)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
        if (plain && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            QWidget *window = focused->window();
            if (!qobject_cast<QDialog *>(window))
                return moveFocus(focused, key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        }
        // F10 opens the window's menu bar, as on every desktop: the teacher's items (the record,
        // the doubled time) are reached without a mouse, and a screen reader hears the first menu.
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::NoModifier && openMenuBar(focused->window()))
            return true;
        // A push button outside a dialog takes only Space; Enter does the same, pressed look and all.
        auto *button = qobject_cast<QAbstractButton *>(focused);
        if (button && !qobject_cast<QDialog *>(focused->window()) && !key->isAutoRepeat()
            && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            button->animateClick();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
        // Back to the mouse: the mark goes until the next key, so mouse play looks as it always did.
        if (m_shown) {
            m_shown = false;
            placeMark();
        }
        return false;
    case QEvent::Hide:
        giveBackKeys(watched);
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
        if (m_shown && watched == QApplication::focusWidget())
            placeMark();
        return false;
    default:
        return false;
    }
}

// Without a window manager (a kiosk, a bare X server) nothing hands the keys back to a screen once
// a message box over it has closed: the screen takes them back itself, unless another window has
// them by then. A screen on its way out does not: the box's answer opened the next screen, whose
// activation may not have arrived yet (the browser's always comes later), and the old screen
// would take the keys from it.
void Keyboard::giveBackKeys(QObject *closed)
{
    auto *box = qobject_cast<QDialog *>(closed);
    if (!box || !box->isWindow() || !box->parentWidget())
        return;
    const QPointer<QWidget> owner = box->parentWidget()->window();
    QTimer::singleShot(0, owner, [owner] {
        if (owner && owner->isVisible() && !owner->property(kLeaving).toBool()
            && !QApplication::activeModalWidget() && !QApplication::activeWindow())
            owner->activateWindow();
    });
}

bool Keyboard::moveFocus(QWidget *from, bool forward)
{
    QWidget *window = from->window();
    QWidget *layer = topLayer(window);
    QWidget *w = from;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == from)
            return true;
        if (reachable(w, window, layer)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

void Keyboard::placeMark()
{
    QWidget *focused = QApplication::focusWidget();
    if (!m_shown || !focused || !focused->isVisible() || qobject_cast<QDialog *>(focused->window())) {
        if (m_ring)
            m_ring->hide();
        return;
    }
    QWidget *window = focused->window();
    if (m_ring && m_ring->parentWidget() != window) {
        m_ring->deleteLater();
        m_ring = nullptr;
    }
    if (!m_ring)
        m_ring = new FocusMark(window);
    const auto *area = dynamic_cast<const FocusArea *>(focused);
    const QRect inside = area ? area->focusRect() : focused->rect();
    m_ring->place(window, QRect(focused->mapTo(window, inside.topLeft()), inside.size()));
    m_ring->raise();
    // Not show(): in the browser that asks for the full-screen state of any widget and activates
    // its window, and the mark is placed while a window is being activated (two windows waiting
    // for activation took turns without end).
    m_ring->setVisible(true);
    m_ring->update();
}

} // namespace ui
