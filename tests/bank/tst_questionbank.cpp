// The question bank checked against facts about it that do not come from the table itself, and
// loading pages onto twelve cards.
#include "board/PageLoader.h"
#include "bank/QuestionBank.h"
#include "kit/Look.h"
#include "kit/Palette.h"

#include <QLabel>
#include <QSet>
#include <QTest>
#include <memory>

using namespace bank;

namespace {

// Both helpers count pairs from 1, as the tests name them, so pair 1 reads pairs[0]; each turns
// the stored UTF-16 text into a QString.
QString kanji(const PageData &p, int pair) { return QString::fromUtf16(p.pairs[pair - 1].kanji); }
QString readingLabel(const PageData &p, int pair) { return QString::fromUtf16(p.pairs[pair - 1].reading); }

// Katakana here runs U+30A1 to U+30FA and hiragana U+3041 to U+3096, so the prolonged mark U+30FC
// counts as neither script.
bool isKatakana(QChar c) { return c.unicode() >= 0x30A1 && c.unicode() <= 0x30FA; }
bool isHiragana(QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x3096; }

// Owns twelve labels so they die with the Board, while cards holds the raw pointers loadPage
// writes into; each label starts as "old0" to "old11" so a test can tell whether a load touched
// it.
struct Board {
    std::array<std::unique_ptr<QLabel>, 12> owned;
    Cards cards{};
    Board()
    {
        for (int i = 0; i < 12; ++i) {
            owned[i] = std::make_unique<QLabel>(QStringLiteral("old%1").arg(i));
            cards[i] = owned[i].get();
        }
    }
};

} // namespace

class QuestionBankTest : public QObject
{
    Q_OBJECT
private slots:
    // The six counts add up to 88, which must equal kPageCount; grades 0 and 7 lie outside and
    // report no pages and no caption.
    void gradesHaveTheirPageCountsAndCaptions()
    {
        const int pages[] = {10, 12, 15, 18, 17, 16};
        int total = 0;
        for (int g = 1; g <= 6; ++g) {
            QCOMPARE(pageCount(g), pages[g - 1]);
            total += pages[g - 1];
            // Full-width digits; the middle grades keep nine trailing blanks.
            const QString digits = QString::number(pages[g - 1]);
            QString fullWidth;
            // Each ASCII digit is shifted into the full-width block: '1' minus '0' plus U+FF10
            // gives U+FF11, so 10 becomes １０.
            for (QChar c : digits)
                fullWidth += QChar(c.unicode() - '0' + 0xFF10);
            // Only grades 2 to 5 carry the nine spaces, e.g. grade 3 is "全１５ページ" plus nine blanks;
            // grades 1 and 6 end at ページ.
            const QString blanks = (g >= 2 && g <= 5) ? QString(9, QLatin1Char(' ')) : QString();
            QCOMPARE(pageCountCaption(g), QStringLiteral(u"全") + fullWidth + QStringLiteral(u"ページ") + blanks);
        }
        QCOMPARE(total, kPageCount);
        QCOMPARE(pageCount(0), 0);
        QCOMPARE(pageCount(7), 0);
        QVERIFY(pageCountCaption(7).isEmpty());
    }

    void tableRowsRunThroughTheGradesInOrder()
    {
        // Every row must round-trip: gradePage gives the row's own grade and page, and
        // sequenceIndex maps that pair back to the same position, so table order and sequence
        // order agree.
        for (int seq = 0; seq < kPageCount; ++seq) {
            const auto gp = gradePage(seq);
            QVERIFY(gp);
            QCOMPARE(kPages[seq].grade, gp->grade);
            QCOMPARE(kPages[seq].page, gp->page);
            QCOMPARE(sequenceIndex(gp->grade, gp->page), std::optional<int>(seq));
        }
    }

    void sequenceIndexMapsToGradeAndPage_data()
    {
        QTest::addColumn<int>("seq");
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("page");
        // Grade starts follow from the page counts: grade 2 begins at 10, grade 4 at 10+12+15 =
        // 37, and the last page is 88-1 = 87.
        QTest::newRow("first") << 0 << 1 << 1;
        QTest::newRow("grade 1 last") << 9 << 1 << 10;
        QTest::newRow("grade 2 first") << 10 << 2 << 1;
        QTest::newRow("grade 4 first") << 37 << 4 << 1;
        QTest::newRow("last") << 87 << 6 << 16;
    }
    void sequenceIndexMapsToGradeAndPage()
    {
        QFETCH(int, seq);
        QFETCH(int, grade);
        QFETCH(int, page);
        QCOMPARE(gradePage(seq), std::optional<GradePage>(GradePage{grade, page}));
        QCOMPARE(sequenceIndex(grade, page), std::optional<int>(seq));
    }

    void pagesOutsideTheBankDoNotExist()
    {
        // 88 is one past the last sequence number, page 17 is one past grade 6's sixteen pages,
        // and findPage(88) uses the overload taking a sequence number.
        QVERIFY(!gradePage(-1));
        QVERIFY(!gradePage(88));
        QVERIFY(!sequenceIndex(0, 1));
        QVERIFY(!sequenceIndex(1, 0));
        QVERIFY(!sequenceIndex(1, 11));
        QVERIFY(!sequenceIndex(7, 1));
        QVERIFY(!findPage(6, 17));
        QVERIFY(!findPage(88));
    }

