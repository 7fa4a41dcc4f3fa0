// The learner list file and the learner record against their exact bytes, and the whole-file
// writes that must never leave a child's files half written.
#include "Files.h"
#include "learnerfiles/LearnerList.h"
#include "learnerfiles/TextFiles.h"
#include "learnerfiles/LearnerRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The exact bytes the list and record files must hold for these names in the files' code page.
const QByteArray kTarouCp932("\x82\xbd\x82\xeb\x82\xa4"); // たろう
const QByteArray kHanakoCp932("\x82\xcd\x82\xc8\x82\xb1"); // はなこ

} // namespace

class LearnerFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each test gets a fresh folder as the current folder, because the list and record
        // functions and fileBytes use file names relative to it.
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir::setCurrent(m_dir->path()));
    }
    void cleanup()
    {
        // Clears any injected fault so that the next test writes normally.
        textfiles::setWriteFault({});
        // Leaves the folder before it is removed, so the removal does not fail on systems that
        // keep a current folder open.
        QDir::setCurrent(QDir::tempPath());
        m_dir.reset();
    }

    // Count line with a blank on each side of the digits, CP932 names, CR LF after every line.
    void listFileIsWrittenByteExact_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("bytes");
        // An empty list still writes its count line.
        QTest::newRow("empty") << QStringList() << QByteArray(" 0 \r\n");
        QTest::newRow("たろう") << QStringList{QStringLiteral(u"たろう")} << (" 1 \r\n" + kTarouCp932 + "\r\n");
        QTest::newRow("two in order") << QStringList{QStringLiteral(u"はなこ"), QStringLiteral(u"たろう")}
                                      << (" 2 \r\n" + kHanakoCp932 + "\r\n" + kTarouCp932 + "\r\n");
        QTest::newRow("full-width minus keeps its CP932 byte pair")
            << QStringList{QStringLiteral(u"Ａ－１")} << QByteArray(" 1 \r\n\x82\x60\x81\x7c\x82\x50\r\n");
        // Names an older copy let in go back quoted, so that they read back as the same names.
        QTest::newRow("old name with a comma") << QStringList{QStringLiteral("a,b")} << QByteArray(" 1 \r\n\"a,b\"\r\n");
        QTest::newRow("old name with a leading blank") << QStringList{QStringLiteral(" x")} << QByteArray(" 1 \r\n\" x\"\r\n");
    }
    void listFileIsWrittenByteExact()
    {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, bytes);
        QVERIFY(learners::writeList(names));
        QCOMPARE(fileBytes(QStringLiteral("so7siyou.dat")), bytes);
        // Reading the written bytes back must give the same list. This proves that the quoting of
        // the two old-name rows is undone on reading.
        QCOMPARE(learners::readList(), std::optional<QStringList>(names));
    }

    // Files from older copies and damaged files give every name that is there.
    void listFileIsReadWithTheFieldRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        const QString tarou = QStringLiteral(u"たろう");
        QTest::newRow("count only") << QByteArray(" 0 \r\n") << QStringList();
        QTest::newRow("one name") << (" 1 \r\n" + kTarouCp932 + "\r\n") << QStringList{tarou};
        QTest::newRow("quoted name") << QByteArray(" 1 \r\n\"" + kTarouCp932 + "\"\r\n") << QStringList{tarou};
        QTest::newRow("quoted comma name") << QByteArray(" 1 \r\n\"a,b\"\r\n") << QStringList{QStringLiteral("a,b")};
        // An unquoted comma ends the name. The rest of that line is dropped but still uses up one
        // line: with a count of 2, the lines "a,b" and "c" give a and c.
        QTest::newRow("comma ends a bare name") << QByteArray(" 2 \r\na,b\r\nc\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("c")};
        QTest::newRow("leading blanks dropped") << QByteArray(" 1 \r\n   ab\r\n") << QStringList{QStringLiteral("ab")};
        QTest::newRow("count without blanks") << QByteArray("2\r\na\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        // The count caps the names read, but a file shorter than its count gives what it has.
        QTest::newRow("lines past the count are not names") << QByteArray(" 1 \r\na\r\nb\r\n") << QStringList{QStringLiteral("a")};
        QTest::newRow("shorter than its count") << QByteArray(" 5 \r\na\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        // A count that is not a number, or is negative, does not limit the names: every line after
        // it is read.
        QTest::newRow("count not a number") << QByteArray("x\r\na\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("negative count") << QByteArray("-1\r\na\r\n") << QStringList{QStringLiteral("a")};
        QTest::newRow("LF only, no end on the last line") << QByteArray(" 2 \na\nb") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("empty lines name nobody") << QByteArray(" 3 \r\na\r\n\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        // An empty file is an empty list, while a missing file, below, is nullopt.
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }
    void listFileIsReadWithTheFieldRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        putFile(QStringLiteral("so7siyou.dat"), bytes);
        QCOMPARE(learners::readList(), std::optional<QStringList>(names));
    }

    void missingListFileReadsAsNothing()
    {
        QCOMPARE(learners::readList(), std::nullopt);
    }

    void recordIsWrittenByteExact_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        // The created form is "0," and then the page count. The saved form writes each number with
        // a blank after it, and with a blank before it only when it is not negative: {5, 10}
        // becomes " 5  10 " and {-1, 6} becomes "-1  6 ".
        QTest::newRow("created, beginner") << kiroku::createdForm(10) << QByteArray("0,10\r\n");
        QTest::newRow("created, advanced") << kiroku::createdForm(6) << QByteArray("0,6\r\n");
        QTest::newRow("saved, page 5 at 10") << kiroku::savedForm({5, 10}) << QByteArray(" 5  10 \r\n");
        QTest::newRow("saved, last page at 8") << kiroku::savedForm({87, 8}) << QByteArray(" 87  8 \r\n");
        QTest::newRow("saved, negative") << kiroku::savedForm({-1, 6}) << QByteArray("-1  6 \r\n");
    }
    void recordIsWrittenByteExact()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes, expected);
    }

    // create, hozon and yomikomi all work on the learner's name plus ".dat" in the current folder,
    // and a learner without a file reads as nullopt.
    void recordFunctionsUseTheNamedFile()
    {
        const QString tarou = QStringLiteral(u"たろう");
        QVERIFY(kiroku::create(tarou, 8));
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), QByteArray("0,8\r\n"));
        QCOMPARE(kiroku::yomikomi(tarou), std::optional<kiroku::Record>({0, 8}));
        QVERIFY(kiroku::hozon(tarou, {29, 8}));
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), QByteArray(" 29  8 \r\n"));
        QCOMPARE(kiroku::yomikomi(tarou), std::optional<kiroku::Record>({29, 8}));
        QCOMPARE(kiroku::yomikomi(QStringLiteral(u"はなこ")), std::nullopt);
    }

    // Both written forms, the print-zone form and damaged records.
    void recordIsReadWithTheReadingRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<kiroku::Record>>("record");
        using R = std::optional<kiroku::Record>;
        QTest::newRow("created form") << QByteArray("0,10\r\n") << R({0, 10});
        QTest::newRow("saved form") << QByteArray(" 5  10 \r\n") << R({5, 10});
        // Any run of blanks between the two numbers is accepted.
        QTest::newRow("saved form, next print zone") << QByteArray(" 5            10 \r\n") << R({5, 10});
        QTest::newRow("blanks around the comma") << QByteArray(" 3 , 8 \r\n") << R({3, 8});
        QTest::newRow("no line end") << QByteArray("0,6") << R({0, 6});
        QTest::newRow("rest of the file not read") << QByteArray("12,8\r\nrubbish\r\n") << R({12, 8});
        // A line end can separate the two numbers just as a comma does.
        QTest::newRow("second number on the next line") << QByteArray("4\r\n6\r\n") << R({4, 6});
        QTest::newRow("negative") << QByteArray("-1,10\r\n") << R({-1, 10});
        // Each of the following rows must fail as a whole, giving nullopt rather than a partial
        // record.
        QTest::newRow("empty") << QByteArray() << R();
        QTest::newRow("one number") << QByteArray("5\r\n") << R();
        QTest::newRow("second number missing after comma") << QByteArray("0,\r\n") << R();
        QTest::newRow("words") << QByteArray("abc,def\r\n") << R();
        // 40000 lies beyond the 16-bit range of a page number, so the record is refused rather
        // than wrapped.
        QTest::newRow("beyond 16 bits") << QByteArray("40000,10\r\n") << R();
        QTest::newRow("full-width digits") << QByteArray("\x82\x4f,10\r\n") << R();
    }
    void recordIsReadWithTheReadingRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<kiroku::Record>, record);
        QCOMPARE(kiroku::parse(bytes), record);
    }

    void cp932ConversionRefusesWhatItCannotHold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("holds");
        QTest::newRow("hiragana") << QStringLiteral(u"たろう") << true;
        QTest::newRow("full-width tilde") << QStringLiteral(u"～") << true;
        QTest::newRow("emoji") << QStringLiteral(u"たろう😀") << false;
        QTest::newRow("kanji outside the code page") << QStringLiteral(u"𠮷") << false;
        // Would be written as the backslash byte and read back as "\".
        QTest::newRow("yen sign") << QStringLiteral(u"¥") << false;
        QTest::newRow("wave dash") << QStringLiteral(u"〜") << false;
    }
    void cp932ConversionRefusesWhatItCannotHold()
    {
        QFETCH(QString, text);
        QFETCH(bool, holds);
        // canEncode is the check that decides, before any write, whether a name can go into a
        // file.
        QCOMPARE(textfiles::canEncode(text), holds);
    }

    // A write that fails leaves the old file byte for byte and no temporary file behind.
    void failedWriteLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("disk full after the bytes went out") << QStringLiteral("fault");
        QTest::newRow("a line the code page cannot hold") << QStringLiteral("emoji");
    }
    void failedWriteLeavesTheOldFile()
    {
        QFETCH(QString, how);
        const QByteArray old = " 1 \r\n" + kTarouCp932 + "\r\n";
        putFile(QStringLiteral("so7siyou.dat"), old);
        QStringList names{QStringLiteral(u"たろう"), QStringLiteral(u"はなこ")};
        // The fault hook answers true for every path, so each write fails after its bytes go out.
        if (how == QLatin1String("fault"))
            textfiles::setWriteFault([](const QString &) { return true; });
        else
            names.append(QStringLiteral(u"😀"));

        // Both the failing write and the refused name must leave the old bytes and no temporary
        // file, hidden ones included, so only the list file is listed.
        QVERIFY(!learners::writeList(names));
        QCOMPARE(fileBytes(QStringLiteral("so7siyou.dat")), old);
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("so7siyou.dat")});
    }

    void writeOverADirectoryFailsWithoutHarm()
    {
        // A directory that has the record file's name: create must fail and leave the directory in
        // place.
        QVERIFY(QDir().mkdir(QStringLiteral(u"たろう.dat")));
        QVERIFY(!kiroku::create(QStringLiteral(u"たろう"), 10));
        QVERIFY(QFileInfo(QStringLiteral(u"たろう.dat")).isDir());
        QVERIFY(!textfiles::remove(QStringLiteral(u"たろう.dat")));
        // Removing a file that is not there counts as success, while a directory in its place
        // counts as failure.
        QVERIFY(textfiles::remove(QStringLiteral(u"いない.dat")));
    }

private:
    // Held in an optional so that init can make a new folder for each test and cleanup can drop it
    // after leaving it.
    std::optional<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(LearnerFilesTest)
#include "tst_learnerfiles.moc"
