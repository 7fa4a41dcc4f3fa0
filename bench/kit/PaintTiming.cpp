/*
 * Times, in one process, from a timed step to the handled paint of the widget that step returns,
 * with one loop, timeToPaint, behind every measurement. timeToPaint runs an untimed step, then the
 * timed start, then waits through the PaintWatch event filter until the returned widget's paint is
 * done. floorFigures, blankWindowFigures and cardClickTimes each supply those two steps. summarise
 * and printTimings turn the series into lines, each set against the bare label's median.
 */
#include "PaintTiming.h"

#include "ui/Fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace benchkit {

// Re-armed before each measurement: done and the seen mark are cleared, and a null target keeps
// the filter from counting any paint.
void PaintWatch::arm(QWidget *w, bool window)
{
    m_target = w;
    m_wholeWindow = window;
    done = false;
    m_seen = false;
}

// Only the first Paint of the target, or of its window's widgets with wholeWindow, counts. done is
// set by a queued call, so it turns true only once control is back in the event loop after that
// paint.
bool PaintWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (m_seen || !m_target || event->type() != QEvent::Paint || !watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (w == m_target || (m_wholeWindow && w->window() == m_target)) {
        m_seen = true;
        QMetaObject::invokeMethod(qApp, [this] { done = true; }, Qt::QueuedConnection);
    }
    return false;
}

void waitFor(const bool &flag)
{
    // Spins in passes of at most 5 ms and never returns if the armed widget is never painted.
    while (!flag)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        // Deferred deletes are sent explicitly so widgets freed with deleteLater are gone. Five
        // passes let events posted by one pass run in the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

Figures summarise(std::vector<double> ms)
{
    // Needs at least two values, which setUp's minimum of 2 iterations gives. With [8, 4, 1, 6],
    // first is 8 and the sorted rest [1, 4, 6] has median 4 and mean 11/3.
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
    std::printf("%-40s first %7.2f ms | then median %7.2f  mean %7.2f  min %7.2f  max %7.2f  (%.1f x floor)\n",
                what, f.first, f.median, f.mean, f.min, f.max, f.median / floorMedian);
}

std::vector<double> timeToPaint(PaintWatch &watch, int iterations, const std::function<void()> &between,
                                const std::function<QWidget *()> &start, bool wholeWindow,
                                std::vector<double> *untilReturned)
{
    std::vector<double> ms;
    QElapsedTimer clock;
    for (int i = 0; i < iterations; ++i) {
        if (between)
            between();
        // Disarmed while start runs, so no paint during it is counted. Armed afterwards on the
        // widget that start returned.
        watch.arm(nullptr, wholeWindow);
        clock.start();
        QWidget *target = start();
        // untilReturned gets the time start took, read from the same clock as the full time.
        if (untilReturned)
            untilReturned->push_back(clock.nsecsElapsed() / 1e6);
        watch.arm(target, wholeWindow);
        waitFor(watch.done);
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    return ms;
}

Figures floorFigures(PaintWatch &watch, int iterations)
{
    QLabel *label = nullptr;
    // Deletes the previous run's label and settles before making the next, all untimed. On the
    // first run the label is null, and deleting null does nothing. The last label is deleted after
    // the loop.
    const auto fresh = [&] {
        delete label;
        settle();
        label = new QLabel(QStringLiteral(u"ことのは丸"));
    };
    const std::vector<double> ms = timeToPaint(watch, iterations, fresh, [&] {
        label->show();
        return label;
    }, true);
    delete label;
    settle();
    return summarise(ms);
}

Figures blankWindowFigures(PaintWatch &watch, int iterations)
{
    QWidget *blank = nullptr;
    const auto fresh = [&] {
        delete blank;
        settle();
        blank = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        blank->setGeometry(blank->screen()->geometry());
    };
    const std::vector<double> ms = timeToPaint(watch, iterations, fresh, [&] {
        blank->show();
        return blank;
    }, true);
    delete blank;
    settle();
    return summarise(ms);
}

std::vector<double> cardClickTimes(PaintWatch &watch, int iterations, QWidget *screen,
                                   const std::function<void()> &freshPage)
{
    // Looked up once, so every run clicks the same card widget and freshPage has to leave it in
    // place. wholeWindow is false, so only the card's own paint ends the timing.
    QWidget *card = screen->findChild<QWidget *>(QStringLiteral("lbl(1)"));
    return timeToPaint(watch, iterations, [&] {
        freshPage();
        settle();
    }, [&] {
        QTest::mouseClick(card, Qt::LeftButton);
        return card;
    }, false);
}

void printTimings(const char *opening, const QWidget *screen, int iterations, const ScreenTimings &t)
{
    std::printf("platform %s, screen %dx%d, %d iterations each\n", qPrintable(QGuiApplication::platformName()),
                screen->width(), screen->height(), iterations);
    // Every ratio is set against the bare label's median, so the floor line itself reads 1.0 x.
    const double floor = t.floor.median;
    report("floor: bare label, show to first paint", t.floor, floor);
    report("blank full-screen window, show to paint", t.blank, floor);
    report(opening, summarise(t.open), floor);
    report("  of which making and laying out", summarise(t.build), floor);
    report("card click to its repaint", summarise(t.card), floor);
}

void chooseOffscreen()
{
    // Must run before the QApplication is made, since the platform is read when it starts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int setUp(int argc, char *argv[])
{
    ui::installFontSubstitutes();
    QApplication::setFont(QFont(ui::kGothic, QApplication::font().pointSize()));
    // An argument below 2, or one that atoi reads as 0, gives 2 runs; no argument gives 30.
    return argc > 1 ? std::max(2, std::atoi(argv[1])) : 30;
}

} // namespace benchkit
