#include "app/Startup.h"

#include "app/CommandLine.h"
#include "app/Folders.h"
#include "app/Screens.h"
#include "app/SingleInstance.h"
#include "learnerfiles/ListChanges.h"
#include "records/ClassRecords.h"
#include "records/RecordExport.h"
#include "records/RecordWindow.h"
#include "ui/Fonts.h"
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

QString recordsFolder(const QString &requested)
{
    const QString executableDir = QCoreApplication::applicationDirPath();
    return folders::recordsFolder(folders::findProgramFiles(executableDir), executableDir, requested,
                                  QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// --records --csv: the table straight into a file, from a script or a server without a display.
int writeRecordsCsv(int argc, char *argv[], const commandline::Options &o)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kotonohamaru"));
    const records::ClassRecord record = records::readFolder(recordsFolder(o.dataDir));
    if (!record.problem.isEmpty()) {
        print(stderr, record.problem + QLatin1Char('\n'));
        return 1;
    }
    if (!records::writeCsv(o.csv, record.learners)) {
        print(stderr, QStringLiteral(u"「%1」に　書き出せませんでした。\n").arg(o.csv));
        return 1;
    }
    return 0;
}

// --help, --version and --records --csv answer without a display, so they are read before the
// toolkit starts; `exitCode` is set when they did.
bool answeredWithoutWindow(int argc, char *argv[], int *exitCode)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const commandline::Options o = commandline::parse(arguments);
    *exitCode = 0;
    if (o.help)
        print(stdout, commandline::usage());
    else if (o.version)
        print(stdout, commandline::version());
    else if (o.error.isEmpty() && !o.csv.isEmpty())
        *exitCode = writeRecordsCsv(argc, argv, o);
    return o.help || o.version || (o.error.isEmpty() && !o.csv.isEmpty());
}

} // namespace

int runProgram(int argc, char *argv[], const StartOptions &options)
{
    int exitCode = 0;
    if (answeredWithoutWindow(argc, argv, &exitCode))
        return exitCode;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kotonohamaru"));
    // The toolkit has taken its own options out by now; anything left over is a mistake.
    const commandline::Options commandLine = commandline::parse(QApplication::arguments().mid(1));
    if (!commandLine.error.isEmpty()) {
        print(stderr, commandLine.error + QLatin1Char('\n') + commandline::usage());
        return 2;
    }
    ui::installFontSubstitutes();
    ui::pictures::setDiskCache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                               + QStringLiteral("/pictures"));
    // Only the style's small images live there; the pictures keep their own drawings. A large limit
    // would let every screen switch leave its images behind until the limit is reached.
    QPixmapCache::setCacheLimit(2 * 1024);
    // Menus and message boxes: large enough for a child to read at a glance.
    QApplication::setFont(QFont(ui::kGothic, 12));

    ui::QtMessageBoxes boxes;
    const QString executableDir = QCoreApplication::applicationDirPath();
    const folders::ProgramFiles files = folders::findProgramFiles(executableDir);
    ui::QtSound sound(files.waves, files.modules);
    ui::Program *current = nullptr;
    ui::EventLoopPause pause([&current] { return current && current->navigator.ending(); });

    // The teacher's record only reads, so it may open beside a copy the children are using.
    if (commandLine.records) {
        auto *window = new records::RecordWindow(recordsFolder(commandLine.dataDir), boxes);
        window->show();
        return app.exec();
    }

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
