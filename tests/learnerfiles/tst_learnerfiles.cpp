// The learner list file and the learner record against their exact bytes, and the whole-file
// writes that must never leave a child's files half written.
#include "Files.h"
#include "learnerfiles/Cp932Table.h"
#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerList.h"
#include "learnerfiles/LearnerRecord.h"
#include "learnerfiles/ListChanges.h"
#include "learnerfiles/SystemCalls.h"
#include "learnerfiles/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>


Q_DECLARE_METATYPE(textfiles::Step)

namespace {

const QByteArray kTarouCp932("\x82\xbd\x82\xeb\x82\xa4"); // たろう
const QByteArray kHanakoCp932("\x82\xcd\x82\xc8\x82\xb1"); // はなこ

// Every file of the current folder with its bytes, but for the ones named in `except`.
QMap<QString, QByteArray> folderFiles(const QStringList &except = {})
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir().entryList(QDir::Files | QDir::Hidden)) {
        if (!except.contains(name))
            files.insert(name, fileBytes(name));
    }
    return files;
}

// The list file of these names, written as the program writes it.
bool writeList(const QStringList &names)
{
    QList<learners::ListEntry> entries;
    for (const QString &name : names) {
        const std::optional<learners::ListEntry> entry = learners::entryFor(name);
        if (!entry)
            return false;
        entries.append(*entry);
    }
    return learners::writeEntries(QDir::currentPath(), entries);
}

QStringList numberedNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("learner%1").arg(i));
    return names;
}

// One change of the learner files, as the program makes it; true when it says it was made.
bool change(const QString &what)
{
    if (what == QLatin1String("add"))
        return learners::addLearner(QDir::currentPath(), QStringLiteral("newcomer"), 8).done;
    if (what == QLatin1String("delete"))
        return learners::deleteLearner(QDir::currentPath(), QStringLiteral("learner0"), 0).done;
    return record::save(QDir::currentPath(), QStringLiteral("learner0"), {40, 8});
}

void layDownLearners(int count)
{
    QVERIFY(writeList(numberedNames(count)));
    for (const QString &name : numberedNames(qMin(count, 3)))
        putFile(name + ".dat", " 33  8 \r\n");
}

// The list and every listed learner's record are whole: each a state some finished write left.
void verifyListIsWhole(int *learnerCount = nullptr)
{
    const QByteArray bytes = fileBytes(learners::listFileName());
    const QList<learners::ListEntry> entries = learners::entriesFromBytes(bytes);
    QCOMPARE(learners::bytesFromEntries(entries), bytes);
    for (const learners::ListEntry &entry : entries)
        QCOMPARE(fileBytes(entry.name + ".dat"), QByteArray("0,10\r\n"));
    if (learnerCount)
        *learnerCount = int(entries.size());
}

} // namespace

class LearnerFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir.emplace();
    }
    void cleanup()
    {
        textfiles::setFault({});
        m_dir.reset();
    }

    // Count line with a blank on each side of the digits, CP932 names, CR LF after every line.
    void listFileIsWrittenByteExact_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("bytes");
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
        QVERIFY(writeList(names));
        QCOMPARE(fileBytes(QStringLiteral("so7siyou.dat")), bytes);
        QCOMPARE(learners::readList(QDir::currentPath()), std::optional<QStringList>(names));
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
        QTest::newRow("comma ends a bare name") << QByteArray(" 2 \r\na,b\r\nc\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("c")};
        QTest::newRow("leading blanks dropped") << QByteArray(" 1 \r\n   ab\r\n") << QStringList{QStringLiteral("ab")};
        QTest::newRow("count without blanks") << QByteArray("2\r\na\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("lines past the count are not names") << QByteArray(" 1 \r\na\r\nb\r\n") << QStringList{QStringLiteral("a")};
        QTest::newRow("shorter than its count") << QByteArray(" 5 \r\na\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("count not a number") << QByteArray("x\r\na\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("negative count") << QByteArray("-1\r\na\r\n") << QStringList{QStringLiteral("a")};
        QTest::newRow("LF only, no end on the last line") << QByteArray(" 2 \na\nb") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("empty lines name nobody") << QByteArray(" 3 \r\na\r\n\r\nb\r\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("empty file") << QByteArray() << QStringList();
    }
    void listFileIsReadWithTheFieldRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        putFile(QStringLiteral("so7siyou.dat"), bytes);
        QCOMPARE(learners::readList(QDir::currentPath()), std::optional<QStringList>(names));
    }

    void missingListFileReadsAsNothing()
    {
        QCOMPARE(learners::readList(QDir::currentPath()), std::nullopt);
    }

    void recordIsWrittenByteExact_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("created, beginner") << record::createdForm(10) << QByteArray("0,10\r\n");
        QTest::newRow("created, advanced") << record::createdForm(6) << QByteArray("0,6\r\n");
        QTest::newRow("saved, page 5 at 10") << record::savedForm({5, 10}) << QByteArray(" 5  10 \r\n");
        QTest::newRow("saved, last page at 8") << record::savedForm({87, 8}) << QByteArray(" 87  8 \r\n");
        QTest::newRow("saved, negative") << record::savedForm({-1, 6}) << QByteArray("-1  6 \r\n");
    }
    void recordIsWrittenByteExact()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytes, expected);
    }

    void recordFunctionsUseTheNamedFile()
    {
        const QString tarou = QStringLiteral(u"たろう");
        QVERIFY(record::create(QDir::currentPath(), tarou, 8));
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), QByteArray("0,8\r\n"));
        QCOMPARE(record::read(QDir::currentPath(), tarou), (record::Read{0, 8}));
        QVERIFY(record::save(QDir::currentPath(), tarou, {29, 8}));
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), QByteArray(" 29  8 \r\n"));
        QCOMPARE(record::read(QDir::currentPath(), tarou), (record::Read{29, 8}));
        QCOMPARE(record::read(QDir::currentPath(), QStringLiteral(u"はなこ")), record::Read{});
    }

    // Both written forms, the print-zone form and damaged records, whose readable number is kept.
    void recordIsReadWithTheReadingRules_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<record::Read>("record");
        using R = record::Read;
        const std::optional<qint16> none;
        QTest::newRow("created form") << QByteArray("0,10\r\n") << R{0, 10};
        QTest::newRow("saved form") << QByteArray(" 5  10 \r\n") << R{5, 10};
        QTest::newRow("saved form, next print zone") << QByteArray(" 5            10 \r\n") << R{5, 10};
        QTest::newRow("blanks around the comma") << QByteArray(" 3 , 8 \r\n") << R{3, 8};
        QTest::newRow("no line end") << QByteArray("0,6") << R{0, 6};
        QTest::newRow("rest of the file not read") << QByteArray("12,8\r\nrubbish\r\n") << R{12, 8};
        QTest::newRow("second number on the next line") << QByteArray("4\r\n6\r\n") << R{4, 6};
        QTest::newRow("negative") << QByteArray("-1,10\r\n") << R{-1, 10};
        QTest::newRow("empty") << QByteArray() << R{};
        QTest::newRow("one number") << QByteArray("5\r\n") << R{5, none};
        QTest::newRow("second number missing after comma") << QByteArray("0,\r\n") << R{0, none};
        QTest::newRow("words") << QByteArray("abc,def\r\n") << R{};
        QTest::newRow("beyond 16 bits") << QByteArray("40000,10\r\n") << R{none, 10};
        QTest::newRow("full-width digits") << QByteArray("\x82\x4f,10\r\n") << R{none, 10};
    }
    void recordIsReadWithTheReadingRules()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(record::Read, record);
        QCOMPARE(record::parse(bytes), record);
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
        QCOMPARE(textfiles::canEncode(text), holds);
    }

    // Windows has no ICU: its build goes through the system's own code page 932, and must read
    // every file, damaged ones too, as the Linux build does.
    void cp932DecodingMatchesWindowsTable_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("full-width hyphen-minus, not the minus sign") << QByteArray("\x81\x7c") << QStringLiteral(u"－");
        QTest::newRow("wave dash byte is the full-width tilde") << QByteArray("\x81\x60") << QStringLiteral(u"～");
        QTest::newRow("NEC circled digit") << QByteArray("\x87\x40") << QStringLiteral(u"①");
        QTest::newRow("IBM extension") << QByteArray("\xfa\x40") << QStringLiteral(u"ⅰ");
        QTest::newRow("user-defined area") << QByteArray("\xf0\x40") << QString(QChar(0xE000));
        QTest::newRow("half-width katakana") << QByteArray("\xb1\xdf") << QStringLiteral(u"ｱﾟ");
        QTest::newRow("unmapped pair") << QByteArray("a\x85\x40" "b") << QStringLiteral(u"a\uFFFDb");
        QTest::newRow("lead byte before a line end") << QByteArray("\x82\r\n") << QStringLiteral(u"\u001A\r\n");
        QTest::newRow("stray bytes") << QByteArray("\x80\xa0\xfd\xff") << QStringLiteral(u"\u001A\u001A\u001A\u001A");
        QTest::newRow("character cut off at the end") << QByteArray("\x82\xa0\x82") << QStringLiteral(u"あ");
    }
    void cp932DecodingMatchesWindowsTable()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(textfiles::fromCp932(bytes), text);
    }

    // The browser's toolkit has no ICU: its table must answer as the system's converter does, for
    // every character and every two bytes (a damaged file's too), or a file would change between
    // the two programs.
    void tableCodecAgreesWithTheSystemsOne()
    {
        int differ = 0, encodes = 0;
        QStringList examples;
        for (int first = 0; first < 256; ++first) {
            for (int second = 0; second < 256; ++second) {
                QByteArray bytes(2, char(first));
                bytes[1] = char(second);
                if (cp932::decode(bytes) != textfiles::fromCp932(bytes) && ++differ <= 5)
                    examples << QString::fromLatin1(bytes.toHex());
            }
            const QByteArray alone(1, char(first));
            if (cp932::decode(alone) != textfiles::fromCp932(alone) && ++differ <= 5)
                examples << QString::fromLatin1(alone.toHex());
        }
        for (char32_t u = 1; u < 0x10000; ++u) {
            if (u >= 0xD800 && u < 0xE000)
                continue;
            const QString text(1, QChar(char16_t(u)));
            if (cp932::encode(text) != systemcalls::encodeCp932(text) && ++encodes <= 5)
                examples << QStringLiteral("U+%1").arg(quint32(u), 4, 16, QLatin1Char('0'));
        }
        QVERIFY2(differ + encodes == 0, qPrintable(QString::number(differ) + QLatin1Char('+') + QString::number(encodes) + QStringLiteral(" differ: ") + examples.join(u' ')));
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
        if (how == QLatin1String("fault"))
            textfiles::setWriteFault([](const QString &) { return true; });
        else
            names.append(QStringLiteral(u"😀"));

        QVERIFY(!writeList(names));
        QCOMPARE(fileBytes(QStringLiteral("so7siyou.dat")), old);
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("so7siyou.dat")});
    }

    void writeOverADirectoryFailsWithoutHarm()
    {
        QVERIFY(QDir().mkdir(QStringLiteral(u"たろう.dat")));
        QVERIFY(!record::create(QDir::currentPath(), QStringLiteral(u"たろう"), 10));
        QVERIFY(QFileInfo(QStringLiteral(u"たろう.dat")).isDir());
        QVERIFY(!textfiles::remove(QStringLiteral(u"たろう.dat")));
        QVERIFY(textfiles::remove(QStringLiteral(u"いない.dat")));
    }

    // A failure at any step of a write, of the list or of a record, leaves the old file byte for
    // byte (or no file, where there was none) and no temporary file behind.
    void failedStepLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<textfiles::Step>("step");
        QTest::addColumn<bool>("existed");
        for (const QString &file : {QStringLiteral("so7siyou.dat"), QStringLiteral(u"たろう.dat")}) {
            for (const auto &[tag, step] : {std::pair{"write", textfiles::Step::Write},
                                            std::pair{"sync", textfiles::Step::Sync},
                                            std::pair{"rename", textfiles::Step::Rename}}) {
                QTest::addRow("%s %s", qPrintable(file), tag) << file << step << true;
                QTest::addRow("%s %s, new file", qPrintable(file), tag) << file << step << false;
            }
        }
    }
    void failedStepLeavesTheOldFile()
    {
        QFETCH(QString, file);
        QFETCH(textfiles::Step, step);
        QFETCH(bool, existed);
        const QByteArray old = file == learners::listFileName() ? " 1 \r\n" + kTarouCp932 + "\r\n" : " 12  6 \r\n";
        if (existed)
            putFile(file, old);
        textfiles::setFault([file, step](textfiles::Step s, const QString &f) { return s == step && f == file; });

        const bool written = file == learners::listFileName()
                                 ? writeList({QStringLiteral(u"たろう"), QStringLiteral(u"はなこ")})
                                 : record::save(QDir::currentPath(), QStringLiteral(u"たろう"), {40, 6});
        QVERIFY(!written);
        QCOMPARE(fileBytes(file), existed ? old : QByteArray("<missing>"));
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden), existed ? QStringList{file} : QStringList());

        textfiles::setFault({});
        QVERIFY(file == learners::listFileName() ? writeList({}) : record::save(QDir::currentPath(), QStringLiteral(u"たろう"), {40, 6}));
    }

    // A file written as one user is written back with its permissions, not the temporary file's
    // own: another user of a shared folder must still be able to read and write it.
    void rewriteKeepsTheFilesPermissions()
    {
#ifdef _WIN32
        QSKIP("Windows has no permission bits: a new file takes its folder's access rules, as the old one did");
#endif
        putFile(QStringLiteral("ken.dat"), "0,10\r\n");
        const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                          | QFile::WriteGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(QStringLiteral("ken.dat"), shared));
        QVERIFY(record::save(QDir::currentPath(), QStringLiteral("ken"), {3, 10}));
        QCOMPARE(QFile::permissions(QStringLiteral("ken.dat")) & ~(QFile::ReadUser | QFile::WriteUser), shared);
    }

    // Only our own temporary files are cleared at start; a record without a list line may be
    // another copy's learner on its way in, and is left alone.
    void strayTemporariesAndNothingElseAreRemoved()
    {
        const QStringList stray{QStringLiteral("so7siyou.dat.Ab12Cd.kotonoha-tmp"),
                                QStringLiteral(u"たろう.dat.000000.kotonoha-tmp")};
        const QStringList kept{QStringLiteral("so7siyou.dat"), QStringLiteral("unlisted.dat"),
                               QStringLiteral("notes.dat.backup"), QStringLiteral("x.kotonoha-tmp"),
                               QStringLiteral("a.dat.Ab12C.kotonoha-tmp"), QStringLiteral("a.dat.Ab12Cd.kotonoha-tmp.txt")};
        for (const QString &name : stray + kept)
            putFile(name, "0,10\r\n");
        QVERIFY(QDir().mkpath(QStringLiteral("sub")));
        putFile(QStringLiteral("sub/b.dat.Ab12Cd.kotonoha-tmp"), "x");
        QVERIFY(QDir().mkdir(QStringLiteral("d.dat.Ab12Cd.kotonoha-tmp")));

        learners::removeStrayTemporaries(QDir::currentPath());
        QStringList left = kept;
        left.append(QStringLiteral("d.dat.Ab12Cd.kotonoha-tmp"));
        left.append(QStringLiteral("sub"));
        left.sort();
        QStringList found = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        found.sort();
        QCOMPARE(found, left);
        QVERIFY(QFile::exists(QStringLiteral("sub/b.dat.Ab12Cd.kotonoha-tmp")));
    }

    // A copy that crashed while holding the folder lock, or while creating it, must not block
    // every later change until the lock is as old as one from another PC would have to be.
    void lockLeftByADeadCopyIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<int>("ageMs");
        QTest::addColumn<bool>("emptyRemovalLock");
        const QByteArray deadCopy = "999999\nkotonohamaru\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        QTest::newRow("naming a process that has ended") << deadCopy << 0 << false;
        QTest::newRow("empty, killed before writing its name") << QByteArray() << 2 * FolderLock::kEmptyStaleMs << false;
        // A copy killed while it was taking over a dead copy's lock leaves the toolkit's removal
        // lock empty, which on its own would hold every change off for half a minute.
        QTest::newRow("dead copy's lock, removal lock left empty")
            << deadCopy << 2 * FolderLock::kEmptyStaleMs << true;
    }
    void lockLeftByADeadCopyIsTakenOver()
    {
        QFETCH(QByteArray, lock);
        QFETCH(int, ageMs);
        QFETCH(bool, emptyRemovalLock);
        const auto leave = [ageMs](const QString &name, const QByteArray &bytes) {
            putFile(name, bytes);
            QFile file(name);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addMSecs(-ageMs), QFileDevice::FileModificationTime));
        };
        leave(FolderLock::lockFileName(), lock);
        if (emptyRemovalLock)
            leave(FolderLock::lockFileName() + QStringLiteral(".rmlock"), QByteArray());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(learners::addLearner(QDir::currentPath(), QStringLiteral("ken"), 10).done);
        QVERIFY(timer.elapsed() < FolderLock::kEmptyStaleMs);
        QVERIFY(!QFile::exists(FolderLock::lockFileName()));
    }

    // The real thing where the machine lets a test mount a small file system: with the disk
    // full at every point of a change, the files end as before it or as after it, never between.
    void fullDiskLeavesFilesBeforeOrAfter_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("learners");
        for (const char *what : {"add", "delete", "hozon"}) {
            QTest::addRow("%s, one learner", what) << QString::fromLatin1(what) << 1;
            QTest::addRow("%s, a list longer than 4096 bytes", what) << QString::fromLatin1(what) << 600;
        }
    }
    void fullDiskLeavesFilesBeforeOrAfter()
    {
        QFETCH(QString, what);
        QFETCH(int, learners);
        if (!canMountSmallDisks())
            QSKIP("mounting a small file system needs root; the fault tests cover the same steps");
        // What the change gives where there is room.
        layDownLearners(learners);
        const QMap<QString, QByteArray> before = folderFiles();
        QVERIFY(change(what));
        const QMap<QString, QByteArray> after = folderFiles();

        const QString disk = m_dir->filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(disk));
        QProcess mount;
        mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", disk});
        if (!mount.waitForFinished() || mount.exitCode() != 0)
            QSKIP("this machine refuses to mount a small file system; the fault tests cover the same steps");
        const auto unmount = qScopeGuard([&] {
            QDir::setCurrent(m_dir->path());
            QProcess::execute(QStringLiteral("umount"), {disk});
        });
        QVERIFY(QDir::setCurrent(disk));
        int finished = 0;
        // Room for 0, 1, 2 ... pages: the lock file, then each temporary file takes one or more.
        for (int pages = 0; pages <= 4; ++pages) {
            for (const QString &name : QDir().entryList(QDir::Files | QDir::Hidden))
                QFile::remove(name);
            layDownLearners(learners);
            QCOMPARE(folderFiles(), before);
            {
                QFile filler(QStringLiteral("filler"));
                QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
                putFile(QStringLiteral("room"), QByteArray(pages * 4096, 'r'));
                while (filler.write(QByteArray(4096, 'x')) > 0) {}
                while (filler.write("x", 1) > 0) {}
            }
            QFile::remove(QStringLiteral("room"));
            const bool done = change(what);
            const QMap<QString, QByteArray> now = folderFiles({QStringLiteral("filler")});
            QVERIFY2(now == (done ? after : before), qPrintable(QStringLiteral("room for %1 pages, %2").arg(pages).arg(done)));
            finished += done;
        }
        // The disk was full enough to fail the change at first and had room for it in the end.
        QVERIFY(finished > 0 && finished < 5);
    }

    // Two processes adding different learners to one folder many times: every one of them is
    // listed at the end, each with its record.
    void twoWritersLoseNoLearner()
    {
        const int each = 150;
        QVERIFY(writeList({}));
        QProcess first, second;
        first.start(helperProgram(LISTWRITER), {m_dir->path(), QStringLiteral("a"), QString::number(each)});
        second.start(helperProgram(LISTWRITER), {m_dir->path(), QStringLiteral("b"), QString::number(each)});
        QVERIFY(first.waitForFinished(100000) && second.waitForFinished(100000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);

        const QStringList names = learners::readList(QDir::currentPath()).value_or(QStringList());
        QStringList lost;
        for (int i = 0; i < each; ++i) {
            for (const QString &prefix : {QStringLiteral("a"), QStringLiteral("b")}) {
                if (!names.contains(prefix + QString::number(i)))
                    lost.append(prefix + QString::number(i));
            }
        }
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(QLatin1Char(' '))));
        QCOMPARE(names.size(), 2 * each);
        verifyListIsWhole();
    }

    // A writer killed at any moment leaves no torn file: the list and every listed record are
    // each as some finished write left them, and the next start clears away its temporary files.
    void killedWriterTearsNoFile()
    {
        QVERIFY(writeList({}));
        int learnersBefore = 0;
        for (int trial = 0; trial < 15; ++trial) {
            QProcess writer;
            writer.start(helperProgram(LISTWRITER), {m_dir->path(), QStringLiteral("k%1-").arg(trial), "1000"});
            QVERIFY(writer.waitForStarted());
            QThread::msleep(QRandomGenerator::global()->bounded(30, 150));
            writer.kill();
            QVERIFY(writer.waitForFinished());
            int learnersNow = 0;
            verifyListIsWhole(&learnersNow);
            QVERIFY(learnersNow >= learnersBefore);
            learnersBefore = learnersNow;
        }
        // A start does not wait on the lock; one killed while it was still empty takes a moment
        // to count as left behind, and a later start clears up then.
        const auto strays = [] {
            learners::removeStrayTemporaries(QDir::currentPath());
            const QStringList files = QDir().entryList(QDir::Files | QDir::Hidden);
            return std::count_if(files.begin(), files.end(), textfiles::isStrayTemporary);
        };
        QTRY_COMPARE_WITH_TIMEOUT(strays(), 0, 2 * FolderLock::kEmptyStaleMs);
        // Whatever the last writer held is taken over.
        QVERIFY(learners::addLearner(QDir::currentPath(), QStringLiteral("after"), 10).done);
    }

private:
    std::optional<ScratchFolder> m_dir;
};

QTEST_GUILESS_MAIN(LearnerFilesTest)
#include "tst_learnerfiles.moc"
