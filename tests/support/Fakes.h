#pragma once

#include "kit/MessageBoxes.h"
#include "kit/Pause.h"
#include "program/Program.h"
#include "kit/Sound.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

// Records every box and answers Yes/No questions from a script (No when the script is empty),
// at once. `during` runs while a box is "open", to play what happens behind a modal box; the
// answer then reaches the screen only if it is still there, as with the real boxes.
class FakeMessageBoxes : public ui::MessageBoxes
{
public:
    struct Shown {
        QString text;
        QString title;
        bool question;
    };
    void inform(QWidget *parent, const QString &text, const QString &title, std::function<void()> then = {}) override;
    void ask(QWidget *parent, const QString &text, const QString &title,
             std::function<void(bool yes)> answered) override;
    void whenNoneOpen(QObject *context, std::function<void()> then) override;

    QList<Shown> shown;
    std::deque<bool> answers;
    std::function<void(const Shown &)> during;
};

class FakeSound : public ui::Sound
{
public:
    void beep() override { played.append(QStringLiteral("beep")); }
    void play(const QString &fileName) override { played.append(fileName); }
    QStringList played;
};

// Ends at once; `during` plays what happens while the pause lasts. It may close or delete the
// screen: the end then reaches it only if it is still there, as with the real pause.
class FakePause : public ui::Pause
{
public:
    void after(int ms, QObject *context, std::function<void()> then) override;
    QList<int> waits;
    std::function<void()> during;
};

// For tests of the real boxes: shows one and runs the test's own event loop until it is answered
// (nothing after 10 s).
std::optional<bool> askAndWait(ui::MessageBoxes &boxes, QWidget *parent, const QString &text, const QString &title);
bool informAndWait(ui::MessageBoxes &boxes, QWidget *parent, const QString &text, const QString &title);
// Presses the button with this caption on the box on show, once one is (false after 5 s), after
// it has been open `afterMs`: as a child who reads the box first.
bool pressOnBox(const QString &caption, int afterMs = 0);

// A program with all its services faked and its end recorded instead of carried out. Its
// learners' folder is the current folder when it is made, a test's scratch folder.
struct FakeProgram {
    FakeProgram();
    FakeMessageBoxes boxes;
    FakeSound sound;
    FakePause pause;
    ui::Program program;
    int ends = 0;
};
