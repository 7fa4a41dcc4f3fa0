#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QFocusFrame>

class QKeyEvent;

namespace ui {

class FocusMark;

// Play without a mouse, for the whole program: a focus mark drawn over whatever has the focus
// from a key press until the next mouse press; Enter clicking a focused push button as Space does; and
// Tab kept on the panel that lies on top of a game screen (the grade chooser, the help), so that
// keys reach nothing a click could not reach.
class Keyboard : public QObject
{
    Q_OBJECT
public:
    // Starts watching the keys of the whole program; once is enough, more calls do nothing.
    static void install();
    // Moves the focus mark after the focused control has moved it within itself (a board slot).
    static void refresh();

    // A panel that covers its screen while it is shown: Tab stays inside it.
    static void markAsLayer(QWidget *panel);
    // A screen on its way out, kept on show a moment under the next one: a box closed over it
    // does not hand the keys back to it.
    static void markLeaving(QWidget *screen, bool leaving);

    // A label or picture that clicks by keys: Tab reaches it, and a screen reader offers it as a
    // button.
    static void makeKeyButton(QWidget *control);
    static bool isKeyButton(const QWidget *control);

    // The keys that click a focused card, label or picture.
    static bool isActivation(const QKeyEvent *event);
    // Opens the first menu of the window's menu bar, as F10 does; false when it has none.
    static bool openMenuBar(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Keyboard();
    void placeMark();
    bool moveFocus(QWidget *from, bool forward);
    static void giveBackKeys(QObject *closed);

    bool m_shown = false;
    QPointer<FocusMark> m_ring;
};

// The mark itself, a ring round the focused control (mostly outside it, over the edge of what
// surrounds it) that takes no click and hides nothing inside it but a thin band at its edge.
// A focus frame to Qt, so that a screen reader does not list it among the screen's controls.
class FocusMark : public QFocusFrame
{
    Q_OBJECT
public:
    explicit FocusMark(QWidget *window);
    // Round `control`, in the window's coordinates.
    void place(QWidget *window, const QRect &control);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect m_edge; // the control's edge as the mark draws round it, in the mark's coordinates
};

// Controls that put the focus mark around part of themselves (a board puts it round one slot).
class FocusArea
{
public:
    virtual ~FocusArea() = default;
    virtual QRect focusRect() const = 0;
};

} // namespace ui
