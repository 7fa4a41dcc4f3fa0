/*
 * Fakes of the program's message boxes and pause that finish at once and record what was shown or
 * waited, plus helpers that drive the real boxes through a test's own event loop. inform and ask
 * append a Shown entry, run the test's `during` hook as if behind the open box, then call the
 * continuation only when the parent was null or is still alive afterwards. ask takes its answers
 * from the front of the queue. FakeProgram wires these fakes into a program whose folder is the
 * current one.
 */
#include "Fakes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWidget>

void FakeMessageBoxes::inform(QWidget *parent, const QString &text, const QString &title, std::function<void()> then)
{
    // Taken before `during` runs, so a screen that the hook deletes reads as gone and its
    // continuation is dropped.
    const QPointer<QWidget> screen(parent);
    shown.append({text, title, false});
    if (during)
        during(shown.last());
    if (then && (!parent || screen))
        then();
}

void FakeMessageBoxes::ask(QWidget *parent, const QString &text, const QString &title,
                           std::function<void(bool yes)> answered)
{
    const QPointer<QWidget> screen(parent);
    shown.append({text, title, true});
    if (during)
        during(shown.last());
    // Answers are used front first: the queue {true, false} gives Yes and then No, and an empty
    // queue gives No.
    bool answer = false;
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    if (answered && (!parent || screen))
        answered(answer);
}

void FakeMessageBoxes::whenNoneOpen(QObject *context, std::function<void()> then)
{
    // No fake box ever stays open, so the callback runs at once, unless there is no context.
    if (context)
        then();
}

void FakePause::after(int ms, QObject *context, std::function<void()> then)
{
    const QPointer<QObject> watched(context);
    waits.append(ms);
    if (during)
        during();
    // Unlike inform, a null context makes this pointer null, so the end is dropped.
    if (watched)
        then();
}

FakeProgram::FakeProgram()
    : program(boxes, sound, pause)
{
    program.learnersFolder = QDir::currentPath();
    // The end is counted, so a test can check how many times the program would have ended.
    program.navigator.setEndHandler([this] { ++ends; });
}

std::optional<bool> askAndWait(ui::MessageBoxes &boxes, QWidget *parent, const QString &text, const QString &title)
{
    std::optional<bool> answer;
    boxes.ask(parent, text, title, [&answer](bool yes) { answer = yes; });
    QElapsedTimer waited;
    waited.start();
    // Polls every 5 ms. The optional stays empty when no answer arrives within 10 s.
    while (!answer && waited.elapsed() < 10000)
        QTest::qWait(5);
    return answer;
}

bool informAndWait(ui::MessageBoxes &boxes, QWidget *parent, const QString &text, const QString &title)
{
    bool closed = false;
    boxes.inform(parent, text, title, [&closed] { closed = true; });
    QElapsedTimer waited;
    waited.start();
    while (!closed && waited.elapsed() < 10000)
        QTest::qWait(5);
    return closed;
}

bool pressOnBox(const QString &caption, int afterMs)
{
    const auto openBox = [] { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); };
    QElapsedTimer waited;
    waited.start();
    while (!openBox() && waited.elapsed() < 5000)
        QTest::qWait(5);
    if (!openBox())
        return false;
    if (afterMs > 0)
        QTest::qWait(afterMs);
    // Read again after the wait, because the box may have closed during afterMs.
    QMessageBox *box = openBox();
    if (!box)
        return false;
    for (QAbstractButton *b : box->buttons()) {
        // The caption must match the whole text exactly. If no button has it, the result is false.
        if (b->text() == caption) {
            b->click();
            return true;
        }
    }
    return false;
}
