// The にがて boxes and the choice of a にがて page, as the rules work them out from events, with no
// screen and no file.
#include "play/Nigate.h"

#include <QTest>

using namespace play::nigate;

namespace {

const PairId kPair{3, 2};

// "0m 1k 2tm": on day 0 a miss in practice, on day 1 a clean find, on day 2 a miss in the test.
std::vector<Event> eventsOf(const QString &script, PairId pair = kPair)
{
    std::vector<Event> events;
    for (const QString &word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        qsizetype digits = 0;
        while (digits < word.size() && word[digits].isDigit())
            ++digits;
        const QStringView rest = QStringView(word).mid(digits);
        Event e;
        e.day = word.left(digits).toLongLong();
        e.pair = pair;
        e.source = rest.startsWith(u't') ? Event::Source::Test : Event::Source::Practice;
        e.kind = rest.endsWith(u'k') ? Event::Kind::CleanFind : Event::Kind::Miss;
        events.push_back(e);
    }
    return events;
}

std::u16string text(const QString &s)
{
    return s.toStdU16String();
}

// A bank of `pages` pages whose pairs all differ, but for the faces given.
FaceOf bankWith(std::map<PairId, Face> faces = {})
{
    return [faces](PairId p) {
        const auto it = faces.find(p);
        if (it != faces.end())
            return it->second;
        return Face{text(QStringLiteral("K%1.%2").arg(p.page).arg(p.pair)),
                    text(QStringLiteral("r%1.%2").arg(p.page).arg(p.pair))};
    };
}

play::shuffle::Random constant(double r)
{
    return [r] { return r; };
}

} // namespace

