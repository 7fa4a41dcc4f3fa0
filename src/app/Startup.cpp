#include "app/Startup.h"

#include "app/CommandLine.h"
#include "app/Folders.h"
#include "app/ProgramStyle.h"
#include "app/Screens.h"
#include "app/SingleInstance.h"
#include "learnerfiles/ListChanges.h"
#include "ui/Fonts.h"
#include "ui/Keyboard.h"
#include "ui/Pictures.h"
#include "ui/Program.h"

#include <QApplication>
#include <QDir>
#include <QPixmapCache>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>

namespace {

// Work that can wait until the first screen is on show: drawing the window icon at every size the
// desktop asks for takes longer than building the whole cover screen.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(ui::Program &program, std::function<void()> then)
        : m_program(&program), m_then(std::move(then)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow() && !m_done) {
            m_done = true;
            qApp->removeEventFilter(this);
            auto then = std::move(m_then);
            ui::Program *program = m_program;
            // After this paint has reached the screen, not before.
            QMetaObject::invokeMethod(qApp, [then, program] {
                if (then)
                    then();
                QMetaObject::invokeMethod(qApp, [program] {
                    QApplication::setWindowIcon(ui::pictures::windowIcon());
                    // Once the cover screen has settled: sooner, the work would compete with its
                    // first frames; a child's first click comes much later.
                    QTimer::singleShot(300, qApp, [program] {
                        if (const QScreen *screen = QGuiApplication::primaryScreen())
                            prepareScreens(*program, screen->geometry());
                    });
                }, Qt::QueuedConnection);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    ui::Program *m_program;
    std::function<void()> m_then;
    bool m_done = false;
};

void print(std::FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// --help and --version answer without a display, so they are read before the toolkit starts.
bool answeredWithoutWindow(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const commandline::Options o = commandline::parse(arguments);
    if (o.help)
        print(stdout, commandline::usage());
    else if (o.version)
        print(stdout, commandline::version());
    return o.help || o.version;
}

} // namespace

int runProgram(int argc, char *argv[], const StartOptions &options)
{
    if (answeredWithoutWindow(argc, argv))
        return 0;
    QApplication app(argc, argv);
    QApplication::setStyle(new ProgramStyle);
    QApplication::setApplicationName(QStringLiteral("kotonohamaru"));
    // The toolkit has taken its own options out by now; anything left over is a mistake.
    const commandline::Options commandLine = commandline::parse(QApplication::arguments().mid(1));
    if (!commandLine.error.isEmpty()) {
        print(stderr, commandLine.error + QLatin1Char('\n') + commandline::usage());
        return 2;
    }
    ui::installFontSubstitutes();
    // Before the first control is made: a screen reader's view of a control is made with it.
    ui::Keyboard::install();
    ui::pictures::setDiskCache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                               + QStringLiteral("/pictures"));
    // Only the style's small images live there; the pictures keep their own drawings. A large limit
    // would let every screen switch leave its images behind until the limit is reached.
    QPixmapCache::setCacheLimit(2 * 1024);
    // Menus and message boxes: large enough for a child to read at a glance.
    QApplication::setFont(QFont(ui::installedFamily(ui::kGothic), 12));

    ui::QtMessageBoxes boxes;
    const QString executableDir = QCoreApplication::applicationDirPath();
    const folders::ProgramFiles files = folders::findProgramFiles(executableDir);
    ui::QtSound sound(files.waves, files.modules);
    ui::Program *current = nullptr;
    ui::EventLoopPause pause([&current] { return current && current->navigator.ending(); });

    SingleInstance instance;
    if (!instance.acquire()) {
        boxes.inform(nullptr, QStringLiteral(u"下にあるよ"), QStringLiteral(u"警告"));
        return 0;
    }

    const folders::DataFolder data = folders::chooseDataFolder(
        files, executableDir, commandLine.dataDir, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Better no start at all than a child's progress that silently goes nowhere.
    if (data.path.isEmpty() || !QDir::setCurrent(data.path)) {
        print(stderr, data.problem + QLatin1Char('\n'));
        boxes.inform(nullptr, data.problem, QStringLiteral(u"ことのは丸　Ver 3"));
        return 1;
    }
    // From here on the learner list and records are opened by their bare names.
    learners::removeStrayTemporaries();

    ui::Program program(boxes, sound, pause);
    current = &program;
    registerScreens(program);

    FirstPaintWatch watch(program, options.afterFirstPaint);
    app.installEventFilter(&watch);

    program.navigator.show(ui::ScreenId::Cover);
    return app.exec();
}
