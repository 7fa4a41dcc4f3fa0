// The にがて file: its lines byte for byte, reading past what is not ours, appends that never lose
// the old file, a learner's deletion, and the boxes worked out from it and the mistake log.
#include "Files.h"

#include "learnerfiles/ExtraTime.h"
#include "learnerfiles/ListChanges.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/NigateLog.h"
#include "learnerfiles/TextFiles.h"
#include "records/NigateBoxes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <optional>

Q_DECLARE_METATYPE(std::optional<nigatelog::Entry>)

namespace {

using nigatelog::Entry;
using play::nigate::PairId;

const QString kName = QStringLiteral(u"たろう");
const QString kFile = QStringLiteral(u"たろう.nig");
const QDate kDay(2026, 12, 13);

QStringList filesHere()
{
    return QDir().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A mistake log's line in CP932, as the test writes it.
QByteArray mistakeLine(const QString &text)
{
    return textfiles::toCp932(text).value() + "\r\n";
}

} // namespace

class NigateFileTest : public QObject
{
    Q_OBJECT

    std::optional<ScratchFolder> dir;

private slots:
    void init()
    {
        dir.emplace();
    }
    void cleanup()
    {
        textfiles::setFault({});
        dir.reset();
    }

    // Catches a line written in another form than the one other copies and tests read.
    void linesAreWrittenExactly_data()
    {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("clean find") << Entry{kDay, 12, 3, true} << QByteArray("2026-12-13,12,3,ok");
        QTest::newRow("miss") << Entry{kDay, 12, 3, false} << QByteArray("2026-12-13,12,3,miss");
        QTest::newRow("first page, first pair") << Entry{QDate(2027, 1, 2), 1, 1, true}
                                                << QByteArray("2027-01-02,1,1,ok");
        QTest::newRow("last page, last pair") << Entry{kDay, 88, 6, false} << QByteArray("2026-12-13,88,6,miss");
    }
    void linesAreWrittenExactly()
    {
        QFETCH(Entry, entry);
        QFETCH(QByteArray, line);
        QCOMPARE(nigatelog::lineOf(entry).value(), line);
        QCOMPARE(nigatelog::parseLine(line), std::optional(entry));
    }

    // Catches a damaged or foreign line read as an event, which would move a box.
    void lineNotOursIsNotRead_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("page 0") << QByteArray("2026-12-13,0,3,ok");
        QTest::newRow("page 89") << QByteArray("2026-12-13,89,3,ok");
        QTest::newRow("pair 7") << QByteArray("2026-12-13,12,7,ok");
        QTest::newRow("leading zero") << QByteArray("2026-12-13,012,3,ok");
        QTest::newRow("blank") << QByteArray("2026-12-13,12, 3,ok");
        QTest::newRow("no such day") << QByteArray("2026-02-30,12,3,ok");
        QTest::newRow("other date form") << QByteArray("2026/12/13,12,3,ok");
        QTest::newRow("capitals") << QByteArray("2026-12-13,12,3,OK");
        QTest::newRow("a field more") << QByteArray("2026-12-13,12,3,ok,");
        QTest::newRow("cut short") << QByteArray("2026-12-13,12,3,o");
        QTest::newRow("a mistake log's line") << QByteArray("2026-12-13,0,a,b,c,d");
    }
    void lineNotOursIsNotRead()
    {
        QFETCH(QByteArray, line);
        QVERIFY(!nigatelog::parseLine(line));
        const nigatelog::Read read = nigatelog::parse("2026-12-13,1,1,ok\r\n" + line + "\r\n\r\n2026-12-14,1,1,miss");
        QCOMPARE(read.entries.size(), 2);
        QCOMPARE(read.skippedLines, 1);
    }