    void divisorsFollowLengthExceptFourShortReadings()
    {
        // Indexed by divisor, so slot 0 stays unused.
        int counts[4] = {};
        QSet<QString> exceptions;
        for (const PageData &p : kPages) {
            for (int i = 1; i <= 6; ++i) {
                const int d = p.pairs[i - 1].divisor;
                QVERIFY(d >= 1 && d <= 3);
                ++counts[d];
                const int len = readingLabel(p, i).size();
                // The length rule: one character gives 1, two to four give 2, five or more give 3;
                // た－つ has three characters and would get 2, yet is stored with 1, so it lands in
                // the exceptions.
                const int byLength = len == 1 ? 1 : len <= 4 ? 2 : 3;
                if (d != byLength)
                    exceptions.insert(QStringLiteral("%1-%2 %3 /%4").arg(p.grade).arg(p.page).arg(readingLabel(p, i)).arg(d));
            }
        }
        // 82 + 420 + 26 = 528, six pairs on each of the 88 pages.
        QCOMPARE(counts[1], 82);
        QCOMPARE(counts[2], 420);
        QCOMPARE(counts[3], 26);
        const QSet<QString> expected = {
            QStringLiteral(u"1-6 た－つ /1"), QStringLiteral(u"2-12 と－まる /1"),
            QStringLiteral(u"4-17 か－りる /1"), QStringLiteral(u"5-1 ま－じる /1")};
        QCOMPARE(exceptions, expected);
    }

    void readingsUseTheRightScriptsAndMarks()
    {
        int katakana = 0, hiragana = 0, prolonged = 0;
        for (const PageData &p : kPages) {
            QSet<QString> kanjiOnPage, yomiOnPage;
            for (int i = 1; i <= 6; ++i) {
                const QString k = kanji(p, i), y = readingLabel(p, i);
                QCOMPARE(k.size(), 1);
                QVERIFY(!y.isEmpty() && y.size() <= 6);
                kanjiOnPage.insert(k);
                yomiOnPage.insert(y);
                // Readings separate their parts with the full-width hyphen U+FF0D, never ASCII
                // U+002D or the minus sign U+2212.
                QVERIFY2(!y.contains(QChar(0x002D)) && !y.contains(QChar(0x2212)), qPrintable(y));
                bool kata = false, hira = false;
                for (QChar c : y) {
                    kata |= isKatakana(c);
                    hira |= isHiragana(c);
                    if (c == QChar(0x30FC))
                        ++prolonged;
                }
                // Grades 1 to 3 may not use katakana at all; for grades 4 to 6 each reading counts
                // once as katakana if any character is, else as hiragana.
                if (p.grade <= 3)
                    QVERIFY2(!kata, qPrintable(y));
                else
                    (kata ? katakana : hiragana) += 1;
            }
            // Six distinct kanji and six distinct readings per page.
            QCOMPARE(kanjiOnPage.size(), 6);
            QCOMPARE(yomiOnPage.size(), 6);
        }
        // 220 + 86 = 306, the six pairs on each of the 51 pages of grades 4 to 6; the single
        // prolonged mark is 足's reading on 2-7.
        QCOMPARE(katakana, 220);
        QCOMPARE(hiragana, 86);
        QCOMPARE(prolonged, 1);
    }

