// The teacher's record at school scale: a folder of 1,000 learners with 100,000 mistake lines
// and as many lines of にがて practice, read, opened in the window, sorted by every column, drawn
// and exported. Prints the median, the fastest and the slowest of several runs of each, in
// milliseconds. Runs offscreen unless a platform is set. The class folder is made in the system's
// temporary folder, or inside BENCH_RECORDS_IN (a mount of the school's share, bench/share.sh):
// bench_records [runs] [learners] [mistake lines] [にがて lines]
#include "learnerfiles/LearnerList.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/NigateLog.h"
#include "learnerfiles/TextFiles.h"
#include "bank/QuestionBank.h"
#include "records/ClassRecords.h"
#include "records/Csv.h"
#include "screens/records/RecordModel.h"
#include "screens/records/RecordWindow.h"
#include "kit/MessageBoxes.h"

#include <QApplication>
#include <QPrinter>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct Figures {
    QList<double> ms;
    void print(const char *what) const
    {
        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-44s median %8.1f ms   min %8.1f   max %8.1f   (%lld runs)\n", what,
                    sorted.at(sorted.size() / 2), sorted.first(), sorted.last(), qlonglong(sorted.size()));
        // Every run in its order, to tell a slow first run from a slow machine.
        if (qEnvironmentVariableIsSet("BENCH_DETAIL")) {
            std::printf("    ");
            for (double each : ms)
                std::printf("%.1f ", each);
            std::printf("\n");
        }
    }
};

double timed(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// Names of three to eight kana, pages and levels spread over the class, and mistake lines of
// real pages, a few learners with many more than the rest, as in a class where some struggle.
// Each learner's にがて file holds practice of the pairs of its own mistakes: clean finds and
// misses over the days after, in the share of the lines the mistakes have.
void layDownSchool(const QString &folder, int learners, int lines, int nigateLines)
{
    QRandomGenerator random(20261213);
    QStringList names;
    QList<learners::ListEntry> entries;
    for (int i = 0; i < learners; ++i) {
        names.append(QStringLiteral(u"がくしゅうしゃ%1").arg(i));
        entries.append(learners::entryFor(names.last()).value());
    }
    QDir::setCurrent(folder);
    learners::writeEntries(folder, entries);
    const int levels[] = {10, 8, 6};
    QList<int> share(learners);
    int total = 0;
    for (int i = 0; i < learners; ++i)
        total += share[i] = 1 + int(random.bounded(i % 10 == 0 ? 10 : 3));
    for (int i = 0; i < learners; ++i) {
        textfiles::writeBytes(names[i] + ".dat", QByteArray::number(random.bounded(88)) + ","
                                                     + QByteArray::number(levels[random.bounded(3)]) + "\r\n");
        static int given = 0, givenPractice = 0;
        const int mine = i + 1 < learners ? int(qint64(lines) * share[i] / total) : lines - given;
        given += mine;
        const int practice = i + 1 < learners ? int(qint64(nigateLines) * share[i] / total) : nigateLines - givenPractice;
        givenPractice += practice;
        QByteArray bytes, practiced;
        for (int k = 0; k < mine; ++k) {
            const int pagesPassed = int(random.bounded(88));
            const bank::PageData *page = bank::findPage(pagesPassed);
            const int a = int(random.bounded(6)), b = (a + 1 + int(random.bounded(5))) % 6;
            const mistakes::Mistake m{QDate(2024, 4, 1).addDays(k % 700), pagesPassed,
                                      {QString::fromUtf16(page->pairs[a].kanji), QString::fromUtf16(page->pairs[b].kanji)},
                                      {QString::fromUtf16(page->pairs[b].reading), QString::fromUtf16(page->pairs[a].kanji)}};
            bytes += mistakes::lineOf(m).value() + "\r\n";
            if (k < practice) {
                practiced += QDate(2024, 4, 2).addDays(k % 700 + int(random.bounded(3))).toString(Qt::ISODate).toLatin1()
                             + ',' + QByteArray::number(pagesPassed + 1) + ',' + QByteArray::number(a + 1)
                             + (random.bounded(4) == 0 ? ",miss\r\n" : ",ok\r\n");
            }
        }
        textfiles::writeBytes(mistakes::fileName(names[i]), bytes);
        if (!practiced.isEmpty())
            textfiles::writeBytes(nigatelog::fileName(names[i]), practiced);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    const int learners = argc > 2 ? std::atoi(argv[2]) : 1000;
    const int lines = argc > 3 ? std::atoi(argv[3]) : 100000;
    const int nigateLines = argc > 4 ? std::atoi(argv[4]) : lines;

    const QString in = qEnvironmentVariable("BENCH_RECORDS_IN");
    QTemporaryDir dir(in.isEmpty() ? QDir::tempPath() + QStringLiteral("/bench_records-XXXXXX")
                                   : in + QStringLiteral("/records-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "bench_records: no class folder could be made in %s\n", qPrintable(in));
        return 1;
    }
    layDownSchool(dir.path(), learners, lines, nigateLines);
    const records::ClassRecord sample = records::readFolder(dir.path());
    int counted = 0;
    for (const records::LearnerRow &row : sample.learners)
        counted += row.wrongPairs;
    std::printf("%lld learners, %d mistake lines read, %d にがて lines written\n", qlonglong(sample.learners.size()),
                counted, nigateLines);

    Figures read, open, stall, sort, draw, csv, pdf;
    ui::QtMessageBoxes boxes;
    for (int r = 0; r < runs; ++r) {
        read.ms.append(timed([&] { records::readFolder(dir.path()); }));

        records::RecordWindow *window = nullptr;
        // The longest the event loop went without turning while the window opened: what a
        // teacher would feel as the window hanging.
        QElapsedTimer sinceTurn;
        double longest = 0;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTurn.nsecsElapsed() / 1e6);
            sinceTurn.restart();
        });
        open.ms.append(timed([&] {
            sinceTurn.start();
            watch.start();
            window = new records::RecordWindow(dir.path(), boxes);
            QSignalSpy loaded(window, &records::RecordWindow::loaded);
            window->show();
            loaded.wait(60000);
            window->grab();
        }));
        watch.stop();
        stall.ms.append(longest);
        for (int c = 0; c < records::ColumnCount; ++c) {
            for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                // Until the sorted table and chart are drawn.
                sort.ms.append(timed([&] {
                    window->table()->sortByColumn(c, order);
                    window->repaint();
                }));
            }
        }
        draw.ms.append(timed([&] { window->grab(); }));
        const QString file = dir.filePath(QStringLiteral("class.csv"));
        csv.ms.append(timed([&] { window->exportCsv(file); }));
        pdf.ms.append(timed([&] {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("class.pdf")));
            window->printTo(printer);
        }));
        delete window;
    }
    read.print("read the folder (worker thread)");
    open.print("open the window until shown and drawn");
    stall.print("longest UI-thread stall while opening");
    sort.print("sort by one column and redraw (UI thread)");
    draw.print("draw the whole window");
    csv.print("write the CSV");
    pdf.print("print to PDF");
    return 0;
}
