// The card-flip game played through its controls, offscreen: message boxes, sound and the pause
// are fakes, the clock is ticked by hand.
#include "Fakes.h"
#include "ScreenTesting.h"

#include "screens/cardflip/CardFlipScreen.h"
#include "kit/Countdown.h"
#include "kit/Layout.h"
#include "kit/Look.h"
#include "kit/Palette.h"
#include "kit/PrintPanel.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using ui::qbColor;
using ui::look::background;

class CardFlipScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeProgram> fake;
    QPointer<CardFlipScreen> screen;
    int deals = 0;

    CardFlipScreen *openScreen(QSize size = QSize(640, 480))
    {
        auto *s = new CardFlipScreen(fake->program, constantPerDeal(deals, 0.29));
        s->open(QRect(QPoint(0, 0), size));
        s->show();
        return s;
    }

    template <typename T = QWidget>
    T *control(const QString &name) const { return namedChild<T>(screen, name); }
    QLabel *label(const QString &name) const { return control<QLabel>(name); }
    QLabel *face(int c) const { return label(QStringLiteral("lbl(%1)").arg(c)); }
    QLabel *cover(int c) const { return label(QStringLiteral("lblb(%1)").arg(c)); }
    ui::PrintPanel *legend() const { return control<ui::PrintPanel>(QStringLiteral("picsetumei")); }
    bool visible(const QString &name) const { return control(name)->isVisibleTo(screen); }
    bool faceUp(int c) const { return face(c)->isVisibleTo(screen) && !cover(c)->isVisibleTo(screen); }
    int faceUpCount() const
    {
        int n = 0;
        for (int c = 1; c <= 12; ++c)
            n += faceUp(c);
        return n;
    }

    void press(const QString &name) { QTest::mouseClick(control(name), Qt::LeftButton); }
    // A cover click reaches the rules through the event queue.
    void turn(int c)
    {
        QTest::mouseClick(cover(c), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    void wrongTry() { turn(1), turn(2); }
    void clearPage()
    {
        for (int c = 1; c <= 6; ++c)
            turn(c), turn(c + 6);
    }
    void tickUntilTimeUp()
    {
        for (int s = fake->program.state.secondsPerPage; s >= 0; --s)
            screen->countdown().tick();
    }

private slots:
    void init()
    {
        deals = 0;
        fake = std::make_unique<FakeProgram>();
        screen = openScreen();
    }
    // The screen goes first: it holds on to the fake program.
    void cleanup()
    {
        delete screen.data();
        fake.reset();
    }

    // ---- Opening and layout ----

    // Catches a screen that opens on a board instead of the chooser, with faces showing, with a
    // running clock or with the matching game's options.
    void opensOnTheChooserWithEveryCardFaceDown()
    {
        QCOMPARE(deals, 1);
        QCOMPARE(faceUpCount(), 0);
        for (int c = 1; c <= 12; ++c)
            QCOMPARE(background(cover(c)), QColor(0, 255, 0));
        QVERIFY(!screen->countdown().isActive());
        QVERIFY(visible("picsetumei"));
        QVERIFY(legend()->printedLines().isEmpty());
        QVERIFY(!visible("imgten") && !visible("imgten2"));
        QVERIFY(visible("pichyosi") && !visible("pichelp"));
        QCOMPARE(label("lbldai")->text(), QStringLiteral(u"カードめくり"));
        QCOMPARE(ui::look::textColor(label("lblgakunen(1)")), QColor(0, 255, 0));

        // The tool panel: no time limit and sound on, in this game's own captions and colours.
        QCOMPARE(fake->program.state.secondsPerPage, 0);
        QVERIFY(control<QRadioButton>("Option1")->isChecked() && control<QRadioButton>("Option3")->isChecked());
        QCOMPARE(control<QRadioButton>("Option2")->text(), QStringLiteral(u"あり(30秒)"));
        QCOMPARE(control<QRadioButton>("Option4")->toolTip(), QStringLiteral(u"音が出ないよ"));
        QCOMPARE(control<QPushButton>("cmd1he")->palette().color(QPalette::Button), QColor(0, 255, 255));
        QCOMPARE(control<QPushButton>("cmdend")->palette().color(QPalette::Button), QColor(255, 0, 0));
    }

    // cell is truncated here, not rounded as on the other game screens.
    void layoutFollowsTheTruncatedGrid_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("cell");
        QTest::newRow("640x480") << QSize(640, 480) << 40;
        QTest::newRow("1000x500 (41.67 truncates to 41)") << QSize(1000, 500) << 41;
        QTest::newRow("1400x1050 (87.5 truncates to 87)") << QSize(1400, 1050) << 87;
        QTest::newRow("1366x768") << QSize(1366, 768) << 64;
    }
    void layoutFollowsTheTruncatedGrid()
    {
        QFETCH(QSize, size);
        QFETCH(int, cell);
        delete screen.data();
        screen = openScreen(size);
        const int W = size.width(), H = size.height(), m = cell;
        const auto at = [m](double n) { return qRound(n * m); };
        QCOMPARE(screen->cell(), m);

        QCOMPARE(control("picmain")->geometry(), QRect(0, 3 * m, 12 * m, 9 * m));
        QCOMPARE(control("picmihon")->geometry(), QRect(0, 0, 12 * m, 3 * m));
        // The side and cover panels reach the bottom even where the board stops short of it.
        QCOMPARE(control("picten")->geometry(), QRect(12 * m, 0, 4 * m, H));
        QCOMPARE(control("pichyosi")->geometry(), QRect(0, 0, W, H));
        QCOMPARE(control("lblerabu")->geometry(), QRect(qRound((W - 10.0 * m) / 4), at(2.5), 10 * m, at(3.5) - at(2.5)));
        QCOMPARE(control("lblgakunen(1)")->geometry(), QRect(3 * m, 4 * m, 4 * m, 2 * m));
        QCOMPARE(control("lblgakunen(6)")->geometry(), QRect(9 * m, 8 * m, 4 * m, 2 * m));
        QCOMPARE(control("pictool")->geometry(), QRect(W - 5 * m, at(0.2), at(4.8), at(3.2) - at(0.2)));
        QCOMPARE(control("lblmihon(4)")->geometry(), QRect(6 * m, at(0.8), 2 * m, at(2.8) - at(0.8)));
        QCOMPARE(control("picsetumei")->geometry(), QRect(at(0.2), 3 * m, at(3.8) - at(0.2), at(6.6) - 3 * m));
        QCOMPARE(control("lblhelp")->geometry().y(), 11 * m);
        QCOMPARE(control("lblkai")->geometry().height(), at(6.5) - at(0.5));

        const auto &order = screen->order();
        for (int k = 1; k <= 12; ++k) {
            const QRect slot(1 + 3 * m * ((k - 1) % 4), 1 + 3 * m * ((k - 1) / 4), 3 * m, 3 * m);
            QCOMPARE(face(order[k - 1])->geometry(), slot);
            QCOMPARE(cover(order[k - 1])->geometry(), slot);
        }

        const auto points = [&](const char *name) { return control(QString::fromLatin1(name))->font().pointSize(); };
        QCOMPARE(points("lblmondaisu"), ui::scaledFontPoints(16, H));
        QCOMPARE(points("lblmihon(1)"), ui::scaledFontPoints(60, H));
        QCOMPARE(points("lblkai"), ui::scaledFontPoints(14, H));
        QCOMPARE(points("Option2"), ui::scaledFontPoints(10, H));
        QCOMPARE(points("lbldai"), ui::scaledFontPoints(40, H));
    }

    // The figures of the 480-pixel screen worked by hand, not through the scaling function.
    void fontsAtFourHundredEightyPixels()
    {
        QCOMPARE(control("lblyarinaosi")->font().pointSize(), 12);
        QCOMPARE(control("lblmihon(6)")->font().pointSize(), 48);
        press(QStringLiteral("lblgakunen(1)"));
        press(QStringLiteral("lblhelp"));
        QCOMPARE(control("pichelp")->font().pointSize(), 17);
    }

    // ---- Choosing a grade and the board before play ----

    // Catches a lost trailing blank in a page total, a strip not copied from the loaded page, or
    // a legend printed in the wrong colours.
    void choosingAGradeShowsItsFirstPageFaceDown_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("total");
        QTest::newRow("grade 1") << 1 << QStringLiteral(u"全１０ページ");
        QTest::newRow("grade 2") << 2 << QStringLiteral(u"全１２ページ         ");
        QTest::newRow("grade 5") << 5 << QStringLiteral(u"全１７ページ         ");
        QTest::newRow("grade 6") << 6 << QStringLiteral(u"全１６ページ");
    }
    void choosingAGradeShowsItsFirstPageFaceDown()
    {
        QFETCH(int, grade);
        QFETCH(QString, total);
        const auto order = screen->order();
        press(QStringLiteral("lblgakunen(%1)").arg(grade));
        QVERIFY(!visible("pichyosi"));
        QCOMPARE(label("lblmondaisu")->text(), total);
        QCOMPARE(label("lblkai")->text(), QStringLiteral(u"１ページ"));
        QCOMPARE(label("lbltime")->text(), QStringLiteral(u"はじめ"));
        QVERIFY(label("lblten")->text().isEmpty());
        QCOMPARE(screen->order(), order); // the deal made at opening
        QCOMPARE(faceUpCount(), 0);
        for (int i = 1; i <= 6; ++i) {
            QVERIFY(!face(i)->text().isEmpty());
            QCOMPARE(label(QStringLiteral("lblmihon(%1)").arg(i))->text(), face(i)->text());
        }
        QVERIFY(control("lblhelp")->isEnabled());
        QVERIFY(!screen->countdown().isActive());

        const auto &lines = legend()->printedLines();
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[1].text, QStringLiteral(u"１０かいなら"));
        QCOMPARE(lines[1].color, qbColor(9));
        QCOMPARE(lines[2].text, QStringLiteral(u"すごいよ"));
        QCOMPARE(lines[2].indent, 7);
        QCOMPARE(lines[4].text, QStringLiteral(u"１３かいでは"));
        QCOMPARE(lines[4].color, qbColor(2));
        QCOMPARE(lines[7].text, QStringLiteral(u"１５かいだと"));
        QCOMPARE(lines[8].text, QStringLiteral(u"がんばれ"));
        QCOMPARE(lines[8].color, qbColor(12));
    }

    // ---- Turning cards ----

    // Two kanji make one try and both turn back after the pause; covers clicked during the pause
    // neither turn nor count.
    void aKanjiThenAnotherKanjiTurnsBothBack()
    {
        press(QStringLiteral("lblgakunen(1)"));
        int faceUpInPause = -1;
        fake->pause.during = [&] {
            QVERIFY(visible("imgten2"));
            QVERIFY(!visible("picsetumei"));
            QCOMPARE(label("lbltime")->text(), QStringLiteral(u"おしい"));
            QCOMPARE(screen->state().pausing, 1);
            turn(3);
            turn(9);
            faceUpInPause = faceUpCount();
        };
        turn(1);
        QVERIFY(faceUp(1));
        QVERIFY(label("lbltime")->text().isEmpty()); // はじめ gone with the first card
        turn(2);
        QCOMPARE(fake->pause.waits, QList<int>{1000});
        QCOMPARE(faceUpInPause, 2);
        QCOMPARE(faceUpCount(), 0);
        QCOMPARE(screen->state().tries, 1);
        QCOMPARE(label("lblten")->text(), QStringLiteral("1"));
        QCOMPARE(screen->state().pairsFound, 0);
        QCOMPARE(screen->state().choosing, 0);
        QCOMPARE(screen->state().pausing, 0);
        QVERIFY(visible("picsetumei"));
        QVERIFY(!visible("imgten2"));
        QVERIFY(fake->sound.played.isEmpty());
    }

    // A reading first and its kanji second is a pair: both stay face up, and a turned card takes
    // no further click.
    void aReadingBeforeItsKanjiIsAPair()
    {
        press(QStringLiteral("lblgakunen(1)"));
        turn(10);
        turn(4);
        QVERIFY(faceUp(4) && faceUp(10));
        QCOMPARE(screen->state().pairsFound, 1);
        QCOMPARE(label("lblten")->text(), QStringLiteral("1"));
        QCOMPARE(label("lbltime")->text(), QStringLiteral("OK"));
        QVERIFY(visible("imgten"));
        QVERIFY(!visible("picsetumei"));
        QCOMPARE(fake->sound.played, QStringList{QStringLiteral("beep")});
        QVERIFY(fake->pause.waits.isEmpty());

        QTest::mouseClick(face(4), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCOMPARE(screen->state().choosing, 0);
        // The pair stays up through the next wrong try.
        turn(1);
        turn(2);
        QVERIFY(faceUp(4) && faceUp(10));
        QVERIFY(!faceUp(1) && !faceUp(2));
        QVERIFY(!visible("imgten"));
    }

    // Catches the ratings' limits off by one, a wrong colour or column, or sound played while it
    // is off.
    void aClearedPageIsRatedByItsTries_data()
    {
        QTest::addColumn<int>("tries");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("praise");
        QTest::addColumn<QString>("advice");
        QTest::addColumn<QString>("wave");
        const QString meijin = QStringLiteral("meijin.wav"), maamaa = QStringLiteral("maamaa.wav");
        QTest::newRow("6, the fewest") << 6 << true << 9 << QStringLiteral(u"すごいよ") << QStringLiteral(u"かんじ名人") << meijin;
        QTest::newRow("10") << 10 << true << 9 << QStringLiteral(u"すごいよ") << QStringLiteral(u"かんじ名人") << meijin;
        QTest::newRow("11") << 11 << true << 2 << QStringLiteral(u"まあまあ") << QStringLiteral(u"もう少し") << maamaa;
        QTest::newRow("14") << 14 << true << 2 << QStringLiteral(u"まあまあ") << QStringLiteral(u"もう少し") << maamaa;
        QTest::newRow("15") << 15 << true << 12 << QStringLiteral(u"がんばれ") << QStringLiteral(u"もういちど")
                            << QStringLiteral("ganbare.wav");
        QTest::newRow("11, sound off") << 11 << false << 2 << QStringLiteral(u"まあまあ") << QStringLiteral(u"もう少し")
                                       << QString();
    }
    void aClearedPageIsRatedByItsTries()
    {
        QFETCH(int, tries);
        QFETCH(bool, soundOn);
        QFETCH(int, colour);
        QFETCH(QString, praise);
        QFETCH(QString, advice);
        QFETCH(QString, wave);
        if (!soundOn)
            press(QStringLiteral("Option4"));
        press(QStringLiteral("lblgakunen(2)"));
        for (int t = 6; t < tries; ++t)
            wrongTry();
        clearPage();

        QCOMPARE(screen->state().tries, tries);
        QCOMPARE(label("lbltime")->text(), QStringLiteral(u"クリア"));
        QVERIFY(visible("picsetumei"));
        QVERIFY(!visible("imgten"));
        QCOMPARE(faceUpCount(), 12);
        const auto &lines = legend()->printedLines();
        QCOMPARE(lines.size(), 7);
        QVERIFY(lines[0].text.isEmpty());
        QCOMPARE(lines[1].text, QString::number(tries) + QStringLiteral(u" かいで"));
        QCOMPARE(lines[1].indent, 3);
        QCOMPARE(lines[2].text, QStringLiteral(u"できたね"));
        QCOMPARE(lines[2].indent, 7);
        QCOMPARE(lines[4].text, praise);
        QCOMPARE(lines[4].indent, 3);
        QCOMPARE(lines[6].text, advice);
        for (int i = 1; i < 7; ++i)
            QCOMPARE(lines[i].color, qbColor(colour));

        QStringList expected;
        if (soundOn)
            expected = QStringList(6, QStringLiteral("beep")) << wave;
        QCOMPARE(fake->sound.played, expected);
        QVERIFY(fake->boxes.shown.isEmpty()); // not the last page of the grade
    }

    // ---- Moving between pages ----

    // Catches つぎのもんだい moving past the last page, or a grade that does not end by itself.
    void theLastPageEndsTheGrade()
    {
        press(QStringLiteral("lblgakunen(1)"));
        press(QStringLiteral("lbltugi"));
        QCOMPARE(label("lblkai")->text(), QStringLiteral(u"2ページ"));
        for (int k = 2; k <= 9; ++k)
            press(QStringLiteral("lbltugi"));
        QCOMPARE(screen->state().pageInGrade, 9);
        QCOMPARE(label("lblkai")->text(), QStringLiteral(u"10ページ"));
        const QString lastKanji = face(1)->text();
        const int coverColour = fake->program.state.cardFlipCoverColor;
        press(QStringLiteral("lbltugi"));
        QCOMPARE(screen->state().pageInGrade, 9);
        QCOMPARE(face(1)->text(), lastKanji);
        QCOMPARE(fake->program.state.cardFlipCoverColor, coverColour);

        wrongTry();
        clearPage();
        QCOMPARE(fake->boxes.shown.size(), 1);
        QCOMPARE(fake->boxes.shown[0].text, QStringLiteral(u"１年の漢字はこれで終わりだよ。"));
        QCOMPARE(fake->boxes.shown[0].title, QStringLiteral(u"終了"));
        QVERIFY(!fake->boxes.shown[0].question);
        QVERIFY(visible("pichyosi"));
        QCOMPARE(screen->state().grade, 0);
        QCOMPARE(screen->state().pageInGrade, 0);
        QCOMPARE(screen->state().tries, 0);
        QCOMPARE(faceUpCount(), 0);

        press(QStringLiteral("lblgakunen(6)"));
        press(QStringLiteral("lbltugi"));
        QCOMPARE(label("lblkai")->text(), QStringLiteral(u"2ページ"));
    }

    // やりなおす keeps the slots, the page and the cover colour; さいしょから deals afresh on
    // page 1; ほかの学年 goes back to the chooser. Each clears the tries.
    void commandLabelsSetUpTheirPages()
    {
        press(QStringLiteral("lblgakunen(3)"));
        press(QStringLiteral("lbltugi"));
        const auto order = screen->order();
        const QString kanji = face(1)->text();
        const QColor colour = background(cover(1));
        turn(1);
        turn(7);
        wrongTry();
        press(QStringLiteral("lblyarinaosi"));
        QCOMPARE(screen->order(), order);
        QCOMPARE(face(1)->text(), kanji);
        QCOMPARE(background(cover(1)), colour);
        QCOMPARE(faceUpCount(), 0);
        QCOMPARE(screen->state().tries, 0);
        QVERIFY(label("lblten")->text().isEmpty());
        QCOMPARE(label("lblkai")->text(), QStringLiteral(u"2ページ"));
        // The found pair left the duck up; the legend is reprinted behind it.
        QVERIFY(!visible("picsetumei"));
        QCOMPARE(legend()->printedLines().size(), 9);

        turn(5);
        const int dealsBefore = deals;
        press(QStringLiteral("lblsaisyo"));
        QCOMPARE(deals, dealsBefore + 1);
        QCOMPARE(screen->state().pageInGrade, 0);
        QCOMPARE(label("lblkai")->text(), QStringLiteral(u"１ページ"));
        QCOMPARE(faceUpCount(), 0);
        QCOMPARE(background(cover(1)), colour);
        QCOMPARE(label("lblmihon(1)")->text(), face(1)->text());
        turn(2);
        QCOMPARE(screen->state().choosing, 1); // さいしょから dropped the half-made try

        press(QStringLiteral("lblhoka"));
        QVERIFY(visible("pichyosi"));
        QCOMPARE(screen->state().grade, 0);
        QCOMPARE(faceUpCount(), 0);
    }

    // Covers start light green at every opening; つぎのもんだい alone steps them through QBColor
    // 9…14, and the cycle goes on across a reopening.
    void coverColoursCycleThroughSix()
    {
        press(QStringLiteral("lblgakunen(3)"));
        const int expected[] = {9, 10, 11, 12, 13, 14, 9};
        for (int n : expected) {
            press(QStringLiteral("lbltugi"));
            for (int c = 1; c <= 12; ++c)
                QCOMPARE(background(cover(c)), qbColor(n));
        }
        press(QStringLiteral("lblsaisyo"));
        QCOMPARE(background(cover(12)), qbColor(9));

        delete screen.data();
        screen = openScreen();
        QCOMPARE(background(cover(1)), QColor(0, 255, 0));
        press(QStringLiteral("lblgakunen(1)"));
        QCOMPARE(background(cover(1)), QColor(0, 255, 0));
        press(QStringLiteral("lbltugi"));
        QCOMPARE(background(cover(1)), qbColor(10));
    }

    // ---- The 30-second clock ----

    // 31 ticks from 30 down to 0, then the time-out box and the same page again in the same slots
    // with a full clock; つかいかた stays off while the clock runs.
    void theClockRunsOutAndRestartsThePage()
    {
        press(QStringLiteral("Option2"));
        QCOMPARE(fake->program.state.secondsPerPage, 30);
        press(QStringLiteral("lblgakunen(4)"));
        QVERIFY(screen->countdown().isActive());
        QCOMPARE(screen->countdown().secondsLeft(), 30);
        QVERIFY(!control("lblhelp")->isEnabled());
        const auto order = screen->order();
        const QString kanji = face(1)->text();

        turn(1);
        turn(7);
        turn(2);
        for (int shown = 30; shown >= 1; --shown) {
            screen->countdown().tick();
            QCOMPARE(label("lbltime")->text(), QString::number(shown));
        }
        QVERIFY(fake->boxes.shown.isEmpty());
        screen->countdown().tick();
        QCOMPARE(label("lbltime")->text(), QStringLiteral("0"));
        QCOMPARE(fake->boxes.shown.size(), 1);
        QCOMPARE(fake->boxes.shown[0].text, QStringLiteral(u"もう一度がんばれ"));
        QCOMPARE(fake->boxes.shown[0].title, QStringLiteral(u"時間ぎれ"));

        QCOMPARE(screen->order(), order);
        QCOMPARE(face(1)->text(), kanji);
        QCOMPARE(faceUpCount(), 0);
        QCOMPARE(screen->state().tries, 0);
        QCOMPARE(screen->state().choosing, 0);
        QVERIFY(screen->countdown().isActive());
        QVERIFY(!control("lblhelp")->isEnabled());
        screen->countdown().tick();
        QCOMPARE(label("lbltime")->text(), QStringLiteral("30"));
    }

    // Clearing the page stops the clock and gives つかいかた back; なし stops it for good.
    void clearingThePageStopsTheClock()
    {
        press(QStringLiteral("Option2"));
        press(QStringLiteral("lblgakunen(1)"));
        screen->countdown().tick();
        clearPage();
        QVERIFY(!screen->countdown().isActive());
        QVERIFY(control("lblhelp")->isEnabled());
        QCOMPARE(label("lbltime")->text(), QStringLiteral(u"クリア"));

        press(QStringLiteral("lbltugi"));
        QVERIFY(screen->countdown().isActive());
        press(QStringLiteral("lblhoka"));
        QVERIFY(!screen->countdown().isActive());
        press(QStringLiteral("Option1"));
        QCOMPARE(fake->program.state.secondsPerPage, 0);
        press(QStringLiteral("lblgakunen(1)"));
        QVERIFY(!screen->countdown().isActive());
        QVERIFY(control("lblhelp")->isEnabled());
    }

    // ---- What can happen inside the pause ----

    // The time runs out inside the pause: its box, the page restarted, then the end of the pause.
    void timeOutDuringThePause()
    {
        press(QStringLiteral("Option2"));
        press(QStringLiteral("lblgakunen(1)"));
        fake->pause.during = [&] {
            tickUntilTimeUp();
            QCOMPARE(fake->boxes.shown.size(), 1);
            QCOMPARE(screen->state().tries, 0);
            QVERIFY(label("lblten")->text().isEmpty());
        };
        turn(1);
        turn(2);
        QCOMPARE(faceUpCount(), 0);
        QCOMPARE(screen->state().choosing, 0);
        QCOMPARE(screen->state().pausing, 0);
        QVERIFY(visible("picsetumei"));
        QVERIFY(screen->countdown().isActive());
        QCOMPARE(screen->countdown().secondsLeft(), 30);
        turn(3);
        QVERIFY(faceUp(3));
    }

    // つぎのもんだい inside the pause takes effect at once; the end of the pause turns the two
    // cards of the failed try face down on the new page, and play goes on.
    void nextPageDuringThePause()
    {
        press(QStringLiteral("lblgakunen(1)"));
        QString newKanji;
        fake->pause.during = [&] {
            press(QStringLiteral("lbltugi"));
            newKanji = face(1)->text();
            QCOMPARE(label("lblkai")->text(), QStringLiteral(u"2ページ"));
        };
        const QString oldKanji = face(1)->text();
        turn(1);
        turn(2);
        QVERIFY(newKanji != oldKanji);
        QCOMPARE(face(1)->text(), newKanji);
        QCOMPARE(faceUpCount(), 0);
        QCOMPARE(screen->state().choosing, 0);
        fake->pause.during = nullptr;
        turn(6);
        turn(12);
        QCOMPARE(screen->state().pairsFound, 1);
    }

    // The screen closed inside the pause (ほかの学年, then 表紙へ): the pause still ends, and
    // the next opening of the screen takes cards instead of refusing them all.
    void closedDuringThePauseLeavesTheNextOpeningPlayable()
    {
        QWidget coverStandIn;
        fake->program.navigator.registerScreen(ui::ScreenId::Cover, [&] { return &coverStandIn; });
        fake->program.navigator.registerScreen(ui::ScreenId::CardFlip, [this] { return screen.data(); });
        fake->program.navigator.show(ui::ScreenId::CardFlip);
        press(QStringLiteral("lblgakunen(1)"));
        fake->pause.during = [&] {
            press(QStringLiteral("lblhoka"));
            press(QStringLiteral("cmd1he"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        turn(1);
        turn(2);
        QVERIFY(screen.isNull());

        fake->pause.during = nullptr;
        screen = openScreen();
        press(QStringLiteral("lblgakunen(1)"));
        turn(1);
        QVERIFY(faceUp(1));
    }

    // ---- Help and leaving ----

    void helpPanelPrintsItsLinesAndHidesOnAClick()
    {
        press(QStringLiteral("lblgakunen(1)"));
        press(QStringLiteral("lblhelp"));
        auto *help = control<ui::PrintPanel>(QStringLiteral("pichelp"));
        QVERIFY(help->isVisibleTo(screen));
        const auto &lines = help->printedLines();
        QCOMPARE(lines.size(), 17);
        QVERIFY(lines[0].text.isEmpty());
        QCOMPARE(lines[1].text, QStringLiteral(u"このソフトの使い方"));
        QCOMPARE(lines[1].indent, 10);
        QCOMPARE(lines[1].color, qbColor(12));
        QCOMPARE(lines[3].indent, 5);
        QCOMPARE(lines[8].text, QStringLiteral(u"つぎのもんだい\u3000さきにすすみます。"));
        QCOMPARE(lines[8].color, qbColor(4));
        QCOMPARE(lines[11].text, QStringLiteral(u"制限時間をつけることができるよ。３０秒だよ。"));
        QCOMPARE(lines[11].color, qbColor(12));
        QCOMPARE(lines[13].indent, 7);
        QCOMPARE(lines[13].color, qbColor(0));
        QCOMPARE(lines[16].indent, 10);
        QVERIFY(!lines[16].text.isEmpty());

        QTest::mouseClick(help, Qt::LeftButton);
        QVERIFY(!help->isVisibleTo(screen));
    }

    // Catches a way out that leads elsewhere: 表紙へ to the cover screen, both おわり straight to
    // the end, without a question.
    void waysOut_data()
    {
        QTest::addColumn<bool>("onBoard");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("coverOpenings");
        QTest::addColumn<int>("ends");
        QTest::newRow("表紙へ on the chooser") << false << QStringLiteral("cmd1he") << 1 << 0;
        QTest::newRow("おわり on the chooser") << false << QStringLiteral("cmdend") << 0 << 1;
        QTest::newRow("おわり beside the board") << true << QStringLiteral("lblend") << 0 << 1;
    }
    void waysOut()
    {
        QFETCH(bool, onBoard);
        QFETCH(QString, button);
        QFETCH(int, coverOpenings);
        QFETCH(int, ends);
        QWidget coverStandIn;
        int openings = 0;
        fake->program.navigator.registerScreen(ui::ScreenId::Cover, [&] { return ++openings, &coverStandIn; });
        if (onBoard)
            press(QStringLiteral("lblgakunen(1)"));
        press(button);
        QCOMPARE(openings, coverOpenings);
        QCOMPARE(fake->ends, ends);
        QVERIFY(fake->boxes.shown.isEmpty());
    }
};

QTEST_MAIN(CardFlipScreenTest)
#include "tst_cardflipscreen.moc"
