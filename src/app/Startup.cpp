#include "app/Startup.h"

#include "app/Screens.h"
#include "app/SingleInstance.h"
#include "learnerfiles/ListChanges.h"
#include "ui/Fonts.h"
#include "ui/Pictures.h"
#include "ui/Program.h"

#include <QApplication>
#include <QDir>
#include <QPixmapCache>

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
    // Room for the drawn pictures of every screen, the full-screen signboard included.
    QPixmapCache::setCacheLimit(32 * 1024);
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
    learners::removeStrayTemporaries();

    ui::Program program(boxes, sound, pause);
    current = &program;
    registerScreens(program);

    FirstPaintWatch watch(options.afterFirstPaint);
    app.installEventFilter(&watch);

    program.navigator.show(ui::ScreenId::Cover);
    return app.exec();
}
