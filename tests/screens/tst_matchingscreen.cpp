// The matching game played through its controls, offscreen, with the message boxes, the sound and
// the pause faked and the timers ticked by hand.
#include "Fakes.h"

#include "bank/QuestionBank.h"
#include "screens/matching/MatchingScreen.h"
#include "play/Cards.h"
#include "kit/Blinker.h"
#include "kit/Countdown.h"
#include "kit/Layout.h"
#include "kit/LabelButton.h"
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

namespace {

// The exact text the time-out box must carry. The comparison is exact, so the carriage return
// between its two sentences has to stay a "\r".
const QString kTimeUpText = QStringLiteral(u"おしかったね。\rもう一度がんばれ。");

// Splits only at ASCII blanks, so an ideographic blank inside a piece stays in that piece. Used to
// spell out the expected panel lines as one string.
QStringList words(const char16_t *text)
{
    return QString::fromUtf16(text).split(QLatin1Char(' '));
}

} // namespace

// Every test function gets a fresh FakeProgram and a fresh screen from init, and loses both in
// cleanup. Program state such as matchingCoverColor or matchingRedoPhase carries over only between
// screens that one test function builds itself.
class MatchingScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeProgram> fake;
    // A QPointer, so it reads null once the screen is deleted elsewhere, by deleteLater or inside
    // a faked pause. The delete in cleanup then does nothing.
    QPointer<MatchingScreen> screen;
    // Counts the random sources handed to the screen. init resets it, so the opening arrangement
    // is number 1.
    int shuffles = 0;

    // Each shuffle gets its own constant source, so successive arrangements differ and the number
    // of shuffles can be counted.
    play::shuffle::RandomFactory countingRandom()
    {
        // The counter rises before r is computed, so the first source yields 0.137, never 0. The
        // second yields 0.274, and the eighth yields fmod(1.096, 1) = 0.096.
        return [this] {
            const double r = std::fmod(0.137 * ++shuffles, 1.0);
            // The returned generator gives the same r on every call, so each arrangement is fixed
            // by how many shuffles came before it.
            return play::shuffle::Random([r] { return r; });
        };
    }

    // The screen is opened on a rectangle at the origin of the given size; the layout checks
    // compare against exactly this rectangle.
    MatchingScreen *makeScreen(QSize size = QSize(800, 600))
    {
        // Building and opening a screen uses one shuffle: opensOnTheGradeChooserWithBlankCards
        // expects shuffles to be 1 right after this.
        auto *s = new MatchingScreen(fake->program, countingRandom());
        s->open(QRect(QPoint(0, 0), size));
        s->show();
        return s;
    }

    // Looks children up by object name; the type defaults to QLabel. A missing name stops the
    // whole run with qFatal instead of letting a null pointer crash a later check.
    template <typename T = QLabel>
    T *find(const QString &name) const
    {
        T *w = screen->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // Cards are numbered 1 to 12, and so are their covers. In the shown data, card i (1..6) holds
    // a kanji and card i + 6 holds its reading.
    QLabel *card(int i) const { return find(QStringLiteral("lbl(%1)").arg(i)); }
    QLabel *cover(int i) const { return find(QStringLiteral("lblb(%1)").arg(i)); }
    // Sample and reading labels are numbered 1 to 6, one per pair on the page.
    QLabel *sampleLabel(int i) const { return find(QStringLiteral("lblmihon(%1)").arg(i)); }
    QLabel *readingLabel(int i) const { return find(QStringLiteral("lblyomi(%1)").arg(i)); }
    ui::PrintPanel *printExplanation() const { return find<ui::PrintPanel>(QStringLiteral("picsetumei")); }
    // isVisibleTo(screen) checks the widget's own visibility and that of its parents up to the
    // screen.
    bool shown(const QString &name) const { return find<QWidget>(name)->isVisibleTo(screen); }
    QString text(const QString &name) const { return find(name)->text(); }

    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    void click(const QString &name) { click(find<QWidget>(name)); }
    // Card clicks reach the rules through the event queue.
    void clickCard(int i)
    {
        // The screen handles a card click through a queued call. Delivering the posted MetaCall
        // events makes the click take effect before the next check; without it, the checks would
        // see the state from before the click.
        click(card(i));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // Pairs card i with card i + 6 for i = 1..6, which finds all six pairs with no wrong try.
    void clearPage()
    {
        for (int i = 1; i <= 6; ++i) {
            clickCard(i);
            clickCard(i + 6);
        }
    }
    void runOutOfTime()
    {
        // Ticks secondsPerPage + 1 times, e.g. 11 ticks for 10 seconds. The first tick only shows
        // the full limit, and the last one reaches 0, which times out.
        for (int s = fake->program.state.secondsPerPage; s >= 0; --s)
            screen->countdown().tick();
    }
    // Clears pages until page index `pageInGrade` of grade g is showing.
    void reachPage(int g, int pageInGrade)
    {
        click(QStringLiteral("lblgakunen(%1)").arg(g));
        for (int k = 0; k < pageInGrade; ++k) {
            clearPage();
            click(QStringLiteral("lbltugi"));
        }
    }
    // つ　ぎ, やりなおす, さいしょから, ほかの学年, つかいかた
    QString enabledCommands() const
    {
        QString flags;
        for (const char *name : {"lbltugi", "lblyarinaosi", "lblsaisyo", "lblhoka", "lblhelp"})
            flags += find<QWidget>(QString::fromLatin1(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    }
    // The colour of the time bar's drawing at a height of the explanation panel.
    QColor barAt(int y) const
    {
        // Samples the middle column of the panel's drawing at row y, so the check does not depend
        // on the bar's edges.
        const QImage &image = printExplanation()->drawing();
        return QColor(image.pixel(image.width() / 2, y));
    }

private slots:
    void init()
    {
        // A fresh fake each time, so one test's program state can't leak into the next.
        fake = std::make_unique<FakeProgram>();
        shuffles = 0;
        screen = makeScreen();
    }
    void cleanup()
    {
        // The screen is deleted before the fake program it was built on is released.
        delete screen.data();
        fake.reset();
    }

    // ---- Opening and layout ----

    // Catches a screen that opens on a page instead of the grade chooser, or with stale options.
    void opensOnTheGradeChooserWithBlankCards()
    {
        // On opening, the grade chooser covers the page and the help panel is hidden.
        QVERIFY(shown("pichyosi"));
        QVERIFY(!shown("pichelp"));
        // The defaults are 10 seconds per page (Option2) with Option5 checked. Each test relies on
        // these unless it clicks another option.
        QCOMPARE(fake->program.state.secondsPerPage, 10);
        QVERIFY(find<QRadioButton>("Option2")->isChecked());
        QVERIFY(find<QRadioButton>("Option5")->isChecked());
        for (int i = 1; i <= 12; ++i) {
            QVERIFY(card(i)->isVisibleTo(screen));
            QVERIFY(card(i)->text().isEmpty());
            QCOMPARE(background(card(i)), QColor(Qt::white));
            QVERIFY(!cover(i)->isVisibleTo(screen));
            // Covers start as the exact RGB green, not a palette entry. The next page's set-up
            // moves them to palette colours.
            QCOMPARE(background(cover(i)), QColor(0, 255, 0));
        }
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(background(sampleLabel(i)), qbColor(14));
            QVERIFY(!readingLabel(i)->isVisibleTo(screen));
        }
        // Every command label starts disabled, while おわり (lblend) stays usable.
        QCOMPARE(enabledCommands(), QStringLiteral("00000"));
        QVERIFY(find<QWidget>("lblend")->isEnabled());
        QVERIFY(!screen->countdown().isActive());
        QVERIFY(!screen->redoBlinker().isActive());
        QVERIFY(!screen->nextBlinker().isActive());
        QCOMPARE(shuffles, 1);
    }

    // The board is 16 cells across (12 for the main area plus 4 for the side) and 12 down (3 plus
    // 9). The expected cells fit the smaller of W/16 and H/12: 768/12 = 64 beats 1366/16 = 85.4.
    // The two .5 rows pin the rounding: 87.5 goes to 88 and 84.5 goes to 84, which is rounding
    // halves to the even neighbour.
    void layoutFollowsTheGrid_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("cell");
        QTest::newRow("800x600") << QSize(800, 600) << 50;
        QTest::newRow("1400x1050 (87.5 goes to 88)") << QSize(1400, 1050) << 88;
        QTest::newRow("1366x768, wider than 16 cells") << QSize(1366, 768) << 64;
        QTest::newRow("1352x1014 (84.5 goes to 84)") << QSize(1352, 1014) << 84;
    }
    void layoutFollowsTheGrid()
    {
        QFETCH(QSize, size);
        QFETCH(int, cell);
        delete screen.data();
        screen = makeScreen(size);
        const int H = size.height(), W = size.width(), m = cell;
        QCOMPARE(screen->cell(), m);
        QCOMPARE(screen->geometry(), QRect(QPoint(0, 0), size));

        QCOMPARE(find<QWidget>("picmain")->geometry(), QRect(0, 3 * m, 12 * m, 9 * m));
        QCOMPARE(find<QWidget>("picten")->geometry(), QRect(12 * m, 0, 4 * m, H));
        QCOMPARE(find<QWidget>("pichyosi")->geometry(), QRect(0, 0, W, H));
        QCOMPARE(find<QWidget>("pichelp")->geometry(), QRect(0, 0, W, H));
        QCOMPARE(find<QWidget>("pictool")->geometry().x(), W - 5 * m);
        // Centred on a 10-cell width: at 800x600, (800 - 500) / 2 = 150.
        QCOMPARE(find<QWidget>("lblerabu")->geometry().x(), qRound((W - 10.0 * m) / 2));
        QCOMPARE(find<QWidget>("lblgakunen(6)")->geometry(), QRect(9 * m, 9 * m, 4 * m, 2 * m));
        // Top and bottom edges are rounded separately and the height is their difference. At m =
        // 88 that gives 70 and 194, a height of 124, where rounding 1.4m directly would give 123.
        QCOMPARE(sampleLabel(4)->geometry(), QRect(6 * m, qRound(0.8 * m), 2 * m, qRound(2.2 * m) - qRound(0.8 * m)));
        QCOMPARE(find<QWidget>("lbltugi")->geometry(),
                 QRect(qRound(0.2 * m), 6 * m, qRound(3.8 * m) - qRound(0.2 * m), m));

        // Card order(k) and its cover lie in slot k, inside the board's border.
        const auto &order = screen->order();
        // Slot k sits in row (k-1)/4 and column (k-1)%4, as a 3m square, offset by 1 pixel for the
        // board's border. With m = 50, slot 6 is (151, 151, 150, 150). order[k-1] is the card
        // placed in slot k.
        for (int k = 1; k <= 12; ++k) {
            const int r = (k - 1) / 4, c = (k - 1) % 4;
            const QRect slot(1 + 3 * c * m, 1 + 3 * r * m, 3 * m, 3 * m);
            QCOMPARE(card(order[k - 1])->geometry(), slot);
            QCOMPARE(cover(order[k - 1])->geometry(), slot);
        }

        // Font sizes scale with the screen height through scaledFontPoints, each from its own base
        // size.
        const auto points = [&](const char *name) { return find<QWidget>(name)->font().pointSize(); };
        QCOMPARE(points("lblkai"), ui::scaledFontPoints(18, H));
        QCOMPARE(points("lbltugi"), ui::scaledFontPoints(32, H));
        QCOMPARE(points("picsetumei"), ui::scaledFontPoints(16, H));
        QCOMPARE(points("lblgakunen(1)"), ui::scaledFontPoints(40, H));
        QCOMPARE(points("Option3"), ui::scaledFontPoints(12, H));
    }

    // ---- Page set-ups ----

    // Catches a page without time that still counts down, shows seconds or a bar, or tells a
    // screen reader of a time bar that is not there.
    void noTimeRunsNoCountdown()
    {
        QCOMPARE(find<QRadioButton>("Optionnasi")->text(), QStringLiteral(u"じかん　なし"));
        click(QStringLiteral("Optionnasi"));
        QCOMPARE(fake->program.state.secondsPerPage, 0);
        click(QStringLiteral("lblgakunen(1)"));
        QVERIFY(!screen->countdown().isActive());
        QVERIFY(text("lbltime").isEmpty());
        QVERIFY(!find<QWidget>("jikan")->isVisibleTo(screen));
        // The third panel line names the absent limit instead of a number of seconds.
        QCOMPARE(printExplanation()->printedLines()[2].text, QStringLiteral(u"なしだよ"));
        clickCard(1);
        clickCard(7);
        QCOMPARE(screen->state().pairsFound, 1);
        // Finding a pair on a page without time starts no countdown.
        QVERIFY(!screen->countdown().isActive());
        // A page with time again: the bar comes back with the first tick.
        click(QStringLiteral("lblhoka"));
        click(QStringLiteral("Option2"));
        click(QStringLiteral("lblgakunen(1)"));
        QVERIFY(screen->countdown().isActive());
        // With time again, the first tick brings back the bar and shows the full limit, 10, not 9.
        screen->countdown().tick();
        QVERIFY(find<QWidget>("jikan")->isVisibleTo(screen));
        QCOMPARE(text("lbltime"), QStringLiteral("10"));
    }

    void choosingAGradeStartsItsFirstPage()
    {
        click(QStringLiteral("Option3")); // 15びょう
        click(QStringLiteral("lblgakunen(3)"));
        QVERIFY(!shown("pichyosi"));
        // The first page after choosing a grade is captioned with a half-width 1 and no blank.
        // Compare the later pages (digit, then blank) and a restart (full-width digit).
        QCOMPARE(text("lblkai"), QStringLiteral(u"1ページ"));
        // The page total comes padded with trailing blanks, and the exact comparison keeps that
        // padding: grade 3 has 15 pages.
        QCOMPARE(text("lblmondaisu"), QStringLiteral(u"全１５ページ         "));
        QCOMPARE(card(1)->text(), QStringLiteral(u"負"));
        QCOMPARE(card(7)->text(), QStringLiteral(u"ま－ける"));
        QCOMPARE(sampleLabel(1)->text(), QStringLiteral(u"負"));
        QCOMPARE(readingLabel(1)->text(), QStringLiteral(u"ま－ける"));
        // A pair's reading is written into its label at set-up but stays hidden until the pair is
        // found.
        QVERIFY(!readingLabel(1)->isVisibleTo(screen));
        QCOMPARE(screen->countdown().secondsLeft(), 15);
        QVERIFY(screen->countdown().isActive());
        // Choosing a grade reuses the arrangement made when the screen opened.
        QCOMPARE(shuffles, 1); // the arrangement made at opening

        const auto &lines = printExplanation()->printedLines();
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[2].text, QStringLiteral(u"15びょうだよ"));
        QCOMPARE(lines[2].indent, 3);
        QCOMPARE(lines[2].color, qbColor(9));
        QCOMPARE(lines[3].color, qbColor(2));
        QCOMPARE(lines[5].text, QStringLiteral(u"あわせてね。"));
        QCOMPARE(lines[5].color, qbColor(12));
        QCOMPARE(lines[7].text, QStringLiteral(u"がんばれ"));
    }

    // Catches "2ページ" without its blank, the full-width digit lost on restart, or the wrong word
    // for the last page.
    void pageCounterCaptions_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("pageInGrade");
        QTest::addColumn<QString>("caption");
        // Later pages use a half-width digit, then a blank. The last page uses one wording for
        // grades 1 and 2 and another for grade 3. Grade 1's last index is 9 (10 pages) and grade
        // 2's is 11 (12 pages).
        QTest::newRow("grade 1, second page") << 1 << 1 << QStringLiteral(u"2 ページ");
        QTest::newRow("grade 1, ninth page") << 1 << 8 << QStringLiteral(u"9 ページ");
        QTest::newRow("grade 1, last page") << 1 << 9 << QStringLiteral(u"さいごだよ");
        QTest::newRow("grade 2, last page") << 2 << 11 << QStringLiteral(u"さいごだよ");
        QTest::newRow("grade 3, last page") << 3 << 14 << QStringLiteral(u"最後だよ");
        QTest::newRow("grade 6, eleventh page") << 6 << 10 << QStringLiteral(u"11 ページ");
    }
    void pageCounterCaptions()
    {
        QFETCH(int, grade);
        QFETCH(int, pageInGrade);
        QFETCH(QString, caption);
        reachPage(grade, pageInGrade);
        QCOMPARE(text("lblkai"), caption);
        QCOMPARE(screen->state().pageInGrade, pageInGrade);

        // After a time-out, さいしょから goes back to index 0, with the full-width digit in the caption.
        runOutOfTime();
        click(QStringLiteral("lblsaisyo"));
        QCOMPARE(text("lblkai"), QStringLiteral(u"１ページ"));
        QCOMPARE(screen->state().pageInGrade, 0);
    }

    // Which set-ups make a new arrangement: choose grade and redo keep the cards where they were.
    void setUpsReshuffleOnlyWhereMeant_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("timeOut");
        QTest::addColumn<int>("shufflesAfter");
        // Next page, restart and other grade each take a new source (shuffles 2); redo keeps the
        // first arrangement. For other grade, the shuffle happens at the lblhoka click itself,
        // before any grade is chosen.
        QTest::newRow("next page") << "lbltugi" << false << 2;
        QTest::newRow("redo page") << "lblyarinaosi" << true << 1;
        QTest::newRow("restart grade") << "lblsaisyo" << true << 2;
        QTest::newRow("other grade") << "lblhoka" << true << 2;
    }
    void setUpsReshuffleOnlyWhereMeant()
    {
        QFETCH(QString, command);
        QFETCH(bool, timeOut);
        QFETCH(int, shufflesAfter);
        click(QStringLiteral("lblgakunen(1)"));
        const auto before = screen->order();
        if (timeOut)
            runOutOfTime();
        else
            clearPage();
        click(command);
        QCOMPARE(shuffles, shufflesAfter);
        if (shufflesAfter == 1)
            QCOMPARE(screen->order(), before);
        else
            QVERIFY(screen->order() != before);
        // With the second source (r = 0.274), no card lands in the slot that carries its own
        // number.
        if (command == QLatin1String("lbltugi"))
            for (int k = 1; k <= 12; ++k)
                QVERIFY(screen->order()[k - 1] != k);
    }

    void nextPageStartsTheFollowingPageAfresh()
    {
        click(QStringLiteral("lblgakunen(1)"));
        clickCard(1);
        // Cards 1 and 8 belong to different pairs, so this is one wrong try, counted before the
        // page is cleared.
        clickCard(8); // one wrong try
        clearPage();
        QVERIFY(screen->nextBlinker().isActive());
        screen->nextBlinker().tick();
        screen->nextBlinker().tick();
        click(QStringLiteral("lbltugi"));

        QCOMPARE(card(1)->text(), QStringLiteral(u"上"));
        QCOMPARE(sampleLabel(1)->text(), QStringLiteral(u"上"));
        QCOMPARE(readingLabel(1)->text(), QStringLiteral(u"あ－げる"));
        // The try count and its label are cleared for the new page.
        QCOMPARE(text("lblten"), QString());
        QCOMPARE(screen->state().tries, 0);
        for (int i = 1; i <= 12; ++i) {
            QVERIFY(card(i)->isVisibleTo(screen));
            QCOMPARE(background(card(i)), qbColor(15));
            QVERIFY(!cover(i)->isVisibleTo(screen));
            // The second page of a fresh program takes cover colour position 1.
            QCOMPARE(background(cover(i)), qbColor(1));
        }
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(background(sampleLabel(i)), qbColor(14));
            QVERIFY(!readingLabel(i)->isVisibleTo(screen));
        }
        QVERIFY(!shown("imgten"));
        QVERIFY(shown("picsetumei"));
        QVERIFY(!screen->nextBlinker().isActive());
        const auto *next = find<ui::LabelButton>("lbltugi");
        QVERIFY(ui::look::hasBorder(next));
        QCOMPARE(ui::look::textColor(next), qbColor(0));
        QCOMPARE(enabledCommands(), QStringLiteral("00000"));
        QCOMPARE(screen->countdown().secondsLeft(), 10);
    }

    // The colour position outlives the screen; the covers of a new screen start green again.
    void coverColoursCycleThroughFifteenAcrossOpenings()
    {
        // Trace of the colour position: on the first screen, page 0 is RGB green and page index k
        // takes qbColor(k), so index 14 gives qbColor(14), which is stored. The new screen starts
        // green again, then index 1 takes 15 and index 2 wraps to 1, which is stored as 1.
        reachPage(4, 14);
        QCOMPARE(background(cover(1)), qbColor(14));
        delete screen.data();
        screen = makeScreen();
        QCOMPARE(background(cover(1)), QColor(0, 255, 0));
        reachPage(4, 2);
        QCOMPARE(background(cover(1)), qbColor(1));
        QCOMPARE(fake->program.state.matchingCoverColor, 1);
    }

    void redoKeepsPageAndPlacesButStartsAfresh()
    {
        // Second page of grade 2, with one pair found before the time-out, so redo has something
        // to undo.
        reachPage(2, 1);
        clickCard(1);
        clickCard(7);
        runOutOfTime();
        // One blinker tick leaves やりなおす mid-blink, so the redo must reset its look as well.
        screen->redoBlinker().tick();
        const auto order = screen->order();
        const QColor coverColour = background(cover(1));
        click(QStringLiteral("lblyarinaosi"));

        QCOMPARE(screen->order(), order);
        QCOMPARE(text("lblkai"), QStringLiteral(u"2 ページ"));
        QCOMPARE(card(1)->text(), QStringLiteral(u"場"));
        QCOMPARE(background(cover(1)), coverColour);
        // The time label keeps its last value after redo and is refreshed only by the next tick.
        QCOMPARE(text("lbltime"), QStringLiteral("0")); // not cleared until the first tick
        for (int i = 1; i <= 12; ++i)
            QVERIFY(card(i)->isVisibleTo(screen));
        // The found pair's reading label is emptied, not just hidden.
        QVERIFY(readingLabel(1)->text().isEmpty());
        QVERIFY(!readingLabel(1)->isVisibleTo(screen));
        QCOMPARE(background(sampleLabel(1)), qbColor(14));
        QVERIFY(!shown("imgten2"));
        QVERIFY(shown("picsetumei"));
        QVERIFY(!screen->redoBlinker().isActive());
        const auto *redo = find<ui::LabelButton>("lblyarinaosi");
        QVERIFY(ui::look::hasBorder(redo));
        QCOMPARE(ui::look::textColor(redo), qbColor(0));
        QVERIFY(screen->countdown().isActive());
    }

    void otherGradeReturnsToTheChooserKeepingOptions()
    {
        // Option6 and Option1 are checked before the grade is chosen; both must still be checked
        // after returning to the chooser.
        click(QStringLiteral("Option6"));
        click(QStringLiteral("Option1"));
        click(QStringLiteral("lblgakunen(2)"));
        runOutOfTime();
        click(QStringLiteral("lblhoka"));

        QVERIFY(shown("pichyosi"));
        QCOMPARE(text("lblkai"), QString());
        QCOMPARE(text("lblten"), QString());
        // The chooser keeps showing grade 2's page total (12), while the page caption and try
        // count are cleared.
        QCOMPARE(text("lblmondaisu"), QStringLiteral(u"全１２ページ         "));
        QVERIFY(find<QRadioButton>("Option1")->isChecked());
        QVERIFY(find<QRadioButton>("Option6")->isChecked());
        QCOMPARE(screen->state().grade, 0);
        // The labels stay as the time-out left them, under the cover panel.
        QCOMPARE(enabledCommands(), QStringLiteral("01111"));

        const auto arrangement = screen->order();
        click(QStringLiteral("lblgakunen(6)"));
        // The shuffle already happened at the lblhoka click, so choosing grade 6 keeps that
        // arrangement. Its countdown starts from 8 seconds, taken from Option1.
        QCOMPARE(screen->order(), arrangement);
        QCOMPARE(text("lblkai"), QStringLiteral(u"1ページ"));
        QCOMPARE(screen->countdown().secondsLeft(), 8);
        QCOMPARE(enabledCommands(), QStringLiteral("00000"));
    }

    // ---- Pairing ----

    void pairsMatchOnlyKanjiWithItsOwnReading_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("match");
        // Each row gives two card numbers. Cards 1..6 are kanji and 7..12 their readings, in the
        // same pair order.
        QTest::newRow("kanji then its reading") << 2 << 8 << true;
        QTest::newRow("reading then its kanji") << 12 << 6 << true;
        QTest::newRow("two kanji") << 1 << 2 << false;
        QTest::newRow("two readings") << 7 << 8 << false;
        QTest::newRow("kanji and another reading") << 3 << 10 << false;
    }
    void pairsMatchOnlyKanjiWithItsOwnReading()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, match);
        click(QStringLiteral("lblgakunen(1)"));
        // Only a wrong pair pauses (the matching rows expect no wait), so these checks run only in
        // the mismatch rows: both cards stay grey while paused.
        fake->pause.during = [&] {
            QCOMPARE(background(card(first)), qbColor(7));
            QCOMPARE(background(card(second)), qbColor(7));
        };
        clickCard(first);
        QCOMPARE(background(card(first)), qbColor(7));
        clickCard(second);

        // A try is counted whether the pair matches or not.
        QCOMPARE(text("lblten"), QStringLiteral("1"));
        // The checks that follow take p as the pair number shared by the two cards, e.g. 2 for
        // cards 2 and 8, and 6 for cards 12 and 6.
        const int p = play::kumi(first);
        if (match) {
            for (int c : {first, second}) {
                QVERIFY(!card(c)->isVisibleTo(screen));
                QVERIFY(cover(c)->isVisibleTo(screen));
            }
            // A found pair hides both cards under their covers, greys the sample label and shows
            // the reading label, whose text equals the reading card p + 6.
            QCOMPARE(background(sampleLabel(p)), qbColor(7));
            QVERIFY(readingLabel(p)->isVisibleTo(screen));
            QCOMPARE(readingLabel(p)->text(), card(p + 6)->text());
            QCOMPARE(fake->sound.played, QStringList{QStringLiteral("beep")});
            QVERIFY(fake->pause.waits.isEmpty());
        } else {
            // A wrong pair waits 1000 ms, then turns both cards back to qbColor(15) and plays no
            // sound.
            QCOMPARE(fake->pause.waits, QList<int>{1000});
            for (int c : {first, second}) {
                QVERIFY(card(c)->isVisibleTo(screen));
                QCOMPARE(background(card(c)), qbColor(15));
            }
            QVERIFY(fake->sound.played.isEmpty());
        }
        // In every row the choice is finished: no card is left waiting.
        QCOMPARE(screen->state().choosing, 0);
    }

    void clickingTheChosenCardAgainCountsNoTry()
    {
        click(QStringLiteral("lblgakunen(1)"));
        clickCard(4);
        // A second click on the chosen card counts no try and leaves the card grey. Card 10 then
        // completes pair 4 as the first try.
        clickCard(4);
        QCOMPARE(text("lblten"), QString());
        QCOMPARE(background(card(4)), qbColor(7));
        clickCard(10);
        QCOMPARE(text("lblten"), QStringLiteral("1"));
        QVERIFY(!card(4)->isVisibleTo(screen));
    }

    // During the pause the countdown goes on and other card clicks are refused (no grey).
    void wrongPairPausesOneSecondRefusingCards()
    {
        click(QStringLiteral("lblgakunen(1)"));
        fake->pause.during = [&] {
            QCOMPARE(screen->state().pausing, 1);
            // A card clicked while paused is refused: it does not turn grey and is not remembered.
            clickCard(3);
            QCOMPARE(background(card(3)), qbColor(15));
            // The countdown keeps running during the pause; this is its first tick, which shows
            // the full 10.
            screen->countdown().tick();
            QCOMPARE(text("lbltime"), QStringLiteral("10"));
        };
        clickCard(1);
        clickCard(8);
        QCOMPARE(screen->state().pausing, 0);
        QCOMPARE(background(card(1)), qbColor(15));
        QCOMPARE(background(card(8)), qbColor(15));
        QCOMPARE(text("lblten"), QStringLiteral("1"));
        // Because the refused click left no first card, card 3 now becomes the first card.
        clickCard(3); // a first card again
        QCOMPARE(screen->state().firstCard, 3);
    }

    void wholePagePlayedRightAndWrong_data()
    {
        QTest::addColumn<int>("wrongTries");
        QTest::addColumn<bool>("soundOff");
        QTest::newRow("no mistakes") << 0 << false;
        QTest::newRow("three mistakes") << 3 << false;
        QTest::newRow("sound off") << 1 << true;
    }
    void wholePagePlayedRightAndWrong()
    {
        QFETCH(int, wrongTries);
        QFETCH(bool, soundOff);
        if (soundOff)
            click(QStringLiteral("Option6"));
        click(QStringLiteral("lblgakunen(1)"));
        for (int w = 0; w < wrongTries; ++w) {
            // Cards 1 and 2 are both kanji, so each round is one wrong try. The score ends at 6 +
            // wrongTries, e.g. 9 with three mistakes.
            clickCard(1);
            clickCard(2);
        }
        clearPage();

        QCOMPARE(text("lblten"), QString::number(6 + wrongTries));
        QStringList sounds;
        // Six beeps, one per pair, then meijin.wav once the page is cleared. Option6 silences all
        // of them.
        if (!soundOff)
            sounds = QStringList(6, QStringLiteral("beep")) << QStringLiteral("meijin.wav");
        QCOMPARE(fake->sound.played, sounds);
        QVERIFY(!screen->countdown().isActive());
        QVERIFY(screen->nextBlinker().isActive());
        QVERIFY(shown("imgten"));
        QVERIFY(!shown("picsetumei"));
        QCOMPARE(enabledCommands(), QStringLiteral("11111"));
        for (int i = 1; i <= 6; ++i)
            QVERIFY(readingLabel(i)->isVisibleTo(screen));
        // No box opens, because this is not the grade's last page.
        QVERIFY(fake->boxes.shown.isEmpty()); // not the last page
    }

    // A reading put on the other kanji of its page that it is also a true reading of (page 1-01:
    // こ is 子's, and 小's too) is still a wrong pair, paused and counted, but the panel says
    // 「それも　よみかたの　ひとつ！」 above the usual lines, broken only at its blanks. The time
    // bar, which wipes the panel, waits three ticks, and the child's next card puts the words away.
    void kindWordsWhereTheReadingAlsoFits_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("kind");
        // Cards 11 and 3 in either order get the kind words. 11 with 6 and the two kanji 5 and 3
        // are plain wrong pairs.
        QTest::newRow("こ on 小, 10 seconds") << "Option2" << 11 << 3 << true;
        QTest::newRow("小 then こ, no time") << "Optionnasi" << 3 << 11 << true;
        QTest::newRow("こ on 女") << "Option2" << 11 << 6 << false;
        QTest::newRow("two kanji") << "Option2" << 5 << 3 << false;
    }
    void kindWordsWhereTheReadingAlsoFits()
    {
        QFETCH(QString, option);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, kind);
        delete screen.data();
        // Rebuilt at 1366x768, which makes the cell 64, so the width and height limits below are
        // tested on that panel size.
        screen = makeScreen(QSize(1366, 768));
        click(option);
        click(QStringLiteral("lblgakunen(1)"));
        QCOMPARE(card(5)->text(), QStringLiteral(u"子"));
        QCOMPARE(card(11)->text(), QStringLiteral(u"こ"));
        QCOMPARE(card(3)->text(), QStringLiteral(u"小"));
        const bool timed = option != QLatin1String("Optionnasi");
        // With time, one tick first, so the bar has already wiped the panel when the wrong pair is
        // made.
        if (timed)
            screen->countdown().tick(); // the bar has taken the panel
        const auto before = printExplanation()->printedLines();
        clickCard(first);
        clickCard(second);
        QCOMPARE(fake->pause.waits, QList<int>{1000});
        QCOMPARE(text("lblten"), QStringLiteral("1"));
        // Even with the kind words it is a wrong pair: a one-second pause, one try counted, no
        // pair found.
        QCOMPARE(screen->state().pairsFound, 0);

        const auto lines = printExplanation()->printedLines();
        if (!kind) {
            // Without the kind words the panel keeps its line count.
            QCOMPARE(lines.size(), before.size());
            return;
        }
        // Saves an image of the panel next to the build so it can be looked at; nothing is checked
        // on it.
        printExplanation()->grab().save(QCoreApplication::applicationDirPath()
                                        + QStringLiteral("/../screenshots/matching-kind-words.png"));
        QStringList said;
        qreal height = 0;
        qsizetype k = 0;
        // The kind words are the leading lines in qbColor(13), with no indent. Each must fit the
        // drawable width at its own scale, and their heights are added up.
        for (; k < lines.size() && lines[k].color == qbColor(13); ++k) {
            QCOMPARE(lines[k].indent, 0);
            said.append(lines[k].text);
            QVERIFY2(QFontMetrics(printExplanation()->scaledFont(lines[k].scale)).horizontalAdvance(lines[k].text)
                         <= printExplanation()->drawableSize().width(),
                     qPrintable(lines[k].text));
            height += QFontMetricsF(printExplanation()->scaledFont(lines[k].scale)).height();
        }
        // Joining the pieces with U+3000 must rebuild the whole sentence, so its lines may break
        // only where it has ideographic blanks.
        QCOMPARE(said.join(QChar(0x3000)), QStringLiteral(u"それも　よみかたの　ひとつ！"));
        // Below them the usual lines, less the two empty ones: no taller than the usual eight.
        QStringList usual;
        // The usual lines that follow are measured at the panel's base font.
        for (qsizetype u = k; u < lines.size(); ++u) {
            usual.append(lines[u].text);
            height += QFontMetricsF(printExplanation()->font()).height();
        }
        // Six texts: the usual eight lines minus their two empty ones.
        QCOMPARE(usual, words(timed ? u"じかんは 10びょうだよ 漢字と よみがなを あわせてね。 がんばれ"
                                    : u"じかんは なしだよ 漢字と よみがなを あわせてね。 がんばれ"));
        // The kind words plus the usual lines must fit in the height of eight base-font lines,
        // using at most two lines for the kind words.
        QVERIFY(height <= 8 * QFontMetricsF(printExplanation()->font()).height());
        QVERIFY(said.size() <= 2);

        if (timed) {
            // Ticks showing 9, 8 and 7 leave the words in place. The next tick (6 seconds) wipes
            // the panel and draws the bar, whose bottom row has the ≥6-second colour, qbColor(9).
            for (int t = 0; t < 3; ++t) {
                screen->countdown().tick();
                QCOMPARE(printExplanation()->printedLines().size(), lines.size());
            }
            QCOMPARE(text("lbltime"), QStringLiteral("7"));
            screen->countdown().tick();
            QVERIFY(printExplanation()->printedLines().isEmpty());
            QCOMPARE(barAt(printExplanation()->drawing().height() - 2), qbColor(9));
        } else {
            // Without time, the next card clicked brings back the usual eight lines, led by an
            // empty one.
            clickCard(1); // the next try begins
            QCOMPARE(printExplanation()->printedLines().size(), 8);
            QCOMPARE(printExplanation()->printedLines().first().text, QString());
        }
    }

    // ---- Countdown, time bar, time-out ----

    void countdownShowsEachSecondWithItsBarColour_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("limit");
        QTest::newRow("8 seconds") << "Option1" << 8;
        QTest::newRow("10 seconds") << "Option2" << 10;
        QTest::newRow("20 seconds") << "Option4" << 20;
    }
    void countdownShowsEachSecondWithItsBarColour()
    {
        QFETCH(QString, option);
        QFETCH(int, limit);
        click(option);
        click(QStringLiteral("lblgakunen(1)"));
        // The time label stays empty until the first tick.
        QCOMPARE(text("lbltime"), QString()); // nothing shown before the first tick
        const int height = printExplanation()->drawableSize().height();
        for (int secondsLeft = limit; secondsLeft >= 1; --secondsLeft) {
            screen->countdown().tick();
            QCOMPARE(text("lbltime"), QString::number(secondsLeft));
            // The bar colour goes by the seconds left: 6 and up qbColor(9), 3 to 5 qbColor(14), 1
            // and 2 qbColor(12).
            const QColor expected = secondsLeft >= 6 ? qbColor(9) : secondsLeft >= 3 ? qbColor(14) : qbColor(12);
            QCOMPARE(barAt(height - 1), expected);
            // The emptied part grows in proportion. With limit 10 and 7 seconds left, the top of
            // the bar is at 3/10 of the height. The row two pixels above that must have the empty
            // colour. The top > 1 check keeps the sampled row at 0 or below; on the first tick the
            // top is 0.
            const int top = static_cast<int>((limit - secondsLeft) * double(height) / limit);
            if (top > 1)
                QCOMPARE(barAt(top - 2), QColor(192, 255, 192));
            QVERIFY(screen->countdown().isActive());
            QVERIFY(fake->boxes.shown.isEmpty());
        }
        // The tick at 0 shows "0", empties the bar and opens exactly one box.
        screen->countdown().tick();
        QCOMPARE(text("lbltime"), QStringLiteral("0"));
        QCOMPARE(barAt(height / 2), QColor(192, 255, 192)); // empty at 0
        QCOMPARE(fake->boxes.shown.size(), 1);
    }

    void timeOutCoversTheBoardAfterTheBox()
    {
        click(QStringLiteral("lblgakunen(1)"));
        // Card 2 is left waiting as a first card when the time runs out.
        clickCard(2); // a first card left waiting
        // While the box is open, imgten2 has replaced the panel but the cards are still uncovered.
        // The covers come only after the box closes.
        fake->boxes.during = [&](const FakeMessageBoxes::Shown &) {
            QVERIFY(shown("imgten2"));
            QVERIFY(!shown("picsetumei"));
            QVERIFY(card(5)->isVisibleTo(screen));
        };
        runOutOfTime();
        QCOMPARE(fake->boxes.shown.size(), 1);
        QCOMPARE(fake->boxes.shown[0].text, kTimeUpText);
        QCOMPARE(fake->boxes.shown[0].title, QStringLiteral(u"じかんぎれ"));
        // The time-out box only informs; it asks no question.
        QVERIFY(!fake->boxes.shown[0].question);
        for (int i = 1; i <= 12; ++i) {
            QVERIFY(!card(i)->isVisibleTo(screen));
            QVERIFY(cover(i)->isVisibleTo(screen));
        }
        QVERIFY(!screen->countdown().isActive());
        QVERIFY(screen->redoBlinker().isActive());
        QCOMPARE(enabledCommands(), QStringLiteral("01111"));
        QVERIFY(fake->sound.played.isEmpty());

        // The card chosen before the time ran out is forgotten by the next set-up.
        click(QStringLiteral("lblyarinaosi"));
        // The redo set-up forgot card 2, so card 9 becomes the first card and no try is counted.
        clickCard(9);
        QCOMPARE(screen->state().firstCard, 9);
        QCOMPARE(text("lblten"), QString());
    }

    void blinkingAlternatesAndKeepsItsPhaseAcrossOpenings()
    {
        click(QStringLiteral("lblgakunen(1)"));
        runOutOfTime();
        const auto *label = find<ui::LabelButton>("lblyarinaosi");
        // The first tick gives the border and qbColor(0); the second removes the border and gives
        // qbColor(15).
        screen->redoBlinker().tick();
        QVERIFY(ui::look::hasBorder(label));
        QCOMPARE(ui::look::textColor(label), qbColor(0));
        screen->redoBlinker().tick();
        QVERIFY(!ui::look::hasBorder(label));
        QCOMPARE(ui::look::textColor(label), qbColor(15));
        // After three ticks the program state holds phase 1.
        screen->redoBlinker().tick();
        QCOMPARE(fake->program.state.matchingRedoPhase, 1);

        delete screen.data();
        screen = makeScreen();
        click(QStringLiteral("lblgakunen(1)"));
        runOutOfTime();
        // The new screen's first tick continues from phase 1 and gives the unbordered look that
        // the second tick gave before.
        screen->redoBlinker().tick(); // goes on from the odd phase: lit
        QVERIFY(!ui::look::hasBorder(find<ui::LabelButton>("lblyarinaosi")));
    }

    // ---- End of grade ----

    void endOfGradeAsksToGoAgain_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<bool>("again");
        QTest::newRow("grade 3, yes") << 3 << true;
        QTest::newRow("grade 3, no") << 3 << false;
        QTest::newRow("grade 6, no") << 6 << false;
        QTest::newRow("grade 1, yes") << 1 << true;
    }
    void endOfGradeAsksToGoAgain()
    {
        QFETCH(int, grade);
        QFETCH(bool, again);
        // Ends on the grade's last page index, pageCount - 1.
        reachPage(grade, bank::pageCount(grade) - 1);
        QVERIFY(fake->boxes.shown.isEmpty()); // clearing every page before the last asks nothing
        // The faked question box answers with the row's choice.
        fake->boxes.answers = {again};
        clearPage();

        QCOMPARE(fake->boxes.shown.size(), 1);
        const auto &box = fake->boxes.shown[0];
        // The grade is written as a full-width digit, U+FF10 + grade, e.g. U+FF13 for grade 3.
        const QString digit = QString(QChar(0xFF10 + grade));
        QCOMPARE(box.text, digit + QStringLiteral(u"年の漢字はこれで終わりだよ。\rもう一度しますか"));
        QCOMPARE(box.title, QStringLiteral(u"終了"));
        QVERIFY(box.question);
        QCOMPARE(fake->sound.played.last(), QStringLiteral("meijin.wav"));
        QVERIFY(!screen->nextBlinker().isActive());
        // Yes restarts the grade on page index 0 with the full-width caption and a running
        // countdown. No returns to the chooser with the grade reset to 0.
        if (again) {
            QVERIFY(!shown("pichyosi"));
            QCOMPARE(text("lblkai"), QStringLiteral(u"１ページ"));
            QCOMPARE(screen->state().grade, grade);
            QVERIFY(screen->countdown().isActive());
            QVERIFY(card(1)->isVisibleTo(screen));
        } else {
            QVERIFY(shown("pichyosi"));
            QCOMPARE(text("lblkai"), QString());
            QCOMPARE(screen->state().grade, 0);
        }
        QCOMPARE(screen->state().pageInGrade, 0);
    }

    // Grade 5 keeps つ　ぎ blinking behind the question; the other grades stop it first.
    void onlyGradeFiveBlinksDuringTheQuestion_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<bool>("blinking");
        QTest::newRow("grade 5") << 5 << true;
        QTest::newRow("grade 4") << 4 << false;
    }
    void onlyGradeFiveBlinksDuringTheQuestion()
    {
        QFETCH(int, grade);
        QFETCH(bool, blinking);
        reachPage(grade, bank::pageCount(grade) - 1);
        // Starts as the opposite of the expected answer, so the comparison fails if the box never
        // opens.
        bool activeDuringBox = !blinking;
        fake->boxes.during = [&](const FakeMessageBoxes::Shown &) {
            activeDuringBox = screen->nextBlinker().isActive();
            if (activeDuringBox) {
                // For grade 5 the blinker takes ticks while the box is open. In every row it is
                // stopped once the answer is taken.
                screen->nextBlinker().tick();
                screen->nextBlinker().tick();
            }
        };
        fake->boxes.answers = {true};
        clearPage();
        QCOMPARE(activeDuringBox, blinking);
        QVERIFY(!screen->nextBlinker().isActive());
    }

    // ---- The pause and what can happen inside it ----

    // The time runs out inside the pause: its box opens there, and the rest of the pairing rule
    // still runs when the pause ends.
    void timeOutDuringThePause()
    {
        click(QStringLiteral("lblgakunen(1)"));
        // The whole countdown runs out inside the one-second pause of a wrong pair.
        fake->pause.during = [&] { runOutOfTime(); };
        clickCard(1);
        clickCard(8);
        QCOMPARE(fake->boxes.shown.size(), 1);
        QCOMPARE(fake->boxes.shown[0].text, kTimeUpText);
        // When the pause ends, the rest of the wrong-pair handling still runs: the cards get
        // qbColor(15) again but stay under their covers, and the choice and pause flags return to
        // 0.
        QVERIFY(shown("picsetumei")); // shown again over the time-up picture
        QCOMPARE(background(card(1)), qbColor(15));
        QCOMPARE(background(card(8)), qbColor(15));
        QVERIFY(!card(1)->isVisibleTo(screen));
        QCOMPARE(screen->state().choosing, 0);
        QCOMPARE(screen->state().pausing, 0);
        QCOMPARE(enabledCommands(), QStringLiteral("01111"));
    }

    // おわり during the pause ends the program and nothing is touched afterwards.
    void endDuringThePause()
    {
        click(QStringLiteral("lblgakunen(1)"));
        // Pressing おわり inside the pause ends the program once. Nothing after the pause runs: card
        // 1 stays grey and the pause flag stays 1.
        fake->pause.during = [&] { click(QStringLiteral("lblend")); };
        clickCard(1);
        clickCard(8);
        QCOMPARE(fake->ends, 1);
        QCOMPARE(background(card(1)), qbColor(7));
        QCOMPARE(screen->state().pausing, 1);
    }

    // A command label taken inside the pause (after a time-out there) sets up its page; the end of
    // the pause then leaves that page playable.
    void commandDuringThePause()
    {
        click(QStringLiteral("lblgakunen(1)"));
        // Inside the pause the time runs out and やりなおす sets up the page again, restarting the
        // countdown.
        fake->pause.during = [&] {
            runOutOfTime();
            click(QStringLiteral("lblyarinaosi"));
            QVERIFY(screen->countdown().isActive());
        };
        clickCard(1);
        clickCard(8);
        // When the pause ends, the redone page is left playable: all cards uncovered and white, no
        // pause, and card 2 taken as a first card.
        for (int i = 1; i <= 12; ++i) {
            QVERIFY(card(i)->isVisibleTo(screen));
            QCOMPARE(background(card(i)), qbColor(15));
        }
        QCOMPARE(screen->state().pausing, 0);
        QVERIFY(screen->countdown().isActive());
        clickCard(2);
        QCOMPARE(screen->state().firstCard, 2);
    }

    // The screen may be gone when the pause returns: back to the cover screen, or destroyed.
    void screenGoneDuringThePause()
    {
        QWidget coverStandIn;
        int coverShown = 0;
        fake->program.navigator.registerScreen(ui::ScreenId::Cover, [&] {
            ++coverShown;
            return &coverStandIn;
        });
        fake->program.navigator.registerScreen(ui::ScreenId::Matching, [this] { return screen.data(); });
        // The navigator starts on this matching screen, so leaving it has a screen to hide.
        fake->program.navigator.show(ui::ScreenId::Matching);

        click(QStringLiteral("lblgakunen(1)"));
        fake->pause.during = [&] {
            runOutOfTime();
            click(QStringLiteral("lblhoka"));
            // cmd2he inside the pause shows the cover screen, and the matching screen is hidden
            // and scheduled for deletion. The pause's return must not touch it.
            click(QStringLiteral("cmd2he"));
        };
        clickCard(1);
        clickCard(8);
        QCOMPARE(coverShown, 1);
        QVERIFY(!screen->isVisible());
        // Delivering the deferred deletes destroys the screen, which the QPointer then reports as
        // null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(screen.isNull());

        screen = makeScreen();
        click(QStringLiteral("lblgakunen(1)"));
        // The screen is deleted outright inside the pause. The pause's return must leave it alone,
        // and cleanup then sees a null pointer.
        fake->pause.during = [&] { delete screen.data(); };
        clickCard(1);
        clickCard(8);
        QVERIFY(screen.isNull());
    }

    // ---- Help panel and leaving ----

    void helpPanelPrintsFifteenLinesAndHidesOnAClick()
    {
        click(QStringLiteral("lblgakunen(1)"));
        clearPage();
        click(QStringLiteral("lblhelp"));
        auto *help = find<ui::PrintPanel>("pichelp");
        QVERIFY(help->isVisibleTo(screen));
        // The help panel uses 22 points at 800x600.
        QCOMPARE(help->font().pointSize(), 22);
        const auto &lines = help->printedLines();
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines[1].text, QStringLiteral(u"このソフトの使い方"));
        QCOMPARE(lines[1].indent, 10);
        QCOMPARE(lines[1].color, qbColor(12));
        // Help lines are compared character for character, so their mix of ideographic and ASCII
        // blanks matters.
        QCOMPARE(lines[6].text, QStringLiteral(u"やりなおし\u3000\u3000  初めからやりなおします。"));
        QCOMPARE(lines[8].text, QStringLiteral(u"つぎ          \u3000さきにすすみます。"));
        QCOMPARE(lines[8].color, qbColor(4));
        QCOMPARE(lines[11].indent, 7);
        QCOMPARE(lines[11].color, qbColor(0));
        QVERIFY(!lines[14].text.isEmpty());

        click(help);
        QVERIFY(!help->isVisibleTo(screen));
        QCOMPARE(enabledCommands(), QStringLiteral("11111"));
        QVERIFY(screen->nextBlinker().isActive());
    }

    void leavingTheScreen()
    {
        int coverShown = 0;
        QWidget coverStandIn;
        fake->program.navigator.registerScreen(ui::ScreenId::Cover, [&] {
            ++coverShown;
            return &coverStandIn;
        });
        // The screen stays usable after cmd2he, so cmdend and then おわり on a page can each end the
        // program; the end count reaches 2.
        click(QStringLiteral("cmd2he"));
        QCOMPARE(coverShown, 1);
        click(QStringLiteral("cmdend"));
        QCOMPARE(fake->ends, 1);
        click(QStringLiteral("lblgakunen(2)"));
        click(QStringLiteral("lblend"));
        QCOMPARE(fake->ends, 2);
    }
};

QTEST_MAIN(MatchingScreenTest)
#include "tst_matchingscreen.moc"
