// The face-up pairing rule of the matching game and the test, played by rows of clicks with no
// screen: what the last click comes to, and where the rule stands after it.
#include "play/Pairing.h"

#include <QList>
#include <QString>
#include <QTest>

namespace {

// Steps besides card numbers.
constexpr int kPauseOver = 100;
constexpr int kTimeUp = 101;
constexpr int kNewPage = 102;
constexpr int kClose = 103;

// "wrong 1+8": the card chosen first, then the card of this click.
QString describe(const play::Outcome &o)
{
    using K = play::Outcome::Kind;
    switch (o.kind) {
    case K::Ignored: return QStringLiteral("ignored");
    case K::Chosen: return QStringLiteral("chosen %1").arg(o.card);
    case K::PairFound:
        return QStringLiteral("pair %1+%2%3").arg(o.first).arg(o.card).arg(o.pageCleared ? " cleared" : "");
    case K::WrongPair: return QStringLiteral("wrong %1+%2").arg(o.first).arg(o.card);
    }
    return {};
}

QString standing(const play::Pairing &p)
{
    return QStringLiteral("tries %1, pairs %2, %3%4")
        .arg(p.tries())
        .arg(p.pairsFound())
        .arg(p.choosing() ? QStringLiteral("chosen %1").arg(p.chosenCard()) : QStringLiteral("none chosen"))
        .arg(p.pausing() ? ", pausing" : "");
}

// The page cleared in order, kanji then reading.
QList<int> wholePage()
{
    QList<int> steps;
    for (int p = 1; p <= 6; ++p)
        steps << p << p + 6;
    return steps;
}

} // namespace

class PairingTest : public QObject
{
    Q_OBJECT

private slots:
    // Catches a pair rule that matches anything but a kanji with its own reading, a try counted on
    // the first card or on the chosen card again, a click taken during the pause or after the
    // screen closed, or a card taken after it left the board.
    void clicksComeToTheirOutcomes_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("after");

        QTest::newRow("first card") << QList<int>{4} << "chosen 4" << "tries 0, pairs 0, chosen 4";
        QTest::newRow("kanji then its reading") << QList<int>{2, 8} << "pair 2+8" << "tries 1, pairs 1, none chosen";
        QTest::newRow("reading then its kanji") << QList<int>{12, 6} << "pair 12+6" << "tries 1, pairs 1, none chosen";
        QTest::newRow("two kanji") << QList<int>{1, 2} << "wrong 1+2" << "tries 1, pairs 0, chosen 1, pausing";
        QTest::newRow("two readings") << QList<int>{7, 8} << "wrong 7+8" << "tries 1, pairs 0, chosen 7, pausing";
        QTest::newRow("kanji and another reading")
            << QList<int>{3, 10} << "wrong 3+10" << "tries 1, pairs 0, chosen 3, pausing";
        QTest::newRow("same card again") << QList<int>{4, 4} << "chosen 4" << "tries 0, pairs 0, chosen 4";
        QTest::newRow("same card again, then its reading")
            << QList<int>{4, 4, 10} << "pair 4+10" << "tries 1, pairs 1, none chosen";
        QTest::newRow("click during the pause")
            << QList<int>{1, 8, 3} << "ignored" << "tries 1, pairs 0, chosen 1, pausing";
        QTest::newRow("after the pause, a first card again")
            << QList<int>{1, 8, kPauseOver, 3} << "chosen 3" << "tries 1, pairs 0, chosen 3";
        QTest::newRow("a card that has left the board")
            << QList<int>{2, 8, 2} << "ignored" << "tries 1, pairs 1, none chosen";
        QTest::newRow("click after the screen closed") << QList<int>{1, kClose, 7} << "ignored"
                                                        << "tries 0, pairs 0, chosen 1";
        QTest::newRow("the sixth pair clears the page")
            << wholePage() << "pair 6+12 cleared" << "tries 6, pairs 6, none chosen";
        QTest::newRow("the fifth pair does not")
            << wholePage().mid(0, 10) << "pair 5+11" << "tries 5, pairs 5, none chosen";
        QTest::newRow("a new page takes its cards back and starts afresh")
            << QList<int>{1, 7, 2, kNewPage, 1} << "chosen 1" << "tries 0, pairs 0, chosen 1";
    }
    void clicksComeToTheirOutcomes()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QString, last);
        QFETCH(QString, after);
        play::Pairing rule;
        play::Outcome outcome;
        for (int step : steps) {
            switch (step) {
            case kPauseOver: rule.pauseOver(); break;
            case kTimeUp: rule.timeUp(); break;
            case kNewPage: rule.newPage(); break;
            case kClose: rule.close(); break;
            default: outcome = rule.click(step);
            }
        }
        QCOMPARE(describe(outcome), last);
        QCOMPARE(standing(rule), after);
    }

    // Catches a time-up that leaves cards to be taken, or one that breaks the pause it falls in:
    // the pause still ends, and the page set up afterwards is played as usual.
    void timeUpEmptiesTheBoard_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("takesCards");
        QTest::newRow("with a card chosen") << QList<int>{5, kTimeUp} << "tries 0, pairs 0, chosen 5" << false;
        QTest::newRow("during the pause") << QList<int>{1, 8, kTimeUp} << "tries 1, pairs 0, chosen 1, pausing"
                                          << false;
        QTest::newRow("during the pause, which then ends")
            << QList<int>{1, 8, kTimeUp, kPauseOver} << "tries 1, pairs 0, none chosen" << false;
        QTest::newRow("during the pause, the page set up inside it")
            << QList<int>{1, 8, kTimeUp, kNewPage, kPauseOver} << "tries 0, pairs 0, none chosen" << true;
    }
    void timeUpEmptiesTheBoard()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QString, after);
        QFETCH(bool, takesCards);
        play::Pairing rule;
        for (int step : steps) {
            switch (step) {
            case kPauseOver: rule.pauseOver(); break;
            case kTimeUp: rule.timeUp(); break;
            case kNewPage: rule.newPage(); break;
            default: rule.click(step);
            }
        }
        QCOMPARE(standing(rule), after);
        if (takesCards) {
            QCOMPARE(describe(rule.click(3)), QStringLiteral("chosen 3"));
            return;
        }
        for (int card = 1; card <= 12; ++card)
            QCOMPARE(describe(rule.click(card)), QStringLiteral("ignored"));
    }
};

QTEST_GUILESS_MAIN(PairingTest)
#include "tst_playpairing.moc"
