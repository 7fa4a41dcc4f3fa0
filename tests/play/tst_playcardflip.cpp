// The card-flip rule and its rating, played by rows of turns with no screen.
#include "play/CardFlip.h"
#include "play/Rating.h"

#include <QList>
#include <QString>
#include <QTest>

namespace {

// Steps besides card numbers.
constexpr int kPauseOver = 100;
// Step values sit above 12, so they never clash with a card number; the runner sends them to
// pauseOver, newPage or close instead of turn.
constexpr int kNewPage = 101;
constexpr int kClose = 102;

// Writes the text that the "last" column is compared with; pairs and wrong pairs name the first
// card, then the card of this turn, so turning 2 then 8 reads "pair 2+8", and the sixth pair adds
// " cleared".
QString describe(const play::Outcome &o)
{
    using K = play::Outcome::Kind;
    switch (o.kind) {
    case K::Ignored: return QStringLiteral("ignored");
    case K::Chosen: return QStringLiteral("turned %1").arg(o.card);
    case K::PairFound:
        return QStringLiteral("pair %1+%2%3").arg(o.first).arg(o.card).arg(o.pageCleared ? " cleared" : "");
    case K::WrongPair: return QStringLiteral("wrong %1+%2").arg(o.first).arg(o.card);
    }
    // Reached only by a kind that matches none of the four cases; the empty text then fails the
    // comparison.
    return {};
}

// The tries, the pairs, and the cards face up.
QString standing(const play::CardFlip &rule)
{
    QStringList up;
    // Cards are checked from 1 to 12, so the list is always in rising order whatever the turn
    // order: turning 10 then 4 still reads "up 4 10".
    for (int c = 1; c <= 12; ++c) {
        if (rule.faceUp(c))
            up << QString::number(c);
    }
    // The fourth argument is empty unless the rule is pausing, giving for example "tries 1, pairs
    // 0, up 1 2, pausing".
    return QStringLiteral("tries %1, pairs %2, up %3%4")
        .arg(rule.tries())
        .arg(rule.pairsFound())
        .arg(up.isEmpty() ? QStringLiteral("none") : up.join(QLatin1Char(' ')))
        .arg(rule.pausing() ? ", pausing" : "");
}

} // namespace

