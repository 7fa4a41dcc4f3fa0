#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace ui {

// Modal message boxes without an icon. A line break inside a text is a single CR.
//
// A box is shown and the call returns at once; what follows the answer goes in `then`, which runs
// only while `parent` is still there: a box goes with the screen it was shown for, and so does
// its answer. Modal for the whole program, as the screens take no input while it is open; timers
// go on meanwhile.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    virtual void inform(QWidget *parent, const QString &text, const QString &title,
                        std::function<void()> then = {}) = 0;
    // Yes/No; true for Yes.
    virtual void ask(QWidget *parent, const QString &text, const QString &title,
                     std::function<void(bool yes)> answered) = 0;
    // Runs `then` at once when no box is open, otherwise once the last one has been answered and
    // its follow-up has run; not at all if `context` has gone by then.
    virtual void whenNoneOpen(QObject *context, std::function<void()> then) = 0;
};

class QtMessageBoxes : public MessageBoxes
{
public:
    QtMessageBoxes() = default;
    // Boxes still open go first: their answers would reach nothing.
    ~QtMessageBoxes() override;
    QtMessageBoxes(const QtMessageBoxes &) = delete;
    QtMessageBoxes &operator=(const QtMessageBoxes &) = delete;

    void inform(QWidget *parent, const QString &text, const QString &title,
                std::function<void()> then = {}) override;
    void ask(QWidget *parent, const QString &text, const QString &title,
             std::function<void(bool yes)> answered) override;
    void whenNoneOpen(QObject *context, std::function<void()> then) override;

private:
    struct Waiting {
        QPointer<QObject> context;
        std::function<void()> then;
    };
    void opened(QWidget *box);
    void closed(QWidget *box);
    void runWaiting();

    std::vector<QPointer<QWidget>> m_open;
    std::vector<Waiting> m_waiting;
    QObject m_context; // ends this object's own connections with it
};

} // namespace ui
