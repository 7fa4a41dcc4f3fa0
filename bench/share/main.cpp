// Adding a learner and saving a record, timed one by one in a class folder (bench/share.sh runs it
// on a local folder and on a Samba share through smbnetfs). Prints the median with min and max.
//   bench_share FOLDER [RUNS] [LABEL]
#include "learnerfiles/LearnerRecord.h"
#include "learnerfiles/ListChanges.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Sorts its own copy of the timings, then prints the median, the fastest and the slowest. With no
// timings at all it prints only how many attempts failed.
void report(const char *what, const QString &label, QList<double> ms, int failed)
{
    std::sort(ms.begin(), ms.end());
    if (ms.isEmpty()) {
        std::printf("%-5s %-18s all %d failed\n", what, qPrintable(label), failed);
        return;
    }
    const qsizetype n = ms.size();
    // With an even count the median is the mean of the two middle values: 3, 5, 8 and 10 ms give
    // 6.5 ms.
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    std::printf("%-5s %-18s median %7.1f ms  (min %6.1f, max %7.1f)  n=%lld%s\n", what, qPrintable(label), median,
                ms.first(), ms.last(), static_cast<long long>(n),
                failed ? qPrintable(QStringLiteral("  %1 failed").arg(failed)) : "");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || !QDir::setCurrent(args.at(1))) {
        std::fprintf(stderr, "usage: bench_share FOLDER [RUNS] [LABEL]\n");
        return 2;
    }
    const QString folder = QDir::currentPath();
    // A RUNS argument that is not a number reads as 0, so nothing is timed and both lines print
    // "all 0 failed".
    const int runs = args.size() > 2 ? args.at(2).toInt() : 30;
    const QString label = args.size() > 3 ? args.at(3) : args.at(1);
    // The process id in every name keeps the learners of two runs going at once apart.
    const QString prefix = QStringLiteral("bench%1-").arg(QCoreApplication::applicationPid());
    learners::createListIfMissing(folder);
    QList<double> adds, saves;
    int addsFailed = 0, savesFailed = 0;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        const QString name = prefix + QString::number(i);
        timer.start();
        const bool added = learners::addLearner(folder, name, 10).done;
        const double addMs = timer.nsecsElapsed() / 1e6;
        // A failed add keeps no time, so it cannot pull the median; it only adds to the failure
        // count.
        added ? adds.append(addMs) : void(++addsFailed);
        timer.start();
        const bool saved = record::save(folder, name, {qint16(i % 88), 10});
        const double saveMs = timer.nsecsElapsed() / 1e6;
        saved ? saves.append(saveMs) : void(++savesFailed);
    }
    report("add", label, adds, addsFailed);
    report("save", label, saves, savesFailed);
    // Any failed add or save ends the program with 1.
    return addsFailed || savesFailed ? 1 : 0;
}
