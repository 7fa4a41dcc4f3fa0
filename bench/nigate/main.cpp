// The にがて boxes at their largest: a learner with 10,000 lines in the mistake log and 10,000 in
// the にがて file, read and replayed as learner selection does for each learner chosen and the
// にがて screen does when it opens, then a page chosen. Prints the median, the fastest and the
// slowest of several runs, in milliseconds: bench_nigate [runs] [mistake lines] [にがて lines]
#include "bank/QuestionBank.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/NigateLog.h"
#include "learnerfiles/TextFiles.h"
#include "records/NigateBoxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

void printFigures(const char *what, QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %8.2f ms   min %8.2f   max %8.2f   (%lld runs)\n", what, ms.at(ms.size() / 2),
                ms.first(), ms.last(), qlonglong(ms.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? atoi(argv[1]) : 21;
    const int mistakeLines = argc > 2 ? atoi(argv[2]) : 10000;
    const int nigateLines = argc > 3 ? atoi(argv[3]) : 10000;
    QTemporaryDir dir;
    const QString name = QStringLiteral(u"たろう");
    QRandomGenerator random(12345);
    const QDate first(2026, 4, 6);

    // Wrong pairs of the test over a school year, on pages the learner has met.
    QByteArray log;
    for (int i = 0; i < mistakeLines; ++i) {
        const int page = random.bounded(bank::kPageCount);
        const int a = random.bounded(bank::kPairsPerPage);
        const int b = (a + 1 + random.bounded(bank::kPairsPerPage - 1)) % bank::kPairsPerPage;
        const bank::PageData &p = bank::kPages[page];
        const mistakes::Mistake m{first.addDays(i * 300 / mistakeLines), page,
                                  {QString::fromUtf16(p.pairs[a].kanji), QString::fromUtf16(p.pairs[b].kanji)},
                                  {QString::fromUtf16(p.pairs[b].reading), QString::fromUtf16(p.pairs[a].reading)}};
        log = mistakes::appended(log, mistakes::lineOf(m).value());
    }
    QByteArray practice;
    for (int i = 0; i < nigateLines; ++i) {
        const nigatelog::Entry e{first.addDays(i * 300 / nigateLines), 1 + int(random.bounded(bank::kPageCount)),
                                 1 + int(random.bounded(bank::kPairsPerPage)), random.bounded(3) != 0};
        practice = mistakes::appended(practice, nigatelog::lineOf(e).value());
    }
    const auto put = [&dir](const QString &file, const QByteArray &bytes) {
        QFile f(dir.filePath(file));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    if (!put(mistakes::fileName(name), log) || !put(nigatelog::fileName(name), practice)
        || !put(name + QStringLiteral(".dat"), " 87  10 \r\n"))
        return 1;

    QList<double> readMs, pageMs;
    int due = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        const auto read = records::readNigate(dir.path(), name);
        readMs.append(t.nsecsElapsed() / 1e6);
        if (!read)
            return 1;
        const play::nigate::Day today = records::dayOf(first.addDays(301));
        due = read->boxes.dueCount(today);
        t.restart();
        const auto page = play::nigate::choosePage(read->boxes, today, read->pagesReached, bank::kPageCount,
                                                   records::faceOf, [&random] { return random.generateDouble(); });
        pageMs.append(t.nsecsElapsed() / 1e6);
        if (!page && due > 0)
            return 1;
    }
    std::printf("%d mistake lines, %d にがて lines, %d pairs due\n", mistakeLines, nigateLines, due);
    printFigures("read both files and work out the boxes", readMs);
    printFigures("choose a page", pageMs);
    return 0;
}
