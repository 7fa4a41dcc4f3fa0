// The mistake log: its lines byte for byte, reading past what is not ours, appends that never
// lose the old log, two copies appending at once, a learner's deletion, and the test screen's
// wrong pairs reaching the log without ever holding up or stopping the game.
#include "Fakes.h"
#include "Files.h"
#include "ScreenDriver.h"

#include "bank/QuestionBank.h"
#include "learnerfiles/LearnerList.h"
#include "learnerfiles/WriteLater.h"
#include "learnerfiles/ListChanges.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/TextFiles.h"
#include "screens/test/TestScreen.h"
#include "kit/Countdown.h"
#include "kit/Look.h"
#include "kit/Palette.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

Q_DECLARE_METATYPE(textfiles::Step)
Q_DECLARE_METATYPE(std::optional<mistakes::Mistake>)

namespace {

using mistakes::Mistake;

const QString kName = QStringLiteral(u"たろう");
const QString kLog = QStringLiteral(u"たろう.mis");
// 2026-12-13,0,雨,やす－む,休,あめ in CP932, the full-width minus as 0x817C.
const QByteArray kLine("2026-12-13,0,\x89\x4a,\x82\xe2\x82\xb7\x81\x7c\x82\xde,\x8b\x78,\x82\xa0\x82\xdf");
const Mistake kMistake{QDate(2026, 12, 13), 0, {QStringLiteral(u"雨"), QStringLiteral(u"休")},
                       {QStringLiteral(u"やす－む"), QStringLiteral(u"あめ")}};

QStringList filesHere()
{
    return QDir().entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A small file system of its own, full but for `room` bytes; empty when this machine does not
// let a test mount one. Unmounted when the guard goes.
struct SmallDisk {
    QString path;
    bool mounted = false;
    explicit SmallDisk(const QString &where)
    {
        if (!canMountSmallDisks())
            return;
        path = where;
        QDir().mkpath(path);
        mounted = QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", path}) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {path});
    }
    static void fill()
    {
        QFile filler(QStringLiteral("filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        while (filler.write(QByteArray(4096, 'x')) > 0) {}
        while (filler.write("x", 1) > 0) {}
    }
};

} // namespace

class MistakeLogTest : public ScreenDriver
{
    Q_OBJECT

    std::optional<ScratchFolder> dir;
    std::unique_ptr<FakeProgram> fake;
    QPointer<TestScreen> screen;
    QWidget coverStandIn;

    QWidget *root() const override { return screen; }

    void openTestOn(const QByteArray &record)
    {
        putFile(QStringLiteral(u"たろう.dat"), record);
        fake = std::make_unique<FakeProgram>();
        fake->program.state.learnerName = kName;
        fake->program.state.secondsPerPage = 10;
        fake->program.navigator.registerScreen(ui::ScreenId::Cover, [this] { return &coverStandIn; });
        fake->program.navigator.registerScreen(ui::ScreenId::Test, [this] {
            auto *s = new TestScreen(fake->program, [] { return play::shuffle::Random([] { return 0.5; }); });
            s->open(QRect(0, 0, 800, 600));
            s->show();
            return s;
        });
        screen = qobject_cast<TestScreen *>(fake->program.navigator.show(ui::ScreenId::Test));
        QVERIFY(screen);
    }

    // The game after a wrong pair whose line could not be written: no box, the pause over, both
    // cards white again, the clock running, and a right pair still taken.
    void verifyStillPlaying()
    {
        QVERIFY(fake->boxes.shown.isEmpty());
        QCOMPARE(screen->state().pausing, 0);
        QCOMPARE(screen->state().choosing, 0);
        QCOMPARE(ui::look::background(card(1)), ui::qbColor(15));
        QCOMPARE(ui::look::background(card(8)), ui::qbColor(15));
        QVERIFY(screen->countdown().isActive());
        pressCard(1);
        pressCard(7);
        QCOMPARE(screen->state().pairsFound, 1);
    }

private slots:
    void init()
    {
        dir.emplace();
    }
    void cleanup()
    {
        writelater::waitForAll();
        delete screen.data();
        fake.reset();
        textfiles::setFault({});
        dir.reset();
    }

    // Catches a field out of order, a date in another form, or a reading not held in CP932.
    void lineIsWrittenByteExact_data()
    {
        QTest::addColumn<Mistake>("mistake");
        QTest::addColumn<QByteArray>("line"); // empty: refused
        QTest::newRow("kanji with a wrong reading") << kMistake << kLine;
        QTest::newRow("last page") << Mistake{QDate(2027, 1, 5), 87, {"a", "b"}, {"c", "d"}}
                                   << QByteArray("2027-01-05,87,a,c,b,d");
        QTest::newRow("a comma would split a field") << Mistake{QDate(2027, 1, 5), 3, {"a,", "b"}, {"c", "d"}}
                                                     << QByteArray();
        QTest::newRow("not in CP932") << Mistake{QDate(2027, 1, 5), 3, {QStringLiteral(u"𠮷"), "b"}, {"c", "d"}}
                                      << QByteArray();
        QTest::newRow("no such page") << Mistake{QDate(2027, 1, 5), 88, {"a", "b"}, {"c", "d"}} << QByteArray();
        QTest::newRow("empty field") << Mistake{QDate(2027, 1, 5), 3, {"a", "b"}, {"", "d"}} << QByteArray();
    }
    void lineIsWrittenByteExact()
    {
        QFETCH(Mistake, mistake);
        QFETCH(QByteArray, line);
        QCOMPARE(mistakes::lineOf(mistake).value_or(QByteArray()), line);
        if (!line.isEmpty())
            QCOMPARE(mistakes::parseLine(line), std::optional<Mistake>(mistake));
    }

    // Catches a damaged, cut or foreign line read as a wrong pair.
    void lineNotOursIsNotRead_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("five fields") << QByteArray("2026-12-13,0,a,b,c");
        QTest::newRow("seven fields") << QByteArray("2026-12-13,0,a,b,c,d,e");
        QTest::newRow("no date") << QByteArray("yesterday,0,a,b,c,d");
        QTest::newRow("date in another form") << QByteArray("2026/12/13,0,a,b,c,d");
        QTest::newRow("impossible date") << QByteArray("2026-02-30,0,a,b,c,d");
        QTest::newRow("page past the test") << QByteArray("2026-12-13,88,a,b,c,d");
        QTest::newRow("negative page") << QByteArray("2026-12-13,-1,a,b,c,d");
        QTest::newRow("page with a blank") << QByteArray("2026-12-13, 1,a,b,c,d");
        QTest::newRow("cut in the middle of a CP932 character") << kLine.left(kLine.size() - 1);
        QTest::newRow("empty field") << QByteArray("2026-12-13,0,a,,c,d");
        QTest::newRow("empty line") << QByteArray();
    }
    void lineNotOursIsNotRead()
    {
        QFETCH(QByteArray, line);
        QCOMPARE(mistakes::parseLine(line), std::nullopt);
    }

    // Every byte of the old log stays, whatever it holds; the new line always stands on its own.
    void appendKeepsTheOldLog_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("before"); // nothing: no log yet
        QTest::addColumn<QByteArray>("after");
        using B = std::optional<QByteArray>;
        QTest::newRow("no log yet") << B() << kLine + "\r\n";
        QTest::newRow("empty log") << B(QByteArray()) << kLine + "\r\n";
        QTest::newRow("one line") << B(kLine + "\r\n") << kLine + "\r\n" + kLine + "\r\n";
        QTest::newRow("damaged and foreign lines kept")
            << B("rubbish\r\n\x82\r\n" + kLine + "\n") << "rubbish\r\n\x82\r\n" + kLine + "\n" + kLine + "\r\n";
        QTest::newRow("last line cut short") << B(QByteArray("2026-12-1")) << "2026-12-1\r\n" + kLine + "\r\n";
        QTest::newRow("ends with a lone CR") << B(QByteArray("x\r")) << "x\r" + kLine + "\r\n";
    }
    void appendKeepsTheOldLog()
    {
        QFETCH(std::optional<QByteArray>, before);
        QFETCH(QByteArray, after);
        if (before)
            putFile(kLog, *before);
        QVERIFY(mistakes::append(dir->path(), kName, kMistake));
        QCOMPARE(fileBytes(kLog), after);
        QCOMPARE(filesHere(), QStringList{kLog});
    }

    // A failure at any step, or a log that is there but cannot be read, leaves the log byte for
    // byte and no temporary file; a name from a damaged list opens no file at all.
    void failedAppendLeavesTheLogAsItWas_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("write fails") << QStringLiteral("write");
        QTest::newRow("sync fails") << QStringLiteral("sync");
        QTest::newRow("rename fails") << QStringLiteral("rename");
        QTest::newRow("name leaves the folder") << QStringLiteral("name");
    }
    void failedAppendLeavesTheLogAsItWas()
    {
        QFETCH(QString, how);
        const QByteArray old = "rubbish\r\n" + kLine + "\r\n";
        putFile(kLog, old);
        const std::map<QString, textfiles::Step> steps{{"write", textfiles::Step::Write},
                                                       {"sync", textfiles::Step::Sync},
                                                       {"rename", textfiles::Step::Rename}};
        if (steps.count(how)) {
            const textfiles::Step step = steps.at(how);
            textfiles::setFault([step](textfiles::Step s, const QString &f) { return s == step && f.endsWith(".mis"); });
        }
        QVERIFY(!mistakes::append(dir->path(), how == "name" ? QStringLiteral("../x") : kName, kMistake));
        QCOMPARE(fileBytes(kLog), old);
        QCOMPARE(filesHere(), QStringList{kLog});
        QVERIFY(!QFile::exists(dir->filePath("../x.mis")));
    }
    void logThatCannotBeReadIsNeverWrittenOver()
    {
        QVERIFY(QDir().mkdir(kLog));
        QVERIFY(!mistakes::append(dir->path(), kName, kMistake));
        QVERIFY(QFileInfo(kLog).isDir());
    }

