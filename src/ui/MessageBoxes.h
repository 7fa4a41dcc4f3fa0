#pragma once

#include <QString>

class QWidget;

namespace ui {

// Modal message boxes without an icon. A line break inside a text is a single CR.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    virtual void inform(QWidget *parent, const QString &text, const QString &title) = 0;
    // Yes/No; true for Yes.
    virtual bool ask(QWidget *parent, const QString &text, const QString &title) = 0;
};

class QtMessageBoxes : public MessageBoxes
{
public:
    void inform(QWidget *parent, const QString &text, const QString &title) override;
    bool ask(QWidget *parent, const QString &text, const QString &title) override;
};

} // namespace ui
