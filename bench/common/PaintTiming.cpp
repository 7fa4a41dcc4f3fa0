/*
 * Times, inside one process, how long a widget takes from show() or a simulated click until its
 * first paint has been handled, and prints each series beside the toolkit's floor. A PaintWatch,
 * installed as an application-wide event filter, is armed on a widget. waitFor spins the event
 * loop until the watch's done flag turns true. settle runs between measurements so deletions and
 * queued events from one run are not charged to the next. runGameBench picks the platform before
 * the QApplication exists, measures the floor, builds the program, opens the game screen from the
 * cover, hands it to the benchmark's prepare, times the click and reports.
 */
#include "PaintTiming.h"

#include "app/Screens.h"
#include "ui/Fonts.h"
#include "ui/Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace bench {

// Re-armed before each measurement: done and the seen mark are cleared, and a null target makes
// the filter ignore every paint.
void PaintWatch::arm(QWidget *w, bool window)
{
    target = w;
    wholeWindow = window;
    done = false;
    m_seen = false;
}

// Only the first Paint of the target counts, or with wholeWindow the first Paint of any widget in
// the target's window. done is set by a queued call, so it turns true only after that paint has
// finished and control is back in the event loop. Returning false lets every paint go through.
bool PaintWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (m_seen || !target || event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (w == target || (wholeWindow && w->window() == target)) {
        m_seen = true;
        QMetaObject::invokeMethod(qApp, [this] { done = true; }, Qt::QueuedConnection);
    }
    return false;
}

void waitFor(const bool &flag)
{
    // Each pass waits at most 5 ms for events; the loop never returns if the armed widget is never
    // painted.
    while (!flag)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        // Deferred deletes are sent explicitly so widgets freed with deleteLater are gone before
        // the next run. The five passes let events posted by one pass run in the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

Figures summarise(std::vector<double> ms)
{
    // Needs at least two values. With [9, 5, 2, 3, 4], first is 9 and the sorted rest [2, 3, 4, 5]
    // gives median (3 + 4) / 2 = 3.5, min 2 and max 5.
    const double first = ms.front();
    ms.erase(ms.begin());
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    const size_t n = ms.size();
    const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
    return {first, median, sum / n, ms.front(), ms.back()};
}

void report(const char *what, const Figures &f, double floorMedian)
{
    // The last figure is this median over the floor's median, so the floor's own line reads 1.0 x.
    std::printf("%-40s first %7.2f ms | then median %7.2f  mean %7.2f  min %7.2f  max %7.2f  (%.1f x floor)\n",
                what, f.first, f.median, f.mean, f.min, f.max, f.median / floorMedian);
}

void choosePlatform()
{
    // Must run before the QApplication is made, since the platform is chosen when it starts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void useProgramFonts()
{
    ui::installFontSubstitutes();
    QApplication::setFont(QFont(ui::kGothic, QApplication::font().pointSize()));
}

Floor measureFloor(PaintWatch &watch, int iterations)
{
    Floor floor;
    QElapsedTimer clock;
    for (int i = 0; i < iterations; ++i) {
        auto *label = new QLabel(QStringLiteral(u"ことのは丸"));
        watch.arm(label, true);
        clock.start();
        // wholeWindow is set so a paint of the label, which is its own window, counts. The label
        // is deleted and events settled before the next run.
        label->show();
        waitFor(watch.done);
        floor.label.push_back(clock.nsecsElapsed() / 1e6);
        delete label;
        settle();
    }
    // A full-screen backing store, as every game screen pays for.
    for (int i = 0; i < iterations; ++i) {
        auto *blank = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        blank->setGeometry(blank->screen()->geometry());
        watch.arm(blank, true);
        clock.start();
        blank->show();
        waitFor(watch.done);
        floor.blank.push_back(clock.nsecsElapsed() / 1e6);
        delete blank;
        settle();
    }
    return floor;
}

Opening measureOpening(ui::Program &program, PaintWatch &watch, const QString &picture, int iterations)
{
    Opening opening;
    QElapsedTimer clock;
    for (int i = 0; i < iterations; ++i) {
        QWidget *cover = program.navigator.show(ui::ScreenId::Cover);
        settle();
        auto *target = cover->findChild<QWidget *>(picture);
        // A null target keeps the filter from counting any paint made while the click runs. built
        // is the time until mouseClick returns, with the screen made and laid out.
        watch.arm(nullptr, true);
        clock.start();
        QTest::mouseClick(target, Qt::LeftButton);
        opening.built.push_back(clock.nsecsElapsed() / 1e6);
        // The navigator's current screen is now the one the click opened, and the wait ends at its
        // first paint. The last iteration leaves this screen open for the click measurement.
        watch.arm(program.navigator.current(), true);
        waitFor(watch.done);
        opening.painted.push_back(clock.nsecsElapsed() / 1e6);
        settle();
    }
    return opening;
}

std::vector<double> measureClickToPaint(PaintWatch &watch, const std::function<void()> &reset, QWidget *clicked,
                                        QWidget *repainted, int iterations)
{
    std::vector<double> ms;
    QElapsedTimer clock;
    for (int i = 0; i < iterations; ++i) {
        // reset runs before the clock starts. Arming without wholeWindow means only the repainted
        // widget's own paint ends the timing, not a sibling's.
        reset();
        settle();
        watch.arm(repainted, false);
        clock.start();
        QTest::mouseClick(clicked, Qt::LeftButton);
        waitFor(watch.done);
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    return ms;
}

int runGameBench(int argc, char *argv[], const GameBench &bench)
{
    choosePlatform();
    QApplication app(argc, argv);
    useProgramFonts();
    // At least 2 runs, since summarise sets the first one apart. An argument of 1, or one that
    // atoi reads as 0, gives 2; no argument gives 30.
    const int iterations = argc > 1 ? std::max(2, std::atoi(argv[1])) : 30;

    PaintWatch watch;
    // Installed on the application, the watch sees the events of every widget, including screens
    // made later.
    app.installEventFilter(&watch);
    const Floor floorMs = measureFloor(watch, iterations);

    ui::QtMessageBoxes boxes;
    SilentSound sound;
    ui::EventLoopPause pause;
    ui::Program program(boxes, sound, pause);
    registerScreens(program);

    const Opening opening = measureOpening(program, watch, bench.picture, iterations);
    // Each opening iteration shows the cover again, so this is the game screen the last iteration
    // opened; its size is the one printed.
    QWidget *screen = program.navigator.current();
    const GameBench::Click click = bench.prepare(screen);
    settle();
    const std::vector<double> clickMs =
        measureClickToPaint(watch, click.reset, click.clicked, click.repainted, iterations);

    const Figures floor = summarise(floorMs.label);
    std::printf("platform %s, screen %dx%d, %d iterations each\n", qPrintable(QGuiApplication::platformName()),
                screen->width(), screen->height(), iterations);
    // Every ratio is taken against the bare label's median, so the blank-window line shows what a
    // full-screen backing store adds.
    report("floor: bare label, show to first paint", floor, floor.median);
    report("blank full-screen window, show to paint", summarise(floorMs.blank), floor.median);
    report(bench.openedLine, summarise(opening.painted), floor.median);
    report("  of which making and laying out", summarise(opening.built), floor.median);
    report(bench.clickLine, summarise(clickMs), floor.median);
    return 0;
}

} // namespace bench
