// The two board shuffles: exact placements for a recorded sequence, and the promises the screens
// rely on for any sequence.
#include "play/Shuffle.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using play::shuffle::Order;

Q_DECLARE_METATYPE(Order)

namespace {

// Hands out the given numbers in order and counts how many were drawn.
struct Sequence {
    std::vector<double> values;
    size_t drawn = 0;
    play::shuffle::Random source()
    {
        return [this] { return values.at(drawn++); };
    }
};

bool isPermutation(const Order &order)
{
    Order sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < 12; ++k)
        if (sorted[k] != k + 1)
            return false;
    return true;
}

const std::vector<double> kRecorded = {0.0, 0.5, 0.95, 0.3, 0.75, 0.1, 0.65, 0.45, 0.2, 0.99, 0.5, 0.7};

} // namespace

class ShuffleTest : public QObject
{
    Q_OBJECT
private slots:
    // Worked by hand from the walk n = 12..2, j = whole part of (n - 1) * r + 1; catches an
    // off-by-one in the range of j or the walk running upwards.
    void reshufflePlacesTheRecordedSequence()
    {
        Sequence seq{kRecorded};
        const Order order = play::shuffle::reshuffle(seq.source());
        QCOMPARE(order, (Order{10, 8, 5, 7, 2, 4, 12, 11, 3, 9, 6, 1}));
        QCOMPARE(seq.drawn, size_t(11));
    }

    // The same walk, then slot 1 swapped with slot whole part of 12 * r + 1 (0.7 gives slot 9).
    void dealAddsTheExtraSwap_data()
    {
        QTest::addColumn<double>("extra");
        QTest::addColumn<Order>("expected");
        QTest::newRow("0.7 -> slot 9") << 0.7 << Order{3, 8, 5, 7, 2, 4, 12, 11, 10, 9, 6, 1};
        QTest::newRow("0 -> slot 1 itself") << 0.0 << Order{10, 8, 5, 7, 2, 4, 12, 11, 3, 9, 6, 1};
        QTest::newRow("just under 1 -> slot 12") << std::nextafter(1.0, 0.0)
                                                  << Order{1, 8, 5, 7, 2, 4, 12, 11, 3, 9, 6, 10};
    }
    void dealAddsTheExtraSwap()
    {
        QFETCH(double, extra);
        QFETCH(Order, expected);
        std::vector<double> values = kRecorded;
        values.back() = extra;
        Sequence seq{values};
        QCOMPARE(play::shuffle::deal(seq.source()), expected);
        QCOMPARE(seq.drawn, size_t(12));
    }

    // Over many sequences, edge values included: every card placed exactly once, and after a
    // next page no card at home (the children would otherwise see a card that did not move).
    void invariantsHoldForAnySequence()
    {
        std::mt19937 engine(20240601);
        std::uniform_int_distribution<int> kind(0, 9);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        const double top = std::nextafter(1.0, 0.0);
        bool someJyunbiAtHome = false;
        for (int run = 0; run < 5000; ++run) {
            const auto draw = [&] {
                switch (kind(engine)) {
                case 0: return 0.0;
                case 1: return top;
                default: return std::min(uniform(engine), top);
                }
            };
            const Order moved = play::shuffle::reshuffle(draw);
            QVERIFY(isPermutation(moved));
            for (int k = 0; k < 12; ++k)
                QVERIFY2(moved[k] != k + 1, qPrintable(QStringLiteral("card %1 at home").arg(k + 1)));

            const Order dealt = play::shuffle::deal(draw);
            QVERIFY(isPermutation(dealt));
            for (int k = 0; k < 12; ++k)
                someJyunbiAtHome = someJyunbiAtHome || dealt[k] == k + 1;
        }
        // The extra swap is what lets a card stay at home after a full shuffle.
        QVERIFY(someJyunbiAtHome);
    }

    // A source that strays onto 1.0 must not push a card out of the board.
    void aSourceReturningOneStaysOnTheBoard()
    {
        QVERIFY(isPermutation(play::shuffle::deal([] { return 1.0; })));
        QVERIFY(isPermutation(play::shuffle::reshuffle([] { return 1.0; })));
    }

    void clockSourceStaysInTheUnitInterval()
    {
        const auto rnd = play::shuffle::clockSeeded();
        for (int i = 0; i < 10000; ++i) {
            const double r = rnd();
            QVERIFY(r >= 0.0 && r < 1.0);
        }
    }
};

QTEST_APPLESS_MAIN(ShuffleTest)
#include "tst_shuffle.moc"