    // Catches an append that loses or changes a byte of what was there, damaged lines included.
    void appendKeepsTheOldFile_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("before");
        QTest::addColumn<QByteArray>("after");
        using B = std::optional<QByteArray>;
        const QByteArray two = "2026-12-13,12,3,miss\r\n2026-12-13,5,1,miss\r\n";
        QTest::newRow("no file yet") << B() << two;
        QTest::newRow("damaged lines kept") << B(QByteArray("rubbish\r\n\x82\n")) << "rubbish\r\n\x82\n" + two;
        QTest::newRow("last line cut short") << B(QByteArray("2026-12-1")) << "2026-12-1\r\n" + two;
    }
    void appendKeepsTheOldFile()
    {
        QFETCH(std::optional<QByteArray>, before);
        QFETCH(QByteArray, after);
        if (before)
            putFile(kFile, *before);
        QVERIFY(nigatelog::append(dir->path(), kName, {{kDay, 12, 3, false}, {kDay, 5, 1, false}}));
        QCOMPARE(fileBytes(kFile), after);
        QCOMPARE(filesHere(), QStringList{kFile});
    }

    // A failure at any step, a file that cannot be read or a name from a damaged list leaves the
    // file byte for byte and no temporary file.
    void failedAppendLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("write fails") << QStringLiteral("write");
        QTest::newRow("rename fails") << QStringLiteral("rename");
        QTest::newRow("name leaves the folder") << QStringLiteral("name");
        QTest::newRow("entry cannot be written") << QStringLiteral("entry");
    }
    void failedAppendLeavesTheFileAsItWas()
    {
        QFETCH(QString, how);
        const QByteArray old = "rubbish\r\n2026-12-13,12,3,ok\r\n";
        putFile(kFile, old);
        if (how == "write" || how == "rename") {
            const textfiles::Step step = how == "write" ? textfiles::Step::Write : textfiles::Step::Rename;
            textfiles::setFault([step](textfiles::Step s, const QString &f) { return s == step && f.endsWith(".nig"); });
        }
        const Entry entry{kDay, how == "entry" ? 89 : 1, 1, true};
        QVERIFY(!nigatelog::append(dir->path(), how == "name" ? QStringLiteral("../x") : kName, {entry}));
        QCOMPARE(fileBytes(kFile), old);
        QCOMPARE(filesHere(), QStringList{kFile});
    }
    void fileThatCannotBeReadIsNeverWrittenOver()
    {
        QVERIFY(QDir().mkdir(kFile));
        QVERIFY(!nigatelog::append(dir->path(), kName, {{kDay, 1, 1, true}}));
        QVERIFY(QFileInfo(kFile).isDir());
        QVERIFY(!nigatelog::read(dir->path(), kName));
    }

    // Catches practice left behind by a deleted learner, to move the boxes of a new child of
    // that name.
    void fileGoesWithItsLearner()
    {
        QVERIFY(learners::addLearner(QDir::currentPath(), kName, 10).done);
        QVERIFY(nigatelog::append(dir->path(), kName, {{kDay, 1, 1, false}}));
        QVERIFY(learners::deleteLearner(QDir::currentPath(), kName, 0).done);
        QVERIFY(!QFile::exists(kFile));
        putFile(kFile, "2026-12-13,1,1,miss\r\n");
        // A teacher's setting left by an older copy's delete is not the new child's either.
        putFile(extratime::fileName(kName), "2\r\n");
        QVERIFY(learners::addLearner(QDir::currentPath(), kName, 8).done);
        QVERIFY(!QFile::exists(kFile));
        QVERIFY(!QFile::exists(extratime::fileName(kName)));
    }

    // The boxes from both files: each kanji of a wrong pair of the test names its pair on that
    // page; practice moves them on; lines of neither kind move nothing.
    void boxesComeFromTheMistakeLogAndTheNigateFile()
    {
        putFile(QStringLiteral(u"たろう.dat"), " 7  10 \r\n");
        // Page 5 (1-06): 天 paired with もり's card, 森 with 天's; then 森 again with 金; then a
        // line naming a kanji not on its page, and one that is cut.
        putFile(QStringLiteral(u"たろう.mis"),
                mistakeLine(QStringLiteral(u"2026-12-13,5,天,もり,森,天"))
                    + mistakeLine(QStringLiteral(u"2026-12-13,5,森,きん,金,もり"))
                    + mistakeLine(QStringLiteral(u"2026-12-13,5,雨,もり,森,天")) + "2026-12-13,5,");
        putFile(kFile, "2026-12-13,6,1,ok\r\n2026-12-13,6,2,ok\r\n2026-12-14,6,2,ok\r\nrubbish\r\n");
        const auto read = records::readNigate(dir->path(), kName);
        QVERIFY(read);
        const play::nigate::Boxes &boxes = read->boxes;
        const PairId ten{5, 0}, mori{5, 1}, kin{5, 4};
        QCOMPARE(boxes.box(ten), 2);
        QCOMPARE(boxes.box(mori), 3);
        QCOMPARE(boxes.box(kin), 1);
        QCOMPARE(boxes.state(mori)->misses, 2);
        QCOMPARE(boxes.toLearn(), 3);
        QCOMPARE(read->pagesReached, 7);
        const play::nigate::Day day = records::dayOf(kDay);
        const std::vector<PairId> dueNextDay{ten, kin}; // one miss each: the bank's order
        QCOMPARE(boxes.dueInOrder(day + 1), dueNextDay);
        QCOMPARE(QString::fromStdU16String(records::faceOf(mori).kanji), QStringLiteral(u"森"));
        QCOMPARE(QString::fromStdU16String(records::faceOf(mori).reading), QStringLiteral(u"もり"));
    }

    // Which lines of a mistake log count, and as which pairs: the common line is matched on its
    // bytes, any other by its decoded text, and both must give what the text alone gives.
    void mistakeLinesCountByOneRule_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<QList<int>>("counted"); // page, pair, pair of each counted line
        QTest::addColumn<int>("skipped");
        const auto line = [](const char16_t *text) { return textfiles::toCp932(QString::fromUtf16(text)).value(); };
        // Page 5 (1-06): 天 てん, 森 もり, 金 きん on places 0, 1 and 4.
        const QByteArray tenMori = line(u"2026-12-13,5,天,もり,森,天");
        QTest::newRow("as written") << tenMori + "\r\n" << QList<int>{5, 0, 1} << 0;
        QTest::newRow("card 0 first") << line(u"2026-12-13,5,金,てん,天,きん") << QList<int>{5, 4, 0} << 0;
        QTest::newRow("page with a leading zero") << line(u"2026-12-13,05,天,もり,森,天") << QList<int>{5, 0, 1} << 0;
        QTest::newRow("every line end, empty lines between")
            << tenMori + "\r" + tenMori + "\n\r\n" + tenMori << QList<int>{5, 0, 1, 5, 0, 1, 5, 0, 1} << 0;
        QTest::newRow("no such day") << line(u"2026-02-30,5,天,もり,森,天") << QList<int>{} << 1;
        QTest::newRow("date of another form") << line(u"2026-12-3,5,天,もり,森,天") << QList<int>{} << 1;
        QTest::newRow("page past the test") << line(u"2026-12-13,88,天,もり,森,天") << QList<int>{} << 1;
        QTest::newRow("three digits of page") << line(u"2026-12-13,005,天,もり,森,天") << QList<int>{} << 1;
        QTest::newRow("one kanji twice") << line(u"2026-12-13,5,天,もり,天,もり") << QList<int>{} << 1;
        QTest::newRow("caption of another page") << line(u"2026-12-13,5,天,あめ,森,天") << QList<int>{} << 1;
        QTest::newRow("a field too many") << tenMori + ",天" << QList<int>{} << 1;
        QTest::newRow("a field too few") << line(u"2026-12-13,5,天,もり,森") << QList<int>{} << 1;
        // A lead byte of CP932 with no second byte, inside the file and at its very end: read as
        // if the byte were not there, each line would count.
        QTest::newRow("lead byte before a line end") << tenMori + "\x82\r\n" + tenMori << QList<int>{5, 0, 1} << 1;
        QTest::newRow("lead byte at the very end") << tenMori + "\r\n" + tenMori + "\x82" << QList<int>{5, 0, 1} << 1;
        QTest::newRow("character cut in two") << tenMori.chopped(1) + "\r\n" << QList<int>{} << 1;
    }
    void mistakeLinesCountByOneRule()
    {
        QFETCH(QByteArray, log);
        QFETCH(QList<int>, counted);
        QFETCH(int, skipped);
        const records::MistakeLines lines = records::countedMistakesOf(log);
        QList<int> got;
        for (const records::CountedMistake &m : lines.counted) {
            got << m.page << m.pairs[0] << m.pairs[1];
            QCOMPARE(m.day, records::dayOf(kDay));
        }
        QCOMPARE(got, counted);
        QCOMPARE(lines.skipped, skipped);
    }

    // A mistake log or にがて file that is there but cannot be read gives no boxes at all: read as
    // empty, every pair already learnt would come back to box 1.
    void unreadableFileIsNotEmpty_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("how");
        for (const QString &which : {QStringLiteral(u"たろう.mis"), QStringLiteral(u"たろう.nig")}) {
            QTest::newRow(qPrintable(which + QStringLiteral(": a folder"))) << which << QStringLiteral("folder");
            QTest::newRow(qPrintable(which + QStringLiteral(": a link to nowhere"))) << which << QStringLiteral("link");
        }
    }
    void unreadableFileIsNotEmpty()
    {
        QFETCH(QString, which);
        QFETCH(QString, how);
        putFile(QStringLiteral(u"たろう.mis"), mistakeLine(QStringLiteral(u"2026-12-13,5,天,もり,森,天")));
        putFile(kFile, "2026-12-13,6,1,ok\r\n");
        QVERIFY(QFile::remove(dir->filePath(which)));
        if (how == QLatin1String("folder"))
            QVERIFY(QDir(dir->path()).mkdir(which));
        else
            QVERIFY(QFile::link(dir->filePath(QStringLiteral("gone")), dir->filePath(which)));
        QString unreadable;
        QVERIFY(!records::readNigate(dir->path(), kName, &unreadable));
        QCOMPARE(unreadable, which);
    }

    void learnerWithoutFilesHasNothingDue()
    {
        const auto read = records::readNigate(dir->path(), kName);
        QVERIFY(read);
        QCOMPARE(read->boxes.toLearn(), 0);
        QVERIFY(!records::readNigate(dir->path(), QStringLiteral("../x")));
    }
};

QTEST_GUILESS_MAIN(NigateFileTest)
#include "tst_nigatefile.moc"