class PlayNigateTest : public QObject
{
    Q_OBJECT

private slots:
    // Catches a box move on the wrong event or day, a same-day find counted twice, a pair that
    // leaves before three days, or a miss that does not send it back.
    void boxesMoveByMissesAndCleanFinds_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("dueOn"); // days 0 to 9, 1 where it is due
        QTest::newRow("a miss: box 1, due every day") << "0m" << 1 << "1111111111";
        QTest::newRow("a test miss counts as one") << "0tm" << 1 << "1111111111";
        QTest::newRow("found: box 2, due from the next day") << "0m 0k" << 2 << "0111111111";
        QTest::newRow("found twice on one day: once") << "0m 0k 0k" << 2 << "0111111111";
        QTest::newRow("box 2 found next day: box 3, due three days on")
            << "0m 0k 1k" << 3 << "0000111111";
        QTest::newRow("box 2 found a week later") << "0m 0k 7k" << 3 << "0000000000";
        QTest::newRow("box 3 found too early stays") << "0m 0k 1k 3k" << 3 << "0000111111";
        QTest::newRow("three finds on three days: learnt") << "0m 0k 1k 4k" << 0 << "0000000000";
        QTest::newRow("a miss after box 3: box 1") << "0m 0k 1k 2m" << 1 << "1111111111";
        QTest::newRow("a miss once learnt: box 1") << "0m 0k 1k 4k 6tm" << 1 << "1111111111";
        QTest::newRow("misses on several days, found on the last")
            << "0tm 2tm 3m 3k" << 2 << "0000111111";
        QTest::newRow("found without a miss (a filler): nothing") << "0k 1k" << 0 << "0000000000";
        QTest::newRow("a test miss the day of a find is taken first") << "5k 5tm" << 2 << "0000001111";
        QTest::newRow("a practice miss after a find that day stays") << "5tm 5k 5m" << 1 << "1111111111";
        QTest::newRow("events out of day order") << "4k 0m 0k 1k" << 0 << "0000000000";
    }
    void boxesMoveByMissesAndCleanFinds()
    {
        QFETCH(QString, events);
        QFETCH(int, box);
        QFETCH(QString, dueOn);
        const Boxes boxes = replay(eventsOf(events));
        QCOMPARE(boxes.box(kPair), box);
        QString due;
        for (Day d = 0; d < 10; ++d)
            due += boxes.due(kPair, d) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(due, dueOn);
        QCOMPARE(boxes.toLearn(), box != 0 ? 1 : 0);
        QVERIFY(!boxes.due({kPair.page, kPair.pair + 1}, 0));
    }

    // Catches the teacher's figures counting a filler, or losing a learnt pair.
    void pairsToLearnAndLearnt()
    {
        std::vector<Event> events = eventsOf("0m 0k 1k 4k", {1, 0});
        for (const auto &more : {eventsOf("0m", {1, 1}), eventsOf("0k", {1, 2}), eventsOf("2tm 3k", {1, 3})})
            events.insert(events.end(), more.begin(), more.end());
        const Boxes boxes = replay(events);
        QCOMPARE(boxes.toLearn(), 2);
        QCOMPARE(boxes.learnt(), 1);
    }

    // Catches due pairs in the wrong order: most misses first, then the bank's order.
    void duePairsMostMissedFirst()
    {
        Boxes boxes;
        boxes.miss({5, 1}, 0);
        boxes.miss({2, 4}, 0);
        boxes.miss({9, 0}, 0);
        boxes.miss({9, 0}, 0);
        boxes.miss({0, 3}, 0);
        boxes.found({0, 3}, 0); // box 2: not due today
        const std::vector<PairId> expected{{9, 0}, {2, 4}, {5, 1}};
        QCOMPARE(boxes.dueInOrder(0), expected);
        QCOMPARE(boxes.dueCount(0), 3);
        QCOMPARE(boxes.dueCount(1), 4);
    }

    // Catches a child told to come back on the wrong day: box 1 is due from the day it got there,
    // box 2 a day later, box 3 three days later; a learnt pair never again.
    void theNextDueDay_data()
    {
        QTest::addColumn<QString>("events"); // of one pair, as eventsOf reads them
        QTest::addColumn<int>("next");        // -1: none
        QTest::newRow("never にがて") << QString() << -1;
        QTest::newRow("missed on day 2: box 1") << QStringLiteral("2m") << 2;
        QTest::newRow("found on day 2: box 2") << QStringLiteral("2m 2k") << 3;
        QTest::newRow("found again on day 3: box 3") << QStringLiteral("2m 2k 3k") << 6;
        QTest::newRow("found on day 6: learnt") << QStringLiteral("2m 2k 3k 6k") << -1;
    }
    void theNextDueDay()
    {
        QFETCH(QString, events);
        QFETCH(int, next);
        const Boxes boxes = replay(eventsOf(events, {1, 0}));
        const std::optional<Day> day = boxes.nextDue();
        QCOMPARE(day ? int(*day) : -1, next);
    }

    // Catches a page that is not the six most missed, counts what is left wrong, or takes a
    // second pair that shares a kanji or a reading.
    void aPageTakesTheMostMissedThatDoNotClash()
    {
        Boxes boxes;
        for (int i = 0; i < 8; ++i) {
            for (int k = 0; k <= i; ++k)
                boxes.miss({10 + i, 0}, 0); // page 10+i missed i+1 times
        }
        // The most missed (page 17) reads こう; the next (16) コウ and the one after (15) shares its kanji.
        const FaceOf faces = bankWith({{{17, 0}, {u"港", u"こう"}},
                                       {{16, 0}, {u"皇", u"コウ"}},
                                       {{15, 0}, {u"港", u"みなと"}}});
        const std::optional<Page> page = choosePage(boxes, 0, 20, 88, faces, constant(0));
        QVERIFY(page);
        const std::array<PairId, 6> expected{{{17, 0}, {14, 0}, {13, 0}, {12, 0}, {11, 0}, {10, 0}}};
        QCOMPARE(page->pairs, expected);
        QCOMPARE(page->filler, (std::array<bool, 6>{}));
        QCOMPARE(page->dueAfter, 2);
    }

    // Catches fillers taken from pages the learner has not met, from pairs in a box, or left
    // out of the page's marks (a filler that moved a box would teach nothing).
    void fewerThanSixDueAreFilledFromPagesReached_data()
    {
        QTest::addColumn<double>("random");
        QTest::newRow("first of the pool") << 0.0;
        QTest::newRow("middle") << 0.5;
        QTest::newRow("last") << 0.999;
    }
    void fewerThanSixDueAreFilledFromPagesReached()
    {
        QFETCH(double, random);
        Boxes boxes;
        boxes.miss({1, 2}, 0);
        boxes.miss({0, 0}, 0);
        boxes.found({0, 0}, 0); // in box 2, not due: never a filler while others will do
        const std::optional<Page> page = choosePage(boxes, 0, 2, 88, bankWith(), constant(random));
        QVERIFY(page);
        QCOMPARE(page->pairs[0], (PairId{1, 2}));
        QVERIFY(!page->filler[0]);
        QCOMPARE(page->dueAfter, 0);
        for (int p = 1; p < 6; ++p) {
            QVERIFY(page->filler[p]);
            QVERIFY(page->pairs[p].page <= 2);
            QVERIFY(page->pairs[p] != (PairId{0, 0}));
            for (int q = 0; q < p; ++q)
                QVERIFY(page->pairs[p] != page->pairs[q]);
        }
    }

    // Catches a page left short when the pages reached hold too few free pairs: pairs in a box
    // that are not due fill in next, and only then the bank's first pages.
    void aLearnerOnTheFirstPageStillGetsSixPairs()
    {
        Boxes boxes;
        for (int i = 0; i < 6; ++i)
            boxes.miss({0, i}, 0);
        for (int i = 0; i < 4; ++i)
            boxes.found({0, i}, 0);
        const std::optional<Page> page = choosePage(boxes, 0, 0, 88, bankWith(), constant(0));
        QVERIFY(page);
        const std::array<PairId, 6> expected{{{0, 4}, {0, 5}, {0, 0}, {0, 1}, {0, 2}, {0, 3}}};
        QCOMPARE(page->pairs, expected);
        QCOMPARE(page->filler, (std::array<bool, 6>{false, false, true, true, true, true}));
    }

    void nothingDueNoPage()
    {
        Boxes boxes;
        QVERIFY(!choosePage(boxes, 0, 10, 88, bankWith(), constant(0)));
        boxes.miss({4, 4}, 0);
        boxes.found({4, 4}, 0);
        QVERIFY(!choosePage(boxes, 0, 10, 88, bankWith(), constant(0)));
        QVERIFY(choosePage(boxes, 1, 10, 88, bankWith(), constant(0)));
    }

    // Catches こう and コウ (or a reading with its okurigana mark) lying on one page.
    void readingsAreComparedAsHiraganaWithoutTheMark_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("key");
        QTest::newRow("katakana") << QStringLiteral(u"コウ") << QStringLiteral(u"こう");
        QTest::newRow("hiragana") << QStringLiteral(u"こう") << QStringLiteral(u"こう");
        QTest::newRow("okurigana mark") << QStringLiteral(u"と－う") << QStringLiteral(u"とう");
        QTest::newRow("the bank's one long mark") << QStringLiteral(u"たーりる") << QStringLiteral(u"たりる");
        QTest::newRow("small katakana and ヴ-range end") << QStringLiteral(u"ショク") << QStringLiteral(u"しょく");
    }
    void readingsAreComparedAsHiraganaWithoutTheMark()
    {
        QFETCH(QString, reading);
        QFETCH(QString, key);
        QCOMPARE(QString::fromStdU16String(readingKey(reading.toStdU16String())), key);
    }
};

QTEST_APPLESS_MAIN(PlayNigateTest)
#include "tst_playnigate.moc"