    void namedPairsStandWhereExpected_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pair");
        QTest::addColumn<QString>("kanji");
        QTest::addColumn<QString>("reading");
        QTest::newRow("first pair") << 1 << 1 << 1 << QStringLiteral(u"雨") << QStringLiteral(u"あめ");
        QTest::newRow("hyphen U+FF0D") << 1 << 1 << 2 << QStringLiteral(u"休") << QStringLiteral(u"やす\uFF0Dむ");
        QTest::newRow("prolonged mark") << 2 << 7 << 2 << QStringLiteral(u"足") << QStringLiteral(u"た\u30FCりる");
        // 花 appears twice on grade 1 with different readings on different pages.
        QTest::newRow("hana") << 1 << 7 << 6 << QStringLiteral(u"花") << QStringLiteral(u"はな");
        QTest::newRow("ka") << 1 << 10 << 6 << QStringLiteral(u"花") << QStringLiteral(u"か");
        QTest::newRow("longest") << 2 << 8 << 4 << QStringLiteral(u"考") << QStringLiteral(u"かんが－える");
        QTest::newRow("grade 4 katakana") << 4 << 1 << 1 << QStringLiteral(u"不") << QStringLiteral(u"フ");
        QTest::newRow("last pair") << 6 << 16 << 6 << QStringLiteral(u"雑") << QStringLiteral(u"ザツ");
    }
    void namedPairsStandWhereExpected()
    {
        QFETCH(int, grade);
        QFETCH(int, page);
        QFETCH(int, pair);
        QFETCH(QString, kanji);
        QFETCH(QString, reading);
        const PageData *p = findPage(grade, page);
        QVERIFY(p);
        // The leading :: reaches the helper, since the QFETCH variable kanji hides it inside this
        // function.
        QCOMPARE(::kanji(*p, pair), kanji);
        QCOMPARE(::readingLabel(*p, pair), reading);
    }

    void zatsuStandsOnThreePages()
    {
        int pages = 0;
        for (const PageData &p : kPages)
            for (int i = 1; i <= 6; ++i)
                pages += kanji(p, i) == QStringLiteral(u"雑");
        QCOMPARE(pages, 3);
    }

    void loadPageSetsCaptionSizeAndColourOnEveryCard_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<float>("base");
        QTest::addColumn<float>("half");
        QTest::addColumn<float>("third");
        // The base size is a sixth of the height: 768/6 = 128; half and third divide it by 2 and
        // 3. The 763 row checks that 763/6, about 127.17, comes back as a whole 127.
        QTest::newRow("768") << 768 << 128.0f << 64.0f << 128.0f / 3.0f;
        QTest::newRow("1050") << 1050 << 175.0f << 87.5f << 175.0f / 3.0f;
        QTest::newRow("600") << 600 << 100.0f << 50.0f << 100.0f / 3.0f;
        QTest::newRow("763 (127.16)") << 763 << 127.0f << 63.5f << 127.0f / 3.0f;
    }
    void loadPageSetsCaptionSizeAndColourOnEveryCard()
    {
        QFETCH(int, height);
        QFETCH(float, base);
        QFETCH(float, half);
        QFETCH(float, third);
        QCOMPARE(baseCardPoints(height), base);
        Board board;
        // Grade 1 page 9: 正 ただ－しい has divisor 3, 貝 かい divisor 2.
        QVERIFY(loadPage(board.cards, height, 1, 9));
        const PageData &page = *findPage(1, 9);
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(board.cards[i - 1]->text(), kanji(page, i));
            QCOMPARE(float(board.cards[i - 1]->font().pointSizeF()), base);
            // Kanji cards take QBColor 12 and reading cards QBColor 9, the same on every card.
            QCOMPARE(ui::look::textColor(board.cards[i - 1]), ui::qbColor(12));
            QCOMPARE(board.cards[i + 5]->text(), readingLabel(page, i));
            QCOMPARE(ui::look::textColor(board.cards[i + 5]), ui::qbColor(9));
        }
        QCOMPARE(float(board.cards[6]->font().pointSizeF()), third);
        QCOMPARE(float(board.cards[7]->font().pointSizeF()), half);
    }

    void loadPageBySequenceMatchesGradeAndPage()
    {
        Board bySeq, byGrade;
        // Boundary positions (first, grade ends, grade 4's first, last) must give the same text
        // and font whichever overload loads them.
        for (int seq : {0, 9, 10, 37, 61, 87}) {
            const auto gp = gradePage(seq);
            QVERIFY(loadPage(bySeq.cards, 768, seq));
            QVERIFY(loadPage(byGrade.cards, 768, gp->grade, gp->page));
            for (int i = 0; i < 12; ++i) {
                QCOMPARE(bySeq.cards[i]->text(), byGrade.cards[i]->text());
                QCOMPARE(bySeq.cards[i]->font(), byGrade.cards[i]->font());
            }
        }
    }

    void everyPageColoursCardTwelveLikeTheOthers()
    {
        Board board;
        for (int p = 7; p <= 10; ++p) {
            // Card twelve is painted green before each load, so a load that skipped recolouring it
            // would leave green behind.
            ui::look::setTextColor(board.cards[11], Qt::green);
            QVERIFY(loadPage(board.cards, 768, 5, p));
            QCOMPARE(ui::look::textColor(board.cards[11]), ui::qbColor(9));
        }
    }

    void missingPageChangesNothing_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<int>("page");
        QTest::newRow("grade 0") << 0 << 1;
        QTest::newRow("grade 7") << 7 << 1;
        QTest::newRow("page 0") << 3 << 0;
        QTest::newRow("page past the grade") << 1 << 11;
    }
    void missingPageChangesNothing()
    {
        QFETCH(int, grade);
        QFETCH(int, page);
        Board board;
        const QFont before = board.cards[0]->font();
        // Any page outside the bank, by grade and page or by sequence -1 or 88, must return false
        // and leave every card's text and font as the Board made them.
        QVERIFY(!loadPage(board.cards, 768, grade, page));
        QVERIFY(!loadPage(board.cards, 768, -1));
        QVERIFY(!loadPage(board.cards, 768, 88));
        QCOMPARE(board.cards[0]->text(), QStringLiteral("old0"));
        QCOMPARE(board.cards[11]->text(), QStringLiteral("old11"));
        QCOMPARE(board.cards[0]->font(), before);
    }
};

// QTEST_MAIN builds a full application object, which the QLabel boards need.
QTEST_MAIN(QuestionBankTest)
#include "tst_questionbank.moc"
