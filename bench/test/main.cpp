// Time from "はじめる" in learner selection to the first painted test screen, and from a card click
// to the card's repaint, beside the toolkit's floor measured the same way (a bare label from show()
// to its first paint). Runs in one process inside a folder of its own holding one learner.
//   bench_test [iterations]     (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "PaintTiming.h"

#include "app/Screens.h"
#include "test/TestScreen.h"
#include "ui/Program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace benchkit;

namespace {

// Every question is answered No, so leaving the test screen writes nothing and waits for no one.
class NoBoxes : public ui::MessageBoxes
{
public:
    void inform(QWidget *, const QString &, const QString &) override {}
    bool ask(QWidget *, const QString &, const QString &) override { return false; }
};

bool putLearner(const QByteArray &list, const QString &record, const QByteArray &bytes)
{
    QFile l(QStringLiteral("so7siyou.dat"));
    QFile r(record);
    return l.open(QIODevice::WriteOnly) && l.write(list) == list.size() && r.open(QIODevice::WriteOnly)
        && r.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char *argv[])
{
    chooseOffscreen();
    QApplication app(argc, argv);
    const int iterations = setUp(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path()) || !putLearner(" 1 \r\nhana\r\n", "hana.dat", " 40  8 \r\n"))
        return 1;

    PaintWatch watch;
    app.installEventFilter(&watch);
    ScreenTimings t;
    t.floor = floorFigures(watch, iterations);
    t.blank = blankWindowFigures(watch, iterations);

    NoBoxes boxes;
    SilentSound sound;
    ui::EventLoopPause pause;
    ui::Program program(boxes, sound, pause);
    registerScreens(program);

    QPushButton *start = nullptr;
    const auto learnerChosen = [&] {
        if (auto *test = qobject_cast<TestScreen *>(program.navigator.current()))
            test->endTest();
        QWidget *learners = program.navigator.show(ui::ScreenId::Learners);
        settle();
        learners->findChild<QListWidget *>(QStringLiteral("List1"))->setCurrentRow(0);
        start = learners->findChild<QPushButton *>(QStringLiteral("Command2"));
    };
    t.open = timeToPaint(watch, iterations, learnerChosen, [&] {
        QTest::mouseClick(start, Qt::LeftButton);
        return program.navigator.current();
    }, true, &t.build);
    settle();

    auto *screen = qobject_cast<TestScreen *>(program.navigator.current());
    if (!screen)
        return 1;
    t.card = cardClickTimes(watch, iterations, screen, [screen] { screen->redoPage(); });
    printTimings("start (hajimeru) click to painted test", screen, iterations, t);
    screen->endTest();
    settle();
    return 0;
}
