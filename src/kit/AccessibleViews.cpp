#include "kit/AccessibleViews.h"

#include "kit/Keyboard.h"
#include "kit/LabelButton.h"
#include "kit/PictureBox.h"
#include "kit/PrintPanel.h"

#include <QAccessibleObject>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

// A printed panel: its lines are its text, for a reader to read out.
class PrintedLines : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PrintedLines(PrintPanel *panel) : QAccessibleWidget(panel, QAccessible::StaticText), m_panel(panel) {}

    QString all() const
    {
        QStringList lines;
        for (const PrintPanel::PrintedLine &l : m_panel->printedLines()) {
            if (!l.text.trimmed().isEmpty())
                lines.append(l.text.trimmed());
        }
        return lines.join(QLatin1Char('\n'));
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString lines = all();
            return lines.isEmpty() ? widget()->accessibleName() : lines;
        }
        return QAccessibleWidget::text(t);
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return all().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(all().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    PrintPanel *m_panel;
};

// A plain frame that holds controls (a chooser, a tool panel) is a panel of its window, named by
// its accessible name. Qt calls a frame a "frame", which Orca takes for a window of its own: one
// that is never active, so that the focus inside it is never spoken.
class Panel : public QAccessibleWidget
{
public:
    explicit Panel(QWidget *w) : QAccessibleWidget(w, QAccessible::Grouping) {}
};

const char *const kAnnouncer = "kotonohaAnnouncement";
constexpr int kAnnouncementKept = 10000; // ms

// What announce() shows a reader: a notification with the text as its name, whose parent is the
// window but which no panel lists among its children, so that a walk through the window never
// meets it. It owns no widget: nothing is drawn.
class AnnouncementView : public QAccessibleObject
{
public:
    AnnouncementView(QObject *holder, QWidget *window) : QAccessibleObject(holder), m_window(window) {}

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? object()->property("text").toString() : QString();
    }
    QAccessible::State state() const override { return {}; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_window); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QWindow *window() const override { return m_window->windowHandle(); }

private:
    QWidget *m_window;
};

// Qt tells a reader of the focus on the widget that has it; a control that keeps a focus of its
// own inside it (the board's current place, a list's current row) is told of instead, so that the
// reader speaks the place and never reads the whole control out.
QAccessible::UpdateHandler g_before = nullptr;

void readerUpdate(QAccessibleEvent *event);

void passOn(QAccessibleEvent *event)
{
    QAccessible::installUpdateHandler(g_before);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(readerUpdate);
}

void readerUpdate(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus) {
        QAccessibleInterface *iface = event->accessibleInterface();
        QAccessibleInterface *inner = iface ? iface->focusChild() : nullptr;
        if (inner && inner != iface && inner->isValid()) {
            QAccessibleEvent focus(inner, QAccessible::Focus);
            passOn(&focus);
            return;
        }
    }
    passOn(event);
}

std::vector<QAccessible::InterfaceFactory> &higherViews()
{
    static std::vector<QAccessible::InterfaceFactory> views;
    return views;
}

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    for (QAccessible::InterfaceFactory higher : higherViews()) {
        if (QAccessibleInterface *view = higher(className, object))
            return view;
    }
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return nullptr;
    // An interface is kept for the object's whole life and may be made while the object is still
    // being built: each one looks at its widget when asked, not when made.
    if (auto *panel = qobject_cast<PrintPanel *>(w))
        return new PrintedLines(panel);
    if (qobject_cast<LabelButton *>(w) || qobject_cast<PictureBox *>(w) || Keyboard::isKeyButton(w))
        return new LabelAsButton(w);
    // Asked class by class up the widget's line: a frame that nothing above has described.
    if (className == QLatin1String("QFrame"))
        return new Panel(w);
    return nullptr;
}

} // namespace

void pressBySpace(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

bool LabelAsButton::isButton(const QWidget *w)
{
    return qobject_cast<const LabelButton *>(w) || Keyboard::isKeyButton(w);
}

void installAccessibleViews()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);
    g_before = QAccessible::installUpdateHandler(readerUpdate);
}

void announce(QWidget *w, const QString &text)
{
    if (!w || text.isEmpty())
        return;
    QWidget *window = w->window();
    window->setProperty(kAnnouncer, text);
    if (!QAccessible::isActive())
        return;
    // A new object each time, kept a while: a reader that asks for its name a moment late still
    // hears this text, not the next one.
    auto *holder = new QObject(window);
    holder->setProperty("text", text);
    auto *view = new AnnouncementView(holder, window);
    // The view goes with its holder.
    QAccessible::registerAccessibleInterface(view);
    QTimer::singleShot(kAnnouncementKept, holder, &QObject::deleteLater);
    QAccessibleEvent shown(view, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString lastAnnouncement(const QWidget *w)
{
    return w ? w->window()->property(kAnnouncer).toString() : QString();
}

void addAccessibleViews(QAccessible::InterfaceFactory factory)
{
    auto &views = higherViews();
    if (std::find(views.begin(), views.end(), factory) == views.end())
        views.push_back(factory);
}

} // namespace ui
