#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace ui {

// What a screen reader hears of the kit's controls: command labels and pictures that click as
// buttons, and the printed panels by their lines. Once is enough; later calls do nothing.
void installAccessibleViews();
// Views of controls built on the kit, asked before the kit's own, so that a control a higher
// layer knows better (a card is a label that clicks by keys) is described by that layer.
void addAccessibleViews(QAccessible::InterfaceFactory factory);

// A click by a screen reader goes the keyboard's way: Space pressed and released on the control.
void pressBySpace(QWidget *w);

// Says `text` to a screen reader once, at once, and shows nothing new on the screen: an object
// with the notification role (which Orca reads as it comes), lying in `w`'s window but listed by
// no panel, is shown to the reader for the moment. Nothing is sent while no reader listens.
void announce(QWidget *w, const QString &text);
// The last text announced in `w`'s window, whether or not a reader listened; for tests.
QString lastAnnouncement(const QWidget *w);

// Command labels, grade labels and the cover pictures: named by caption, the tool tip as their
// description.
class LabelAsButton : public QAccessibleWidget
{
public:
    explicit LabelAsButton(QWidget *w) : QAccessibleWidget(w, QAccessible::Button) {}

    // A grade label or a picture is made before it learns that it takes clicks by keys.
    static bool isButton(const QWidget *w);
    QAccessible::Role role() const override
    {
        if (isButton(widget()))
            return QAccessible::Button;
        return widget()->inherits("ui::PictureBox") ? QAccessible::Graphic : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (!widget()->accessibleName().isEmpty())
                return widget()->accessibleName();
            if (auto *label = qobject_cast<QLabel *>(widget()))
                return label->text();
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        if (!isButton(widget()))
            return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction() && isButton(widget())) {
            if (widget()->isEnabled())
                pressBySpace(widget());
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

} // namespace ui
