// The hand-over between screens with the real message boxes, the real pause and a real hand-over
// delay, offscreen: a box or a pause that belongs to a screen must never outlive it, and nothing
// may run on a screen the hand-over has deleted.
#include "Fakes.h"
#include "Files.h"

#include "app/Screens.h"
#include "learnerfiles/TextFiles.h"
#include "kit/MessageBoxes.h"
#include "kit/Pause.h"
#include "program/Program.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kHandOverMs = 60;
const QString kCannotKeep = QStringLiteral(u"どこまで　すすんだかを　きろくできなかったよ。\rせんせいに　しらせてね。");

QMessageBox *openBox()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

QString shownText(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

class HandOverTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString before;
    ui::QtMessageBoxes boxes;
    FakeSound sound;
    std::unique_ptr<ui::TimerPause> pause;
    std::unique_ptr<ui::Program> program;

private slots:
    void init()
    {
        before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        pause = std::make_unique<ui::TimerPause>(boxes);
        program = std::make_unique<ui::Program>(boxes, sound, *pause);
        program->learnersFolder = dir.path();
        program->navigator.setEndHandler([] {});
        program->navigator.setHandOverDelay(kHandOverMs);
        registerScreens(*program);
    }
    void cleanup()
    {
        textfiles::setFault({});
        delete program->navigator.current();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        program.reset();
        pause.reset();
        QDir::setCurrent(before);
    }

    // The key word typed while the cover is being handed over to a game: the leaving cover takes no
    // key, so it opens no box that its deletion would pull from under the program.
    void keyWordDuringTheHandOverOpensNothingOnTheLeavingCover()
    {
        QPointer<QWidget> cover = program->navigator.show(ui::ScreenId::Cover);
        QTest::mouseClick(cover->findChild<QWidget *>(QStringLiteral("imgmekuri")), Qt::LeftButton);
        QWidget *game = program->navigator.current();
        QVERIFY(game != cover);
        // Still on show under the game, and perhaps still holding the keyboard.
        QVERIFY(cover);
        QTest::keyClicks(cover, QStringLiteral("MOKUTA"));
        QVERIFY(!cover->findChild<QMessageBox *>());
        QTRY_VERIFY(cover.isNull());
        QVERIFY(!openBox());
        QCOMPARE(program->navigator.current(), game);
        QVERIFY(game->isVisible());
    }

    // A save that fails at the end of a test: its box sits over the cover, which has taken over
    // while the test screen went. OK on it, long after the hand-over, leaves the cover working.
    void failedSaveAtTheEndIsToldOverTheCoverAndLeavesItWorking()
    {
        program->state.learnerName = QStringLiteral(u"たろう");
        program->state.secondsPerPage = 10;
        putFile(QStringLiteral(u"たろう.dat"), QByteArray("1,10\r\n"));
        QPointer<QWidget> test = program->navigator.show(ui::ScreenId::Test);
        QVERIFY(test);
        textfiles::setFault([](textfiles::Step step, const QString &) { return step == textfiles::Step::Rename; });
        auto *end = test->findChild<QWidget *>(QStringLiteral("lblend"));
        QVERIFY(end);
        QTimer::singleShot(0, end, [end] { QTest::mouseClick(end, Qt::LeftButton); });
        QVERIFY(pressOnBox(QStringLiteral(u"はい")));
        QTRY_VERIFY(openBox() && openBox()->text() == shownText(kCannotKeep));
        QVERIFY(pressOnBox(QStringLiteral("OK"), kHandOverMs * 3));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(test.isNull());
        QWidget *cover = program->navigator.current();
        QVERIFY(cover);
        QCOMPARE(cover->objectName(), QStringLiteral("frmkhyosi"));
        QVERIFY(cover->isVisible());
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), QByteArray("1,10\r\n"));
    }

};

QTEST_MAIN(HandOverTest)
#include "tst_handover.moc"
