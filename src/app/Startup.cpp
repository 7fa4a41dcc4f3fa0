#include "app/Startup.h"

#include "app/ClosingWrites.h"
#include "app/CommandLine.h"
#include "app/Folders.h"
#include "app/ProgramStyle.h"
#include "app/QtTranslations.h"
#include "app/Screens.h"
#include "app/SingleInstance.h"
#include "learnerfiles/ListChanges.h"
#include "records/ClassRecords.h"
#include "records/Csv.h"
#include "screens/records/RecordWindow.h"
#include "kit/Fonts.h"
#include "kit/Keyboard.h"
#include "kit/Pictures.h"
#include "program/Program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <tuple>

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
    const QString folder = recordsFolder(o.dataDir);
    // A slip of the command line (the list's name where the CSV's should be) must not cost a
    // class its learners: nothing of the learners' folder is written over, and nothing read.
    const QString refused = records::csvTargetProblem(o.csv, folder);
    if (!refused.isEmpty()) {
        print(stderr, refused + QLatin1Char('\n'));
        return 2;
    }
    const records::ClassRecord record = records::readFolder(folder);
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

// The whole command line is read before the toolkit starts, so --help, --version and a wrong
// option are answered without a display.
commandline::Options readCommandLine(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return commandline::parse(arguments);
}

// On GNOME's Wayland desktop (Debian 12's default) the program goes through XWayland. Measured
// under GNOME's compositor: run natively, the desktop showed for 20 to 130 ms at changes of
// screen, and the toolkit drew the dialogs' frames itself, with a minimise button that loses a
// modal box, titles cut short and boxes not centred; through XWayland GNOME frames, centres and
// never minimises the boxes. Under weston the toolkit's own choice (native) did better than its
// XWayland, so other desktops keep it. With a Wayland display alone, natively: the toolkit would
// try X11 and give up. A platform the user names is taken as it stands.
void choosePlatform(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "-platform" || a == "--platform" || a.startsWith("-platform=") || a.startsWith("--platform="))
            return;
    }
    const bool gnome = qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("GNOME"), Qt::CaseInsensitive);
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && gnome)
        qputenv("QT_QPA_PLATFORM", "xcb");
    else if (qEnvironmentVariableIsEmpty("DISPLAY") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland");
}

// While the toolkit connects to the display, its complaints are held back: when no display can
// be opened it would print several lines and abort, where one line and an exit code say it all.
QtMessageHandler g_defaultHandler = nullptr;
QList<std::tuple<QtMsgType, QString, QString>> g_heldMessages;

// The toolkit's platform plugin that could not be found, from the messages held back; empty when
// the plugin was there and the display itself could not be opened.
QString missingPlugin()
{
    static const QRegularExpression notFound(QStringLiteral("Could not find the Qt platform plugin \"([^\"]+)\""));
    for (const auto &held : std::as_const(g_heldMessages)) {
        const QRegularExpressionMatch match = notFound.match(std::get<2>(held));
        if (match.hasMatch())
            return match.captured(1);
    }
    return QString();
}

void holdWhileConnecting(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        const QString display = QStringLiteral("DISPLAY=%1, WAYLAND_DISPLAY=%2")
                                    .arg(qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY"));
        const QString plugin = missingPlugin();
        // A desktop without X11 and without the toolkit's Wayland plugin: the display is there,
        // and xvfb-run would be the wrong advice.
        const QString package = plugin == QLatin1String("wayland") ? QStringLiteral("qt6-wayland")
                                : plugin == QLatin1String("xcb")   ? QStringLiteral("qt6-qpa-plugins")
                                                                   : QString();
        if (!package.isEmpty())
            print(stderr, QStringLiteral("kotonohamaru: the toolkit's %1 plugin is missing (%2): install the package %3 "
                                         "(sudo apt-get install %3)\n")
                              .arg(plugin, display, package));
        else if (!plugin.isEmpty())
            print(stderr, QStringLiteral("kotonohamaru: the toolkit has no platform plugin \"%1\" (%2)\n").arg(plugin, display));
        else
            print(stderr, QStringLiteral("kotonohamaru: no display could be opened (%1); "
                                         "start it on a desktop, or under a virtual one: xvfb-run -a kotonohamaru\n")
                              .arg(display));
        std::_Exit(1);
    }
    g_heldMessages.append({type, QString::fromUtf8(context.category), message});
}

void stopHolding()
{
    qInstallMessageHandler(g_defaultHandler);
    for (const auto &[type, category, message] : std::as_const(g_heldMessages)) {
        const QByteArray c = category.toUtf8();
        g_defaultHandler(type, QMessageLogContext(nullptr, 0, nullptr, c.constData()), message);
    }
    g_heldMessages.clear();
}

