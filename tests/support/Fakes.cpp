#include "Fakes.h"

#include <QPointer>

void FakeMessageBoxes::inform(QWidget *, const QString &text, const QString &title)
{
    shown.append({text, title, false});
    if (during)
        during(shown.last());
}

bool FakeMessageBoxes::ask(QWidget *, const QString &text, const QString &title)
{
    shown.append({text, title, true});
    if (during)
        during(shown.last());
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

bool FakePause::wait(int ms, QObject *guard)
{
    QPointer<QObject> watched(guard);
    waits.append(ms);
    if (during)
        during();
    return !watched.isNull();
}

FakeProgram::FakeProgram()
    : program(boxes, sound, pause)
{
    program.navigator.setEndHandler([this] { ++ends; });
}
