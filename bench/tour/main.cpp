// The real program, walked through every change of screen and a few message boxes by itself, for
// watching from outside what a desktop shows in between (bench/desktopframes.sh). Each step is
// the click a child would make, sent to the control by its name, and is noted with its time in the
// file named by TOUR_LOG, so the screen samples can be lined up with the steps.
#include "app/Startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace {

void note(const QString &what)
{
    QFile log(qEnvironmentVariable("TOUR_LOG", QStringLiteral("/dev/stderr")));
    if (log.open(QIODevice::Append | QIODevice::Text))
        log.write((what + QLatin1Char('\n')).toUtf8());
}

QObject *named(const QString &name)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (top->objectName() == name)
            return top;
        if (QObject *o = top->findChild<QObject *>(name))
            return o;
    }
    return nullptr;
}

// A press and a release inside the control, as the mouse gives them.
void click(const QString &name)
{
    note(QStringLiteral("click %1").arg(name));
    QObject *o = named(name);
    if (auto *b = qobject_cast<QAbstractButton *>(o)) {
        b->click();
    } else if (auto *a = qobject_cast<QAction *>(o)) {
        a->trigger();
    } else if (auto *w = qobject_cast<QWidget *>(o)) {
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, {}, {});
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
    } else {
        note(QStringLiteral("missing %1").arg(name));
    }
}

// Notes each window once it has painted its first frame, named by what it is (a box by the screen it
// is over), so that screenshots are taken of what is up and named after it.
class ShownWatch : public QObject
{
public:
    ShownWatch() : QObject(qApp) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget)
            return false;
        // A window covered whole by its controls gets no paint of its own: its controls' counts.
        QWidget *w = widget->window();
        if (event->type() == QEvent::Show && widget == w) {
            m_waiting.insert(w);
        } else if (event->type() == QEvent::Paint && m_waiting.remove(w)) {
            QString what = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                     : w->objectName();
            if (qobject_cast<QMessageBox *>(w))
                what = QStringLiteral("box-over-%1").arg(w->parentWidget() ? w->parentWidget()->window()->objectName()
                                                                           : QStringLiteral("nothing"));
            // After the paint, once the frame has gone out.
            QTimer::singleShot(0, [what] { note(QStringLiteral("shown %1").arg(what)); });
        }
        return false;
    }

private:
    QSet<QWidget *> m_waiting;
};

// Answers the message box on show with its first button, a while after it appeared.
void answerBoxLater(int ms)
{
    QTimer::singleShot(ms, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            note(QStringLiteral("box %1").arg(box->windowTitle()));
            box->buttons().value(0)->click();
        } else {
            note(QStringLiteral("no box"));
        }
    });
}

void type(const QString &name, const QString &text)
{
    note(QStringLiteral("type %1 into %2").arg(text, name));
    if (auto *edit = qobject_cast<QLineEdit *>(named(name)))
        edit->setText(text);
}

// A click that opens a message box: the answer is set up first, to be given as soon as the box
// shows.
void clickToBox(const QString &name, int boxMs)
{
    answerBoxLater(boxMs);
    click(name);
}

} // namespace

int main(int argc, char *argv[])
{
    const int pace = qEnvironmentVariableIntValue("TOUR_PACE_MS") > 0 ? qEnvironmentVariableIntValue("TOUR_PACE_MS") : 1500;
    // Answered halfway to the next step: at the step's own pace the answer raced the next click.
    const int answerAfter = pace / 2;
    StartOptions options;
    options.afterFirstPaint = [pace, answerAfter] {
        static const std::vector<std::function<void()>> steps = {
            [] { click(QStringLiteral("imgmekuri")); },          // cover -> matching
            [] { click(QStringLiteral("cmd2he")); },             // matching -> cover
            [] { click(QStringLiteral("imgawase")); },           // cover -> card flip
            [] { click(QStringLiteral("cmd1he")); },             // card flip -> cover
            [answerAfter] { clickToBox(QStringLiteral("mnusiken"), answerAfter); }, // the test-mode notice
            [] { click(QStringLiteral("opsiken")); },            // cover -> learner selection
            [] { click(QStringLiteral("Option3")); },            // a new name
            [] { type(QStringLiteral("Text1"), QStringLiteral("a/b")); },
            [answerAfter] { clickToBox(QStringLiteral("Command2"), answerAfter); }, // a name refused: a box
            [] { click(QStringLiteral("cmdcancel")); },          // learner selection -> cover
            [] { click(QStringLiteral("opsiken")); },            // cover -> learner selection
            [] { click(QStringLiteral("Option3")); },
            [] { type(QStringLiteral("Text1"), QStringLiteral("tour")); },
            [] { click(QStringLiteral("Command2")); },           // learner selection -> test
            [answerAfter] { clickToBox(QStringLiteral("lblend"), answerAfter); }, // save? yes -> cover
            [] { note(QStringLiteral("end")); QApplication::quit(); },
        };
        qApp->installEventFilter(new ShownWatch);
        auto *next = new int(0);
        note(QStringLiteral("cover shown"));
        auto *timer = new QTimer(qApp);
        QObject::connect(timer, &QTimer::timeout, [next] {
            if (*next < int(steps.size()))
                steps[(*next)++]();
        });
        timer->start(pace);
    };
    return runProgram(argc, argv, options);
}
