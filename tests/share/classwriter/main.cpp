// One PC of a class on a shared folder, without a window: the learner files changed through the
// same functions as the program's screens, for tests/share/share.sh to run several at the same
// moment on several mounts of one share, or to kill one in the middle.
//
//   classwriter <folder> add <prefix> <count>     adds <prefix>0 ... and prints "added <name>" once
//                                                  each add is confirmed, as the screen would show it
//   classwriter <folder> delete <name>...         prints "deleted <name>" once confirmed
//   classwriter <folder> save <name> <count>      saves the record count times, pages 1, 2, ...;
//                                                  prints "saved <name> <pages>" once confirmed
//   classwriter <folder> mistakes <name> <count>  appends count wrong pairs to the mistake log
//   classwriter <folder> hold <ms>                takes the folder lock, prints "held", keeps it
//   classwriter <folder> lock                     takes the folder lock once; prints the time it
//                                                  took in ms, or "busy" or "unwritable"
//   classwriter <folder> start                    clears what killed writes left, as a start of
//                                                  the program does
//   classwriter <folder> pupil <name> <add at> <save at>
//                                                  a child of a class (bench/share/class.sh): adds
//                                                  the learner at <add at>, then saves its record
//                                                  at <save at> (ms since the epoch; at once when
//                                                  it has passed); prints for each "add|save <name>
//                                                  <started> <told> done|busy|unwritable|failed"
//
// Ends with 1 when any change was not made.
#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerRecord.h"
#include "learnerfiles/ListChanges.h"
#include "learnerfiles/MistakeLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString problemName(FolderProblem problem)
{
    switch (problem) {
    case FolderProblem::None:
        return QStringLiteral("a file could not be written");
    case FolderProblem::Busy:
        return QStringLiteral("busy");
    case FolderProblem::Unwritable:
        return QStringLiteral("unwritable");
    }
    return QString();
}

// The word of a change's outcome in a pupil's line: one word, for a script to read.
const char *outcome(bool done, FolderProblem problem)
{
    if (done)
        return "done";
    switch (problem) {
    case FolderProblem::None:
        break;
    case FolderProblem::Busy:
        return "busy";
    case FolderProblem::Unwritable:
        return "unwritable";
    }
    return "failed";
}

void waitUntil(qint64 msSinceEpoch)
{
    const qint64 left = msSinceEpoch - QDateTime::currentMSecsSinceEpoch();
    if (left > 0)
        QThread::msleep(static_cast<unsigned long>(left));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3 || !QDir::setCurrent(args.at(1))) {
        std::fprintf(stderr, "usage: classwriter <folder> add|delete|save|mistakes|hold|lock|start|pupil ...\n");
        return 2;
    }
    const QString folder = QDir::currentPath();
    const QString command = args.at(2);
    int failed = 0;
    if (command == QLatin1String("add") && args.size() == 5) {
        for (int i = 0; i < args.at(4).toInt(); ++i) {
            const QString name = args.at(3) + QString::number(i);
            const learners::ListChange change = learners::addLearner(folder, name, 10);
            if (change.done) {
                say(QStringLiteral("added ") + name);
            } else {
                say(QStringLiteral("not added %1: %2").arg(name, problemName(change.problem)));
                ++failed;
            }
        }
    } else if (command == QLatin1String("delete")) {
        for (const QString &name : args.mid(3)) {
            const learners::ListChange change = learners::deleteLearner(folder, name, 0);
            if (change.done) {
                say(QStringLiteral("deleted ") + name);
            } else {
                say(QStringLiteral("not deleted %1: %2").arg(name, problemName(change.problem)));
                ++failed;
            }
        }
    } else if (command == QLatin1String("save") && args.size() == 5) {
        for (int i = 1; i <= args.at(4).toInt(); ++i) {
            FolderProblem problem = FolderProblem::None;
            if (record::save(folder, args.at(3), {qint16(i % 88), 8}, &problem)) {
                say(QStringLiteral("saved %1 %2").arg(args.at(3)).arg(i % 88));
            } else {
                say(QStringLiteral("not saved %1: %2").arg(args.at(3), problemName(problem)));
                ++failed;
            }
        }
    } else if (command == QLatin1String("mistakes") && args.size() == 5) {
        for (int i = 0; i < args.at(4).toInt(); ++i) {
            const mistakes::Mistake m{QDate(2026, 12, 13), i % 88, {QStringLiteral(u"山"), QStringLiteral(u"川")},
                                      {QStringLiteral(u"かわ"), QStringLiteral(u"やま")}};
            if (!mistakes::append(folder, args.at(3), m)) {
                say(QStringLiteral("not appended %1").arg(i));
                ++failed;
            }
        }
    } else if (command == QLatin1String("hold") && args.size() == 4) {
        FolderLock lock(folder);
        if (!lock.acquire())
            return 1;
        say(QStringLiteral("held"));
        QThread::msleep(args.at(3).toULong());
    } else if (command == QLatin1String("lock") && args.size() == 3) {
        QElapsedTimer timer;
        timer.start();
        FolderLock lock(folder);
        const bool held = lock.acquire();
        say(held ? QString::number(timer.elapsed())
                 : lock.problem() == FolderProblem::Busy ? QStringLiteral("busy") : QStringLiteral("unwritable"));
        failed = !held;
    } else if (command == QLatin1String("pupil") && args.size() == 6) {
        const QString name = args.at(3);
        waitUntil(args.at(4).toLongLong());
        qint64 started = QDateTime::currentMSecsSinceEpoch();
        const learners::ListChange change = learners::addLearner(folder, name, 10);
        say(QStringLiteral("add %1 %2 %3 %4")
                .arg(name)
                .arg(started)
                .arg(QDateTime::currentMSecsSinceEpoch())
                .arg(QLatin1String(outcome(change.done, change.problem))));
        failed += !change.done;
        if (change.done) {
            waitUntil(args.at(5).toLongLong());
            started = QDateTime::currentMSecsSinceEpoch();
            FolderProblem problem = FolderProblem::None;
            const bool saved = record::save(folder, name, {1, 10}, &problem);
            say(QStringLiteral("save %1 %2 %3 %4")
                    .arg(name)
                    .arg(started)
                    .arg(QDateTime::currentMSecsSinceEpoch())
                    .arg(QLatin1String(outcome(saved, problem))));
            failed += !saved;
        }
    } else if (command == QLatin1String("start") && args.size() == 3) {
        learners::removeStrayTemporaries(folder);
    } else {
        std::fprintf(stderr, "usage: classwriter <folder> add|delete|save|mistakes|hold|lock|start|pupil ...\n");
        return 2;
    }
    return failed ? 1 : 0;
}
