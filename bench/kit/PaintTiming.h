#pragma once

// What the screen benchmarks share: a silent sound service, a watch that reports when a paint has
// gone out, the floor they are measured beside, and the summary they print.
#include "ui/Sound.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace benchkit {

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

    void arm(QWidget *w, bool window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_target;
    bool m_wholeWindow = false;
    bool m_seen = false;
};

void waitFor(const bool &flag);
// Lets deletions and pending events run, so one measurement does not pay for the last.
void settle();

struct Figures {
    double first, median, mean, min, max;
};

// The first run is reported apart: it pays for fonts, pictures and caches that later runs reuse.
Figures summarise(std::vector<double> ms);
void report(const char *what, const Figures &f, double floorMedian);

// Milliseconds from the call of `start` until the paint of the widget it returns (or of its
// whole window) has gone out, once per iteration, with `between` run untimed before each. When
// `untilReturned` is given it gets the time `start` itself took.
std::vector<double> timeToPaint(PaintWatch &watch, int iterations, const std::function<void()> &between,
                                const std::function<QWidget *()> &start, bool wholeWindow,
                                std::vector<double> *untilReturned = nullptr);

// The floor: a bare top-level label from show() to its first paint; and an empty frameless window
// covering the screen, which pays for a full-screen backing store as a game screen does.
Figures floorFigures(PaintWatch &watch, int iterations);
Figures blankWindowFigures(PaintWatch &watch, int iterations);

// A click on card 1 of a game screen to its repaint, the page set up afresh untimed before each.
std::vector<double> cardClickTimes(PaintWatch &watch, int iterations, QWidget *screen,
                                   const std::function<void()> &freshPage);

// What a screen benchmark prints: its floor and blank window, the opening of the screen (and the
// part of it spent before the first paint was asked for), and the card click.
struct ScreenTimings {
    Figures floor, blank;
    std::vector<double> open, build, card;
};
void printTimings(const char *opening, const QWidget *screen, int iterations, const ScreenTimings &t);

// Before the application is made: offscreen unless QT_QPA_PLATFORM says otherwise.
void chooseOffscreen();
// After it: the program's fonts; returns the iteration count from the command line (30).
int setUp(int argc, char *argv[]);

} // namespace benchkit