    // The real thing: with the disk full, the log is as before; with room, the line is added.
    void fullDiskLeavesTheLogAsItWas()
    {
        SmallDisk disk(dir->filePath(QStringLiteral("disk")));
        if (!disk.mounted)
            QSKIP("mounting a small file system needs root; the fault tests cover the same steps");
        QVERIFY(QDir::setCurrent(disk.path));
        const auto back = qScopeGuard([&] { QDir::setCurrent(dir->path()); });
        const QByteArray old = QByteArray(3000, 'o') + "\r\n";
        putFile(kLog, old);
        SmallDisk::fill();
        QVERIFY(!mistakes::append(disk.path, kName, kMistake));
        QCOMPARE(fileBytes(kLog), old);
        QCOMPARE(filesHere(), (QStringList{QStringLiteral("filler"), kLog}));
        QFile::remove(QStringLiteral("filler"));
        QVERIFY(mistakes::append(disk.path, kName, kMistake));
        QCOMPARE(fileBytes(kLog), old + kLine + "\r\n");
    }

    // Two processes appending to one log at once: no line of either is lost or torn.
    void twoCopiesAppendWithoutLoss()
    {
        const int each = 120;
        QProcess first, second;
        first.start(helperProgram(MISTAKEWRITER), {dir->path(), kName, "2000-01-01", QString::number(each)});
        second.start(helperProgram(MISTAKEWRITER), {dir->path(), kName, "2100-01-01", QString::number(each)});
        QVERIFY(first.waitForFinished(100000) && second.waitForFinished(100000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        QSet<QDate> dates;
        for (const QByteArray &line : textfiles::byteLines(fileBytes(kLog))) {
            const std::optional<Mistake> m = mistakes::parseLine(line);
            QVERIFY2(m, line.constData());
            dates.insert(m->date);
        }
        QCOMPARE(dates.size(), 2 * each);
        QVERIFY(dates.contains(QDate(2000, 1, 1).addDays(each - 1)) && dates.contains(QDate(2100, 1, 1)));
    }

    // Catches a log left behind by a deleted learner, to be shown under a new child of that name.
    void logGoesWithItsLearner()
    {
        QVERIFY(learners::addLearner(QDir::currentPath(), kName, 10).done);
        QVERIFY(learners::addLearner(QDir::currentPath(), QStringLiteral(u"はなこ"), 10).done);
        QVERIFY(mistakes::append(dir->path(), kName, kMistake));
        QVERIFY(mistakes::append(dir->path(), QStringLiteral(u"はなこ"), kMistake));
        QVERIFY(learners::deleteLearner(QDir::currentPath(), kName, 0).done);
        QVERIFY(!QFile::exists(kLog));
        QVERIFY(QFile::exists(QStringLiteral(u"はなこ.mis")));
        // One an older copy left when it deleted the learner is not the new learner's.
        putFile(kLog, kLine + "\r\n");
        QVERIFY(learners::addLearner(QDir::currentPath(), kName, 8).done);
        QVERIFY(!QFile::exists(kLog));
    }

    // The test writes each wrong pair: page, both cards' kanji and what each was paired with, in
    // the order chosen; a right pair writes nothing.
    void wrongPairInTheTestAppendsItsLine_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("fields"); // after the date
        // Page index 5: 天 てん, 森 もり, 早 はや－い, 立 た－つ, 金 きん, 糸 いと.
        QTest::newRow("kanji, then another's reading") << 1 << 8 << QStringLiteral(u"5,天,もり,森,天");
        QTest::newRow("two readings") << 9 << 7 << QStringLiteral(u"5,早,てん,天,はや－い");
        QTest::newRow("two kanji") << 6 << 4 << QStringLiteral(u"5,糸,立,立,糸");
    }
    void wrongPairInTheTestAppendsItsLine()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, fields);
        openTestOn(" 5  10 \r\n");
        pressCard(5);
        pressCard(11); // right: nothing to log
        pressCard(first);
        pressCard(second);
        writelater::waitForAll();
        const QString line = QDate::currentDate().toString(Qt::ISODate) + QLatin1Char(',') + fields;
        QCOMPARE(fileBytes(kLog), textfiles::toCp932(line).value() + "\r\n");
        QVERIFY(fake->boxes.shown.isEmpty());
    }

    // A log that cannot be written costs the child nothing: the old log stays, the game goes on.
    void failedLogWriteLeavesTheTestPlaying_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("write fails") << QStringLiteral("write");
        QTest::newRow("rename fails") << QStringLiteral("rename");
        QTest::newRow("full disk") << QStringLiteral("disk");
    }
    void failedLogWriteLeavesTheTestPlaying()
    {
        QFETCH(QString, how);
        std::unique_ptr<SmallDisk> disk;
        const QByteArray old = kLine + "\r\n";
        if (how == QLatin1String("disk")) {
            disk = std::make_unique<SmallDisk>(dir->filePath(QStringLiteral("disk")));
            if (!disk->mounted)
                QSKIP("mounting a small file system needs root; the other rows cover the same steps");
            QVERIFY(QDir::setCurrent(disk->path));
        } else {
            const textfiles::Step step = how == QLatin1String("write") ? textfiles::Step::Write : textfiles::Step::Rename;
            textfiles::setFault([step](textfiles::Step s, const QString &f) { return s == step && f.endsWith(".mis"); });
        }
        const auto back = qScopeGuard([&] {
            writelater::waitForAll();
            delete screen.data();
            QDir::setCurrent(dir->path());
        });
        putFile(kLog, old);
        openTestOn(" 5  10 \r\n");
        if (disk)
            SmallDisk::fill();
        pressCard(1);
        pressCard(8);
        writelater::waitForAll();
        QCOMPARE(fileBytes(kLog), old);
        verifyStillPlaying();
        QVERIFY(!filesHere().join(' ').contains(QLatin1String("kotonoha-tmp")));
    }
};

QTEST_MAIN(MistakeLogTest)
#include "tst_mistakelog.moc"
