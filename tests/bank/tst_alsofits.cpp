// The readings that also fit a second kanji of their page: each row must name a pair the bank
// really has, and an other kanji on the same page, or the kind words would be told for a pair
// that never lies on the board (or never told at all).
#include "bank/AlsoFits.h"
#include "bank/QuestionBank.h"

#include <QTest>
#include <set>

class AlsoFitsTest : public QObject
{
    Q_OBJECT
private slots:
    void everyRowNamesARealPairAndAnotherKanjiOfItsPage()
    {
        std::set<std::pair<int, int>> pages;
        for (const bank::AlsoFitsRow &row : bank::alsoFitsRows()) {
            const QString where = QStringLiteral("%1-%2 %3").arg(row.grade).arg(row.page).arg(QString::fromStdU16String(std::u16string(row.reading)));
            const bank::PageData *page = bank::findPage(row.grade, row.page);
            QVERIFY2(page, qPrintable(where));
            bool pairThere = false, otherThere = false;
            for (const bank::PairData &pair : page->pairs) {
                pairThere = pairThere || (pair.kanji == row.forKanji && pair.reading == row.reading);
                otherThere = otherThere || pair.kanji == row.alsoFits;
            }
            QVERIFY2(pairThere, qPrintable(where));
            QVERIFY2(otherThere, qPrintable(where));
            QVERIFY2(row.alsoFits != row.forKanji, qPrintable(where));
            QVERIFY2(pages.insert({row.grade, row.page}).second, qPrintable(where + QStringLiteral(" twice")));
            QVERIFY(bank::alsoFits(row.forKanji, row.reading, row.alsoFits));
        }
        QCOMPARE(pages.size(), size_t(14));
    }

    // Exactly these pairs: the right kanji, another kanji of the page, or the same reading of
    // another kanji elsewhere in the bank (校 こう on grade 1) are not kind-worded.
    void onlyTheListedWrongPairs_data()
    {
        QTest::addColumn<QString>("forKanji");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("kanji");
        QTest::addColumn<bool>("kind");
        QTest::newRow("こ on 小") << QStringLiteral(u"子") << QStringLiteral(u"こ") << QStringLiteral(u"小") << true;
        QTest::newRow("と－う on 訪") << QStringLiteral(u"問") << QStringLiteral(u"と－う") << QStringLiteral(u"訪") << true;
        QTest::newRow("こ on 女") << QStringLiteral(u"子") << QStringLiteral(u"こ") << QStringLiteral(u"女") << false;
        QTest::newRow("しょう on 子") << QStringLiteral(u"小") << QStringLiteral(u"しょう") << QStringLiteral(u"子") << false;
        QTest::newRow("校's こう on 港") << QStringLiteral(u"校") << QStringLiteral(u"こう") << QStringLiteral(u"港") << false;
        QTest::newRow("the other way round") << QStringLiteral(u"小") << QStringLiteral(u"こ") << QStringLiteral(u"子") << false;
    }
    void onlyTheListedWrongPairs()
    {
        QFETCH(QString, forKanji);
        QFETCH(QString, reading);
        QFETCH(QString, kanji);
        QFETCH(bool, kind);
        QCOMPARE(bank::alsoFits(forKanji.toStdU16String(), reading.toStdU16String(), kanji.toStdU16String()), kind);
    }
};

QTEST_APPLESS_MAIN(AlsoFitsTest)
#include "tst_alsofits.moc"
