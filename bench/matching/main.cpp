// Time from a click on the cover screen's left picture to the first painted matching screen, and
// from a card click to the card's repaint, beside the toolkit's floor measured the same way (a
// bare label from show() to its first paint). Runs in one process, so only the work after the click
// is timed, not the program's start.
//   bench_matching [iterations]     (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "app/Screens.h"
#include "matching/MatchingScreen.h"
#include "ui/Fonts.h"
#include "ui/Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class SilentSound : public ui::Sound
{
public:
    void beep() override {}
    void play(const QString &) override {}
};

// Reports when a paint of the watched widget (or of any widget of the watched window) has been
// handled and control is back in the event loop, that is, after the frame went out.
class PaintWatch : public QObject
{
public:
    bool done = false;
    QPointer<QWidget> target;
    bool wholeWindow = false;

    void arm(QWidget *w, bool window)
    {
        target = w;
        wholeWindow = window;
        done = false;
        m_seen = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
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

private:
    bool m_seen = false;
};

void waitFor(const bool &flag)
{
    while (!flag)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

struct Figures {
    double first, median, mean, min, max;
};

// The first run is reported apart: it pays for fonts, pictures and caches that later runs reuse.
Figures summarise(std::vector<double> ms)
{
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

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::installFontSubstitutes();
    QApplication::setFont(QFont(ui::kGothic, QApplication::font().pointSize()));
    const int iterations = argc > 1 ? std::max(2, std::atoi(argv[1])) : 30;

    PaintWatch watch;
    app.installEventFilter(&watch);
    QElapsedTimer clock;

    // The floor: a bare top-level label from show() to its first paint.
    std::vector<double> floorMs;
    for (int i = 0; i < iterations; ++i) {
        auto *label = new QLabel(QStringLiteral(u"ことのは丸"));
        watch.arm(label, true);
        clock.start();
        label->show();
        waitFor(watch.done);
        floorMs.push_back(clock.nsecsElapsed() / 1e6);
        delete label;
        settle();
    }

    // A second reference: an empty frameless window covering the screen, which pays for a
    // full-screen backing store as the game screen does.
    std::vector<double> blankMs;
    for (int i = 0; i < iterations; ++i) {
        auto *blank = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        blank->setGeometry(blank->screen()->geometry());
        watch.arm(blank, true);
        clock.start();
        blank->show();
        waitFor(watch.done);
        blankMs.push_back(clock.nsecsElapsed() / 1e6);
        delete blank;
        settle();
    }

    ui::QtMessageBoxes boxes;
    SilentSound sound;
    ui::EventLoopPause pause;
    ui::Program program(boxes, sound, pause);
    registerScreens(program);

    std::vector<double> openMs, buildMs;
    for (int i = 0; i < iterations; ++i) {
        QWidget *cover = program.navigator.show(ui::ScreenId::Cover);
        settle();
        auto *picture = cover->findChild<QWidget *>(QStringLiteral("imgmekuri"));
        watch.arm(nullptr, true);
        clock.start();
        QTest::mouseClick(picture, Qt::LeftButton);
        buildMs.push_back(clock.nsecsElapsed() / 1e6);
        QWidget *matching = program.navigator.current();
        watch.arm(matching, true);
        waitFor(watch.done);
        openMs.push_back(clock.nsecsElapsed() / 1e6);
        settle();
    }

    auto *screen = qobject_cast<MatchingScreen *>(program.navigator.current());
    screen->chooseGrade(1);
    settle();
    std::vector<double> cardMs;
    QWidget *card = screen->findChild<QWidget *>(QStringLiteral("lbl(1)"));
    for (int i = 0; i < iterations; ++i) {
        screen->redoPage();
        settle();
        watch.arm(card, false);
        clock.start();
        QTest::mouseClick(card, Qt::LeftButton);
        waitFor(watch.done);
        cardMs.push_back(clock.nsecsElapsed() / 1e6);
    }

    const Figures floor = summarise(floorMs);
    std::printf("platform %s, screen %dx%d, %d iterations each\n", qPrintable(QGuiApplication::platformName()),
                screen->width(), screen->height(), iterations);
    report("floor: bare label, show to first paint", floor, floor.median);
    report("blank full-screen window, show to paint", summarise(blankMs), floor.median);
    report("cover picture click to painted matching", summarise(openMs), floor.median);
    report("  of which making and laying out", summarise(buildMs), floor.median);
    report("card click to its repaint", summarise(cardMs), floor.median);
    return 0;
}
