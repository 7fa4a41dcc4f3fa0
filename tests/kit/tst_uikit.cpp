// The pieces every screen shares: label buttons, blinking, printed panels, the hand-over and the pause.
#include "Fakes.h"
#include "kit/Blinker.h"
#include "kit/Countdown.h"
#include "kit/LabelButton.h"
#include "kit/MessageBoxes.h"
#include "kit/Look.h"
#include "program/Navigator.h"
#include "kit/Palette.h"
#include "kit/Pause.h"
#include "kit/Pictures.h"
#include "kit/PrintPanel.h"
#include "kit/Sound.h"

#include <QDir>
#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class UiKitTest : public QObject
{
    Q_OBJECT
private slots:
    void labelButtonLooksPressedUntilReleaseThenClicks()
    {
        ui::LabelButton button(QStringLiteral(u"つ　ぎ"));
        button.resize(100, 40);
        QSignalSpy clicks(&button, &ui::LabelButton::clicked);
        QTest::mousePress(&button, Qt::LeftButton);
        QVERIFY(!ui::look::hasBorder(&button));
        QCOMPARE(ui::look::textColor(&button), ui::qbColor(7));
        QCOMPARE(clicks.size(), 0);
        QTest::mouseRelease(&button, Qt::LeftButton);
        QVERIFY(ui::look::hasBorder(&button));
        QCOMPARE(ui::look::textColor(&button), ui::qbColor(0));
        QCOMPARE(clicks.size(), 1);
    }

    void labelButtonReleasedOutsideDoesNotClick()
    {
        ui::LabelButton button(QStringLiteral("x"));
        button.resize(100, 40);
        QSignalSpy clicks(&button, &ui::LabelButton::clicked);
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(150, 5));
        QCOMPARE(clicks.size(), 0);
        QVERIFY(ui::look::hasBorder(&button));
    }

    void disabledLabelButtonTakesNoClick()
    {
        ui::LabelButton button(QStringLiteral("x"));
        button.resize(100, 40);
        button.setEnabled(false);
        QSignalSpy clicks(&button, &ui::LabelButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks.size(), 0);
    }

    // The phase belongs to the program, not the blinker: a new blinker goes on where the last stopped.
    void blinkAlternatesAndKeepsItsPhaseAcrossBlinkers()
    {
        int phase = 0;
        ui::LabelButton label(QStringLiteral("x"));
        {
            ui::Blinker blinker(&label, phase);
            blinker.tick();
            QVERIFY(ui::look::hasBorder(&label));
            QCOMPARE(ui::look::textColor(&label), ui::qbColor(0));
            blinker.tick();
            QVERIFY(!ui::look::hasBorder(&label));
            QCOMPARE(ui::look::textColor(&label), ui::qbColor(15));
            blinker.tick();
        }
        QCOMPARE(phase, 1);
        ui::Blinker next(&label, phase);
        next.tick();
        QVERIFY(!ui::look::hasBorder(&label)); // odd phase: lit
        QCOMPARE(phase, 0);
        next.start();
        QVERIFY(next.isActive());
        next.stop();
        QVERIFY(!ui::look::hasBorder(&label)); // stopping leaves the last look
    }

    void printPanelPrintsLinesDownFromTheTopWithIndent()
    {
        ui::PrintPanel panel;
        panel.resize(300, 300);
        panel.setBackgroundColor(Qt::white);
        panel.setTextColor(ui::qbColor(9));
        panel.printLine();
        panel.printLine(QStringLiteral("ab"), 3);
        QCOMPARE(panel.printedLines().size(), 2);
        QCOMPARE(panel.printedLines()[1].indent, 3);
        QCOMPARE(panel.printedLines()[1].color, ui::qbColor(9));
        // The text starts after three half-width columns, on the second line.
        const QImage &img = panel.drawing();
        const QFontMetrics m(panel.font());
        const int indentPx = 3 * m.horizontalAdvance(QLatin1Char(' '));
        bool inkBeforeIndent = false, inkInSecondLine = false, inkInFirstLine = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) != QColor(Qt::white)) {
                    inkBeforeIndent |= x < indentPx - 1;
                    inkInFirstLine |= y < m.height() - 1;
                    inkInSecondLine |= y >= m.height() && y < 2 * m.height();
                }
        QVERIFY(inkInSecondLine);
        QVERIFY(!inkInFirstLine);
        QVERIFY(!inkBeforeIndent);
        panel.clear();
        QVERIFY(panel.printedLines().isEmpty());
        QCOMPARE(panel.drawing().pixelColor(indentPx + 2, m.height() + m.ascent() - 2), QColor(Qt::white));
    }

    void printPanelKeepsItsDrawingWhenHiddenAndShown()
    {
        QWidget host;
        host.resize(400, 400);
        auto *panel = new ui::PrintPanel(&host);
        panel->setGeometry(10, 10, 200, 100);
        host.show();
        panel->fillRect(QRectF(0, 50, 198, 48), ui::qbColor(14));
        panel->drawLine(QPointF(0, 50), QPointF(198, 50), ui::qbColor(0));
        panel->hide();
        panel->show();
        const QImage shown = panel->grab().toImage();
        QCOMPARE(shown.pixelColor(100, 80), ui::qbColor(14));
        QCOMPARE(shown.pixelColor(100, 51), ui::qbColor(0)); // 1 px border, then the drawing
        QCOMPARE(panel->drawableSize(), QSize(198, 98));
    }

    void navigatorKeepsExactlyOneScreenOpen()
    {
        FakeProgram fake;
        ui::Navigator &nav = fake.program.navigator;
        int made = 0;
        nav.registerScreen(ui::ScreenId::Cover, [&made] {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("screen%1").arg(++made));
            w->show();
            return w;
        });
        QPointer<QWidget> first = nav.show(ui::ScreenId::Cover);
        QPointer<QWidget> second = nav.show(ui::ScreenId::Cover);
        QVERIFY(first != second);
        QVERIFY(second->isVisible());
        QVERIFY(!first->isVisible());
        QTRY_VERIFY(first.isNull());
        QCOMPARE(nav.current(), second.data());
        QVERIFY(!nav.show(ui::ScreenId::Test)); // not available: nothing changes
        QCOMPARE(nav.current(), second.data());
        delete second;
    }

    // A screen whose colours change when it becomes active is painted twice at every opening;
    // every role counts, the one without a colour too.
    void navigatorShowsScreensAlikeActiveOrNot()
    {
        FakeProgram fake;
        ui::Navigator &nav = fake.program.navigator;
        nav.registerScreen(ui::ScreenId::Cover, [] {
            auto *w = new QWidget;
            auto *child = new QLabel(QStringLiteral("x"), w);
            ui::look::setBackground(child, ui::qbColor(14));
            w->show();
            return w;
        });
        QWidget *screen = nav.show(ui::ScreenId::Cover);
        QVERIFY(screen->palette().isEqual(QPalette::Active, QPalette::Inactive));
        QVERIFY(screen->findChild<QLabel *>()->palette().isEqual(QPalette::Active, QPalette::Inactive));
        delete screen;
    }

    // The pause is a timer: the handler that starts it returns at once, timers run meanwhile, and
    // its end comes after its time.
    void pauseReturnsAtOnceAndEndsAfterItsTime()
    {
        ui::QtMessageBoxes boxes;
        ui::TimerPause pause(boxes);
        QObject screen;
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(5);
        QElapsedTimer clock;
        clock.start();
        qint64 endedAt = -1;
        pause.after(60, &screen, [&] { endedAt = clock.elapsed(); });
        QCOMPARE(endedAt, -1);
        QTRY_VERIFY(endedAt >= 0);
        QVERIFY(endedAt >= 59);
        QVERIFY(ticks > 0);
    }

    // A screen deleted while its pause runs must not be touched when the pause ends.
    void pauseEndNeverReachesAScreenDeletedMeanwhile()
    {
        ui::QtMessageBoxes boxes;
        ui::TimerPause pause(boxes);
        auto *screen = new QObject;
        int ended = 0;
        pause.after(20, screen, [&ended] { ++ended; });
        delete screen;
        QTest::qWait(80);
        QCOMPARE(ended, 0);
    }

    // The time ran out within the pause: the pause's end waits for the box's answer and what the
    // answer does, the order the child sees and the rules were made for.
    void pauseEndingBehindABoxWaitsForTheAnswer()
    {
        ui::QtMessageBoxes boxes;
        ui::TimerPause pause(boxes);
        QWidget screen;
        screen.show();
        QStringList order;
        pause.after(10, &screen, [&order] { order << QStringLiteral("pause over"); });
        boxes.inform(&screen, QStringLiteral("time up"), QStringLiteral("t"), [&] {
            order << QStringLiteral("answered");
            // A box opened by the answer holds the pause's end back too.
            boxes.inform(&screen, QStringLiteral("next"), QStringLiteral("t"), [&order] { order << QStringLiteral("next answered"); });
        });
        QTest::qWait(50);
        QCOMPARE(order, QStringList());
        QVERIFY(pressOnBox(QStringLiteral("OK")));
        QCOMPARE(order, QStringList{QStringLiteral("answered")});
        QVERIFY(pressOnBox(QStringLiteral("OK")));
        QCOMPARE(order, (QStringList{QStringLiteral("answered"), QStringLiteral("next answered"), QStringLiteral("pause over")}));
    }

    // A box whose screen is deleted goes with it; its answer reaches no one, and what waited for
    // it runs once it is gone.
    void boxGoesWithItsScreen()
    {
        ui::QtMessageBoxes boxes;
        auto *screen = new QWidget;
        screen->show();
        int answered = 0;
        boxes.ask(screen, QStringLiteral("q"), QStringLiteral("t"), [&answered](bool) { ++answered; });
        QVERIFY(QApplication::activeModalWidget());
        QObject other;
        int waited = 0;
        boxes.whenNoneOpen(&other, [&waited] { ++waited; });
        QCOMPARE(waited, 0);
        delete screen;
        QTRY_COMPARE(waited, 1);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(answered, 0);
    }

    // A screen that restarts its page from the time-up handler must get the full count back,
    // not one second less.
    void countdownRestartedAtTimeUpKeepsItsFullCount()
    {
        ui::Countdown countdown;
        QList<int> shown;
        connect(&countdown, &ui::Countdown::shown, [&shown](int n) { shown.append(n); });
        connect(&countdown, &ui::Countdown::timedOut, [&countdown] { countdown.start(2); });
        countdown.start(1);
        countdown.tick();
        countdown.tick();
        QVERIFY(countdown.isActive());
        QCOMPARE(countdown.secondsLeft(), 2);
        countdown.tick();
        QCOMPARE(shown, (QList<int>{1, 0, 2}));
    }

    // A missing wave file, or no way to play one, must still sound and never stop the game.
    void waveThatCannotPlayFallsBackToTheBeep()
    {
        struct CountingSound : ui::QtSound {
            int beeps = 0;
            void beep() override { ++beeps; }
        } sound;
        QTemporaryDir dir;
        sound.play(dir.filePath(QStringLiteral("missing.wav")));
        QCOMPARE(sound.beeps, 1);
#ifdef _WIN32
        // The Windows build keeps the playback module beside every program, its tests' too.
        return;
#endif
        // A real file, but the playback module is not beside the test program.
        QFile wave(dir.filePath(QStringLiteral("here.wav")));
        QVERIFY(wave.open(QIODevice::WriteOnly));
        wave.write("RIFF");
        wave.close();
        sound.play(wave.fileName());
        QCOMPARE(sound.beeps, 2);
    }

    // A drawing kept on disk must come back exactly as drawn, and a damaged or foreign file in
    // its place must be drawn again, never shown as garbage.
    void drawingsKeptOnDiskComeBackWholeOrAreDrawnAgain()
    {
        QTemporaryDir dir;
        ui::pictures::setDiskCache(dir.path());
        const QSize size(40, 30);
        const QImage first = ui::pictures::drawn(QStringLiteral("icon.svg"), size, true);
        QVERIFY(!first.isNull());
        const QStringList kept = QDir(dir.path()).entryList({QStringLiteral("*.pixels")});
        QCOMPARE(kept.size(), 1);

        ui::pictures::forgetDrawings();
        QCOMPARE(ui::pictures::drawn(QStringLiteral("icon.svg"), size, true), first);

        // Cut short, as a full disk or a killed copy could leave it.
        QFile file(dir.filePath(kept[0]));
        QVERIFY(file.resize(file.size() / 2));
        ui::pictures::forgetDrawings();
        QCOMPARE(ui::pictures::drawn(QStringLiteral("icon.svg"), size, true), first);

        // Another size is another drawing, not the kept one stretched.
        ui::pictures::forgetDrawings();
        QCOMPARE(ui::pictures::drawn(QStringLiteral("icon.svg"), QSize(30, 40), true).size(), QSize(30, 40));
        ui::pictures::setDiskCache(QString());
        ui::pictures::forgetDrawings();
    }

    // Catches a message box that a click on the desktop's minimise (or its key) puts out of
    // sight while it stays modal: the program then seems stuck to a child.
    void minimisedMessageBoxComesBack()
    {
        ui::QtMessageBoxes boxes;
        bool cameBack = false;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            box->setWindowState(Qt::WindowMinimized);
            QTimer::singleShot(20, [&cameBack, box] {
                cameBack = !(box->windowState() & Qt::WindowMinimized) && box->isVisible();
                for (auto *b : box->findChildren<QAbstractButton *>())
                    if (b->text() == QLatin1String("OK"))
                        b->click();
            });
        });
        informAndWait(boxes, nullptr, QStringLiteral(u"テスト"), QStringLiteral(u"題"));
        QVERIFY(cameBack);
    }
};

QTEST_MAIN(UiKitTest)
#include "tst_uikit.moc"
