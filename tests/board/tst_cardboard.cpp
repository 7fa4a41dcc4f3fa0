// The board of twelve cards that all three game screens share: which side takes the clicks, and
// the cover colour cycles.
#include "board/CardBoard.h"
#include "kit/Palette.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class CardBoardTest : public QObject
{
    Q_OBJECT
private slots:
    // Catches a face-down board whose covers swallow clicks without reporting them, or a face
    // that still answers under its cover (and the other way round on a face-up board).
    void onlyTheChosenSideTakesClicks_data()
    {
        QTest::addColumn<bool>("covers");
        QTest::newRow("faces take the clicks") << false;
        QTest::newRow("covers take the clicks") << true;
    }
    void onlyTheChosenSideTakesClicks()
    {
        QFETCH(bool, covers);
        ui::CardBoard board(nullptr, covers ? ui::CardBoard::ClickOn::Covers : ui::CardBoard::ClickOn::Cards);
        board.resize(400, 300);
        board.setCell(30);
        board.show();
        QSignalSpy clicks(&board, &ui::CardBoard::cardClicked);

        if (covers)
            board.coverAll();
        else
            board.showCards();
        QLabel *live = covers ? board.cover(9) : board.card(9);
        QLabel *other = covers ? board.card(9) : board.cover(9);
        QVERIFY(live->isVisible() && !other->isVisible());
        QTest::mouseClick(live, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks[0][0].toInt(), 9);
        QVERIFY(other->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!live->testAttribute(Qt::WA_TransparentForMouseEvents));

        // A card turned the other way is out of play until it is turned back.
        if (covers)
            board.uncoverCard(9);
        else
            board.coverCard(9);
        QTest::mouseClick(other, Qt::LeftButton);
        QCOMPARE(clicks.size(), 1);
    }

    void coverAllTurnsEveryCardFaceDown()
    {
        ui::CardBoard board(nullptr, ui::CardBoard::ClickOn::Covers);
        board.showCards();
        board.coverAll();
        for (int c = 1; c <= 12; ++c) {
            QVERIFY(board.card(c)->isHidden());
            QVERIFY(!board.cover(c)->isHidden());
        }
    }

    // The matching and test screens run through QBColor 1…15, the card-flip screen through 9…14;
    // catches a cycle that starts or wraps in the wrong place.
    void coverColourCycles_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("first");
        QTest::addColumn<QList<int>>("colours");
        QTest::newRow("fifteen from 1") << 15 << 1 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1};
        QTest::newRow("six from 9") << 6 << 9 << QList<int>{9, 10, 11, 12, 13, 14, 9, 10};
    }
    void coverColourCycles()
    {
        QFETCH(int, length);
        QFETCH(int, first);
        QFETCH(QList<int>, colours);
        int coverColor = 0;
        for (int n : colours)
            QCOMPARE(ui::takeCoverColor(coverColor, length, first), ui::qbColor(n));
        QCOMPARE(coverColor, colours.size() % length);
    }
};

QTEST_MAIN(CardBoardTest)
#include "tst_cardboard.moc"
