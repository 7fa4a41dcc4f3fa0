#pragma once

#include "ui/MessageBoxes.h"
#include "ui/Pause.h"
#include "ui/Program.h"
#include "ui/Sound.h"

#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

// Records every box and answers Yes/No questions from a script (No when the script is empty).
// `during` runs while a box is "open", to play what happens behind a modal box.
class FakeMessageBoxes : public ui::MessageBoxes
{
public:
    struct Shown {
        QString text;
        QString title;
        bool question;
    };
    void inform(QWidget *parent, const QString &text, const QString &title) override;
    bool ask(QWidget *parent, const QString &text, const QString &title) override;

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

// Returns at once; `during` plays what happens while the pause lasts. It may close the guarded
// screen: the fake then reports it gone, as the real pause does.
class FakePause : public ui::Pause
{
public:
    bool wait(int ms, QObject *guard) override;
    QList<int> waits;
    std::function<void()> during;
};

// A program with all its services faked and its end recorded instead of carried out.
struct FakeProgram {
    FakeProgram();
    FakeMessageBoxes boxes;
    FakeSound sound;
    FakePause pause;
    ui::Program program;
    int ends = 0;
};
