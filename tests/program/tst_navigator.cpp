// The hand-over between screens when the desktop animates new windows: the screen being left
// stays on show a moment under the new one, so no desktop shows between the two.
#include "program/Navigator.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

class CloseCounter : public QWidget
{
public:
    explicit CloseCounter(int &count) : m_count(count) {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++m_count;
        QWidget::closeEvent(event);
    }

private:
    int &m_count;
};

} // namespace

class NavigatorTest : public QObject
{
    Q_OBJECT

private slots:
    // Catches the old screen closing at once (the desktop flashes under a compositor's fade-in),
    // taking a child's second click or a timer tick meanwhile (two screens opened, a time-up box
    // for a screen already left), missing its own closing steps, or never closing.
    void screenBeingLeftStaysOnShowWithoutInputThenCloses()
    {
        ui::Navigator navigator;
        navigator.setHandOverDelay(50);
        QPointer<QWidget> first, second;
        int closeEvents = 0, ticks = 0;
        navigator.registerScreen(ui::ScreenId::Cover, [&] {
            first = new CloseCounter(closeEvents);
            new QPushButton(QStringLiteral("go"), first);
            auto *timer = new QTimer(first);
            connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });
            timer->start(1);
            first->show();
            return first.data();
        });
        navigator.registerScreen(ui::ScreenId::Matching, [&] {
            second = new QWidget;
            second->show();
            return second.data();
        });
        navigator.show(ui::ScreenId::Cover);
        navigator.show(ui::ScreenId::Matching);
        QCOMPARE(navigator.current(), second.data());
        QVERIFY(first->isVisible());
        QVERIFY(navigator.closesLater(first));
        QCOMPARE(closeEvents, 1);
        const int ticksThen = ticks;
        QVERIFY(!navigator.closesLater(second));

        auto *button = first->findChild<QPushButton *>();
        QSignalSpy clicks(button, &QPushButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);

        QTRY_VERIFY(first.isNull());
        QCOMPARE(ticks, ticksThen);
        QVERIFY(second->isVisible());
        QVERIFY(!navigator.closesLater(second));
        delete second;
    }

    // Catches the delayed close of a screen being left reaching a navigator that has gone (the
    // program ending within the hand-over).
    void navigatorGoingTakesTheScreenBeingLeftWithIt()
    {
        QPointer<QWidget> first, second;
        {
            ui::Navigator navigator;
            navigator.setHandOverDelay(50);
            navigator.registerScreen(ui::ScreenId::Cover, [&] { first = new QWidget; first->show(); return first.data(); });
            navigator.registerScreen(ui::ScreenId::Matching, [&] { second = new QWidget; second->show(); return second.data(); });
            navigator.show(ui::ScreenId::Cover);
            navigator.show(ui::ScreenId::Matching);
            QVERIFY(navigator.closesLater(first));
        }
        QVERIFY(first.isNull());
        QTest::qWait(100);
        QVERIFY(second);
        delete second;
    }

    // Catches a quick way back closing the screen that has just been shown again, or leaving it
    // deaf to clicks.
    void quickReturnKeepsTheScreenShownLast()
    {
        ui::Navigator navigator;
        navigator.setHandOverDelay(50);
        QWidget stays;
        auto *button = new QPushButton(QStringLiteral("go"), &stays);
        QPointer<QWidget> game;
        navigator.registerScreen(ui::ScreenId::Cover, [&] { stays.show(); return &stays; });
        navigator.registerScreen(ui::ScreenId::Matching, [&] { game = new QWidget; game->show(); return game.data(); });
        navigator.show(ui::ScreenId::Cover);
        navigator.show(ui::ScreenId::Matching);
        navigator.show(ui::ScreenId::Cover);
        QTRY_VERIFY(game.isNull());
        QVERIFY(stays.isVisible());
        QCOMPARE(navigator.current(), &stays);
        QSignalSpy clicks(button, &QPushButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }
};

QTEST_MAIN(NavigatorTest)
#include "tst_navigator.moc"
