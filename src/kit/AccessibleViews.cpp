#include "kit/AccessibleViews.h"

#include "kit/Keyboard.h"
#include "kit/LabelButton.h"
#include "kit/PictureBox.h"
#include "kit/PrintPanel.h"

#include <QKeyEvent>
#include <QLabel>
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
}

void addAccessibleViews(QAccessible::InterfaceFactory factory)
{
    auto &views = higherViews();
    if (std::find(views.begin(), views.end(), factory) == views.end())
        views.push_back(factory);
}

} // namespace ui