// Qt wakes its bridge to a screen reader only when one runs as the program starts, and never
// later: a child whose screen reader starts after the program would hear nothing for good. The
// bridge is always on instead (the start-up costs the same within the bench's noise: see the
// README). Setting the variable to 0 leaves the choice to Qt again.
void keepScreenReadersWelcome()
{
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    else if (qgetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") == "0")
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
}

} // namespace

int runProgram(int argc, char *argv[], const StartOptions &options)
{
    const commandline::Options commandLine = readCommandLine(argc, argv);
    if (!commandLine.error.isEmpty()) {
        print(stderr, commandLine.error + QLatin1Char('\n') + commandline::usage());
        return 2;
    }
    if (commandLine.help || commandLine.version) {
        print(stdout, commandLine.help ? commandline::usage() : commandline::version());
        return 0;
    }
    if (!commandLine.csv.isEmpty())
        return writeRecordsCsv(argc, argv, commandLine);
    choosePlatform(argc, argv);
    keepScreenReadersWelcome();
    g_defaultHandler = qInstallMessageHandler(holdWhileConnecting);
    QApplication app(argc, argv);
    stopHolding();
    // A box made native before it is shown (to name its screen as its parent) would otherwise make
    // every control of that screen a native window too; the browser draws each as a framed window
    // of its own over the screen.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication::setStyle(new ProgramStyle);
    QApplication::setApplicationName(QStringLiteral("kotonohamaru"));
    // The desktop matches the running window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(KOTONOHA_APP_ID));
    // Beside the program, or where the page put them (the browser has no system fonts).
    ui::addFontsIn(qEnvironmentVariableIsSet("KOTONOHA_FONTS")
                       ? qEnvironmentVariable("KOTONOHA_FONTS")
                       : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")));
    ui::installFontSubstitutes();
    if (!qttranslations::install(QCoreApplication::applicationDirPath()))
        qWarning("kotonohamaru: the toolkit's Japanese translations (qtbase_ja.qm, Debian's qt6-translations-l10n) "
                 "were not found: its dialogs stay in English");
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
    ui::TimerPause pause(boxes);

    // The teacher's record only reads, so it may open beside a copy the children are using.
    if (commandLine.records) {
        auto *window = new records::RecordWindow(recordsFolder(commandLine.dataDir), boxes);
        window->show();
        return app.exec();
    }

    SingleInstance instance;
    if (!instance.acquire()) {
        boxes.inform(nullptr, QStringLiteral(u"下にあるよ"), QStringLiteral(u"警告"), [] { QCoreApplication::exit(0); });
        return app.exec();
    }

    const folders::DataFolder data = folders::chooseDataFolder(
        files, executableDir, commandLine.dataDir, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Better no start at all than a child's progress that silently goes nowhere.
    if (data.path.isEmpty() || !QFileInfo(data.path).isDir()) {
        print(stderr, data.problem + QLatin1Char('\n'));
        boxes.inform(nullptr, data.problem, QStringLiteral(u"ことのは丸　Ver 3"), [] { QCoreApplication::exit(1); });
        return app.exec();
    }
    const QString learnersFolder = QDir(data.path).absolutePath();
    learners::removeStrayTemporaries(learnersFolder);

    ui::Program program(boxes, sound, pause);
    program.learnersFolder = learnersFolder;
    // A test of the days that pass between にがて sessions gives the program its date.
    const QDate givenToday = QDate::fromString(qEnvironmentVariable("KOTONOHA_TODAY"), QStringLiteral("yyyy-MM-dd"));
    if (givenToday.isValid())
        program.today = [givenToday] { return givenToday; };
    registerScreens(program);
    // Longer than a desktop's zoom or fade of a new window (a quarter of a second on GNOME) and
    // its first frame, measured with bench/desktopframes.sh.
    program.navigator.setHandOverDelay(qEnvironmentVariableIsSet("KOTONOHA_HANDOVER_MS")
                                           ? qEnvironmentVariableIntValue("KOTONOHA_HANDOVER_MS")
                                           : 400);

    FirstPaintWatch watch(program, options.afterFirstPaint);
    app.installEventFilter(&watch);

    program.navigator.show(ui::ScreenId::Cover);
    const int code = app.exec();
    if (!finishWrites(boxes, program.learnersFolder, kClosingBoundMs)) {
        print(stderr, QStringLiteral("kotonohamaru: learner files still being written at the end were not written\n"));
        // The writer may be waiting for a lock that never comes; the process must not wait with
        // it. What it had begun is a temporary file, cleared at the next start.
        std::fflush(nullptr);
        std::_Exit(code ? code : 1);
    }
    return code;
}
