#pragma once

// What the game-screen benchmarks share: a paint watch, the toolkit's floor measured the same way
// (a bare label, and a blank full-screen window), and the report lines.
#include "ui/Sound.h"

#include <QObject>
#include <QString>
#include <functional>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace ui {
struct Program;
}

namespace bench {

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

    void arm(QWidget *w, bool window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_seen = false;
};

void waitFor(const bool &flag);
// Lets deferred deletes and pending events run between two measurements.
void settle();

struct Figures {
    double first, median, mean, min, max;
};

// The first run is reported apart: it pays for fonts, pictures and caches that later runs reuse.
Figures summarise(std::vector<double> ms);
void report(const char *what, const Figures &f, double floorMedian);

// Sets up offscreen (unless QT_QPA_PLATFORM says otherwise) before the application is made.
void choosePlatform();
// Installs the program's fonts as the game screens use them.
void useProgramFonts();

struct Floor {
    std::vector<double> label; // a bare top-level label, show() to first paint
    std::vector<double> blank; // an empty frameless window over the whole screen
};
Floor measureFloor(PaintWatch &watch, int iterations);

// From a click on a cover screen picture to the first paint of the game screen it opens, and the
// part of that spent before the click returns (making and laying the screen out).
struct Opening {
    std::vector<double> painted;
    std::vector<double> built;
};
Opening measureOpening(ui::Program &program, PaintWatch &watch, const QString &picture, int iterations);

// From a click on `clicked` to the first paint of `repainted`, with `reset` run untimed before each.
std::vector<double> measureClickToPaint(PaintWatch &watch, const std::function<void()> &reset, QWidget *clicked,
                                        QWidget *repainted, int iterations);

// One game screen's benchmark: the cover picture that opens it, and once it is open (and has its
// first page set up), the control clicked, the one whose repaint ends the timing, and what makes
// the click count again before each run.
struct GameBench {
    QString picture;
    const char *openedLine;
    const char *clickLine;
    struct Click {
        QWidget *clicked;
        QWidget *repainted;
        std::function<void()> reset;
    };
    std::function<Click(QWidget *screen)> prepare;
};
// Runs the floor, the opening and the click, and prints them; argv[1] is the number of iterations.
int runGameBench(int argc, char *argv[], const GameBench &bench);

} // namespace bench