class CardFlipTest : public QObject
{
    Q_OBJECT

private slots:
    // Catches a face-up card turned again, a try counted on the first card, a wrong pair that
    // stays up or takes other cards down with it, a pair that goes down, a click taken during
    // the pause, or a time-up (a new start of the page) that breaks the pause it falls in.
    void turnsComeToTheirOutcomes_data()
    {
        // Each row holds the steps to play, the outcome of the last card turned, and the standing
        // once all steps are done.
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("after");

        // The first card of a pair counts no try; the try is counted on the second.
        QTest::newRow("first card") << QList<int>{3} << "turned 3" << "tries 0, pairs 0, up 3";
        QTest::newRow("kanji then its reading") << QList<int>{2, 8} << "pair 2+8" << "tries 1, pairs 1, up 2 8";
        QTest::newRow("reading then its kanji") << QList<int>{10, 4} << "pair 10+4" << "tries 1, pairs 1, up 4 10";
        QTest::newRow("two kanji") << QList<int>{1, 2} << "wrong 1+2" << "tries 1, pairs 0, up 1 2, pausing";
        QTest::newRow("kanji and another reading")
            << QList<int>{3, 10} << "wrong 3+10" << "tries 1, pairs 0, up 3 10, pausing";
        // 4 and 10 make a pair, and 1 and 2 a wrong one; once the pause ends, only 1 and 2 go
        // down, and both tries stay counted.
        QTest::newRow("the wrong pair goes down after the pause, the found one stays")
            << QList<int>{4, 10, 1, 2, kPauseOver} << "wrong 1+2" << "tries 2, pairs 1, up 4 10";
        QTest::newRow("same card again") << QList<int>{4, 4} << "ignored" << "tries 0, pairs 0, up 4";
        QTest::newRow("a card of a found pair") << QList<int>{4, 10, 4} << "ignored" << "tries 1, pairs 1, up 4 10";
        QTest::newRow("click during the pause")
            << QList<int>{1, 2, 3} << "ignored" << "tries 1, pairs 0, up 1 2, pausing";
        QTest::newRow("after the pause, a first card again")
            << QList<int>{1, 2, kPauseOver, 3} << "turned 3" << "tries 1, pairs 0, up 3";
        // The new page zeroes the tries and pairs and turns every card down, but the pause goes
        // on, so the click on 3 is ignored.
        QTest::newRow("time-up during the pause: the page from the start, the pause goes on")
            << QList<int>{5, 11, 1, 2, kNewPage, 3} << "ignored" << "tries 0, pairs 0, up none, pausing";
        QTest::newRow("time-up during the pause, which then ends")
            << QList<int>{5, 11, 1, 2, kNewPage, kPauseOver, 3} << "turned 3" << "tries 0, pairs 0, up 3";
        QTest::newRow("click after the screen closed") << QList<int>{1, kClose, 7} << "ignored" << "tries 0, pairs 0, up 1";
        // Card n pairs with card n + 6, so these twelve turns find all six pairs with no wrong
        // try.
        QTest::newRow("the sixth pair clears the page")
            << QList<int>{1, 7, 2, 8, 3, 9, 4, 10, 5, 11, 6, 12} << "pair 6+12 cleared"
            << "tries 6, pairs 6, up 1 2 3 4 5 6 7 8 9 10 11 12";
    }
    void turnsComeToTheirOutcomes()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QString, last);
        QFETCH(QString, after);
        // Each row starts from a new rule. The control steps never overwrite outcome, so it keeps
        // the result of the last card turned.
        play::CardFlip rule;
        play::Outcome outcome;
        for (int step : steps) {
            switch (step) {
            case kPauseOver: rule.pauseOver(); break;
            case kNewPage: rule.newPage(); break;
            case kClose: rule.close(); break;
            default: outcome = rule.turn(step);
            }
        }
        QCOMPARE(describe(outcome), last);
        QCOMPARE(standing(rule), after);
    }

    // Catches the bands' limits off by one, or a wrong colour, word or wave.
    void clearedPagesAreRatedByTheirTries_data()
    {
        QTest::addColumn<int>("tries");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("praise");
        QTest::addColumn<QString>("advice");
        QTest::addColumn<QString>("wave");
        const QString best[] = {QStringLiteral(u"すごいよ"), QStringLiteral(u"かんじ名人"), QStringLiteral("meijin.wav")};
        const QString fair[] = {QStringLiteral(u"まあまあ"), QStringLiteral(u"もう少し"), QStringLiteral("maamaa.wav")};
        const QString low[] = {QStringLiteral(u"がんばれ"), QStringLiteral(u"もういちど"), QStringLiteral("ganbare.wav")};
        // The rows sit on each band's limits: 6 to 10 gives colour 9, 11 to 14 gives colour 2, and
        // 15 and above gives colour 12.
        QTest::newRow("6, the fewest") << 6 << 9 << best[0] << best[1] << best[2];
        QTest::newRow("10") << 10 << 9 << best[0] << best[1] << best[2];
        QTest::newRow("11") << 11 << 2 << fair[0] << fair[1] << fair[2];
        QTest::newRow("14") << 14 << 2 << fair[0] << fair[1] << fair[2];
        QTest::newRow("15") << 15 << 12 << low[0] << low[1] << low[2];
        QTest::newRow("16") << 16 << 12 << low[0] << low[1] << low[2];
        QTest::newRow("many") << 400 << 12 << low[0] << low[1] << low[2];
    }
    void clearedPagesAreRatedByTheirTries()
    {
        QFETCH(int, tries);
        QFETCH(int, colour);
        QFETCH(QString, praise);
        QFETCH(QString, advice);
        QFETCH(QString, wave);
        // The praise and advice are read as UTF-16 and the wave name as Latin-1, as the
        // conversions below require.
        const play::Rating &r = play::rateTries(tries);
        QCOMPARE(r.qbColor, colour);
        QCOMPARE(QString::fromUtf16(r.praise), praise);
        QCOMPARE(QString::fromUtf16(r.advice), advice);
        QCOMPARE(QString::fromLatin1(r.wave), wave);
    }

    // Catches a try count that drifts from the turns: a page cleared after wrong tries is rated by
    // all of them.
    void triesCountEveryPairOfTurns()
    {
        play::CardFlip rule;
        // Five wrong tries on 1 and 2, each followed by pauseOver so that the next turn is taken
        // rather than ignored.
        for (int w = 0; w < 5; ++w) {
            rule.turn(1);
            rule.turn(2);
            rule.pauseOver();
        }
        for (int p = 1; p <= 6; ++p) {
            rule.turn(p);
            rule.turn(p + 6);
        }
        // 5 wrong tries plus 6 pairs make 11, the lowest count of the middle band, so the rating
        // must give colour 2.
        QCOMPARE(rule.tries(), 11);
        QCOMPARE(play::rateTries(rule.tries()).qbColor, 2);
    }
};

QTEST_GUILESS_MAIN(CardFlipTest)
#include "tst_playcardflip.moc"
