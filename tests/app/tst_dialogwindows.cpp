// What a desktop is told about the program's windows decides where it puts them and how it frames
// them: a box or learner selection that is no dialog of the screen under it was placed anywhere on
// Wayland, framed with minimise and maximise buttons, and a minimised box held the whole program;
// a screen that only had the display's size sat under a desktop's panel.
#include "Fakes.h"
#include "app/Screens.h"
#include "kit/MessageBoxes.h"
#include "kit/Pause.h"
#include "program/Program.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

Q_DECLARE_METATYPE(ui::ScreenId)

class DialogWindowsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString before;
    ui::QtMessageBoxes boxes;
    FakeSound sound;
    std::unique_ptr<ui::TimerPause> pause;
    std::unique_ptr<ui::Program> program;

    static QMessageBox *openBox()
    {
        return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    }

private slots:
    void init()
    {
        before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        pause = std::make_unique<ui::TimerPause>(boxes);
        program = std::make_unique<ui::Program>(boxes, sound, *pause);
        program->learnersFolder = dir.path();
        program->navigator.setEndHandler([] {});
        program->state.learnerName = QStringLiteral(u"はなこ");
        registerScreens(*program);
    }
    void cleanup()
    {
        while (QMessageBox *box = openBox())
            delete box;
        delete program->navigator.current();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        program.reset();
        pause.reset();
        QDir::setCurrent(before);
    }

    // Catches a screen shown as a plain window of the display's size (the desktop's panel over
    // its bottom) instead of in the full-screen state.
    void screensAskForTheFullScreenState_data()
    {
        QTest::addColumn<ui::ScreenId>("id");
        QTest::newRow("cover") << ui::ScreenId::Cover;
        QTest::newRow("matching") << ui::ScreenId::Matching;
        QTest::newRow("card flip") << ui::ScreenId::CardFlip;
        QTest::newRow("test") << ui::ScreenId::Test;
        QTest::newRow("にがて") << ui::ScreenId::Nigate;
    }
    void screensAskForTheFullScreenState()
    {
        QFETCH(ui::ScreenId, id);
        QWidget *screen = program->navigator.show(id);
        QVERIFY(screen);
        QVERIFY(screen->windowHandle());
        QVERIFY(screen->windowHandle()->windowStates() & Qt::WindowFullScreen);
        // The window itself covers the display: a full-screen window has no frame on a desktop
        // (the offscreen platform of the tests draws one round it all the same).
        QCOMPARE(screen->geometry(), screen->screen()->geometry());
    }

    // Catches a box that is a window of its own (placed anywhere, outside the program's modality
    // on some desktops) rather than a dialog of the screen it was shown for, and one narrower
    // than its title (cut short in its frame).
    void boxesAreDialogsOfTheScreenUnderThem_data()
    {
        QTest::addColumn<ui::ScreenId>("id");
        QTest::addColumn<bool>("question");
        QTest::newRow("notice over the cover") << ui::ScreenId::Cover << false;
        QTest::newRow("question over the matching game") << ui::ScreenId::Matching << true;
        QTest::newRow("notice over learner selection") << ui::ScreenId::Learners << false;
        QTest::newRow("question over the test") << ui::ScreenId::Test << true;
    }
    void boxesAreDialogsOfTheScreenUnderThem()
    {
        QFETCH(ui::ScreenId, id);
        QFETCH(bool, question);
        QWidget *screen = program->navigator.show(id);
        QVERIFY(screen);
        const QString title = QStringLiteral(u"終わりにします。");
        if (question)
            boxes.ask(screen, QStringLiteral(u"記録を保存しますか。"), title, [](bool) {});
        else
            boxes.inform(screen, QStringLiteral(u"名前を書いてね。"), title);
        QMessageBox *box = openBox();
        QVERIFY(box);
        QVERIFY(box->windowHandle());
        QCOMPARE(box->windowHandle()->transientParent(), screen->windowHandle());
        QVERIFY(screen->isVisible());
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        QCOMPARE(box->windowType(), Qt::Dialog);
        QVERIFY(!(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QFont bold = box->font();
        bold.setBold(true);
        QVERIFY2(box->width() > QFontMetrics(bold).horizontalAdvance(title) + 100,
                 qPrintable(QStringLiteral("box %1 wide").arg(box->width())));
    }

    // Catches a minimised box left out of sight while it holds the whole program: it comes back.
    void minimisedBoxComesBackOverItsScreen()
    {
        QWidget *screen = program->navigator.show(ui::ScreenId::Cover);
        boxes.inform(screen, QStringLiteral(u"下にあるよ"), QStringLiteral(u"警告"));
        QPointer<QMessageBox> box = openBox();
        QVERIFY(box);
        box->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(box && box->isVisible() && !(box->windowState() & Qt::WindowMinimized));
        QCOMPARE(box->windowHandle()->transientParent(), screen->windowHandle());
    }

    // Catches learner selection opened as a window of its own (placed anywhere on Wayland), and
    // one that still names the cover as its parent once the cover has gone. (Named anew on X11,
    // the parent would be the root window: mutter 43 aborted on that change.)
    void learnerSelectionIsADialogOfTheCoverUntilTheCoverGoes_data()
    {
        QTest::addColumn<int>("handOverMs");
        QTest::newRow("the cover closed at once") << 0;
        QTest::newRow("the cover kept a moment") << 30;
    }
    void learnerSelectionIsADialogOfTheCoverUntilTheCoverGoes()
    {
        QFETCH(int, handOverMs);
        program->navigator.setHandOverDelay(handOverMs);
        QPointer<QWidget> cover = program->navigator.show(ui::ScreenId::Cover);
        QWindow *coverWindow = cover->windowHandle();
        QWidget *learners = program->navigator.show(ui::ScreenId::Learners);
        QVERIFY(learners && learners != cover);
        QVERIFY(learners->windowHandle());
        if (handOverMs > 0)
            QCOMPARE(learners->windowHandle()->transientParent(), coverWindow);
        QTRY_VERIFY(cover.isNull());
        QCOMPARE(learners->windowHandle()->transientParent(), static_cast<QWindow *>(nullptr));
        QVERIFY(learners->isVisible());
    }
};

QTEST_MAIN(DialogWindowsTest)
#include "tst_dialogwindows.moc"
