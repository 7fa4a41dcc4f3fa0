#include "app/Startup.h"

#include "app/Screens.h"
#include "app/SingleInstance.h"
#include "ui/Fonts.h"
#include "ui/GradeChooser.h"
#include "ui/Pictures.h"
#include "ui/Program.h"

#include <QApplication>
#include <QDir>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>

namespace {

// Work that can wait until the first screen is on show: drawing the window icon at every size the
// desktop asks for takes longer than building the whole cover screen.
class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(std::function<void()> then) : m_then(std::move(then)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->isWindow() && !m_done) {
            m_done = true;
            qApp->removeEventFilter(this);
            auto then = std::move(m_then);
            // After this paint has reached the screen, not before.
            QMetaObject::invokeMethod(qApp, [then] {
                if (then)
                    then();
                QMetaObject::invokeMethod(qApp, [] {
                    QApplication::setWindowIcon(ui::pictures::windowIcon());
                    // Once the cover screen has settled: sooner, the drawing would compete with
                    // its first frames; a child's first click comes much later.
                    QTimer::singleShot(300, qApp, [] {
                        if (const QScreen *screen = QGuiApplication::primaryScreen())
                            ui::GradeChooser::prepareBackground(screen->geometry().size(),
                                                                screen->devicePixelRatio());
                    });
                }, Qt::QueuedConnection);
            }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_then;
    bool m_done = false;
};

} // namespace

int runProgram(int argc, char *argv[], const StartOptions &options)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kotonohamaru"));
    ui::installFontSubstitutes();
    // Only the style's small images live there; the pictures keep their own drawings. A large limit
    // would let every screen switch leave its images behind until the limit is reached.
    QPixmapCache::setCacheLimit(2 * 1024);
    // Every screen is shown and then made active: with the same colours for both states, the
    // activation does not repaint the whole screen a second time.
    QPalette palette = QApplication::palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = QPalette::ColorRole(role);
        palette.setColor(QPalette::Inactive, r, palette.color(QPalette::Active, r));
    }
    QApplication::setPalette(palette);
    // Menus and message boxes: large enough for a child to read at a glance.
    QApplication::setFont(QFont(ui::kGothic, 12));

    ui::QtMessageBoxes boxes;
    ui::QtSound sound;
    ui::Program *current = nullptr;
    ui::EventLoopPause pause([&current] { return current && current->navigator.ending(); });

    SingleInstance instance;
    if (!instance.acquire()) {
        boxes.inform(nullptr, QStringLiteral(u"下にあるよ"), QStringLiteral(u"警告"));
        return 0;
    }

    // Every file of the program (learners, records, wave files) is opened by its bare name.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    ui::Program program(boxes, sound, pause);
    current = &program;
    registerScreens(program);

    FirstPaintWatch watch(options.afterFirstPaint);
    app.installEventFilter(&watch);

    program.navigator.show(ui::ScreenId::Cover);
    return app.exec();
}
