// A class's files as one zip: out of a folder byte for byte and nothing else, into another as the
// same class, and whatever a zip from outside holds never written where it should not be.
#include "classzip/ClassZip.h"

#include "learnerfiles/LearnerList.h"
#include "learnerfiles/TextFiles.h"
#include "records/ClassRecords.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <zlib.h>

using classzip::Refusal;
using classzip::Refused;

// Registers Refusal with Qt's metatype system, so it can be a column type in the data-driven tests
// through QTest::addColumn<Refusal> and QFETCH.
Q_DECLARE_METATYPE(Refusal)

namespace {

// Learner names in kana serve as both list entries and file stems, so each name goes through the
// CP932 and UTF-8 handling on its way into and out of a zip.
const QString kTaro = QStringLiteral(u"たろう");
const QString kHanako = QStringLiteral(u"はなこ");
const QString kJiro = QStringLiteral(u"ジロー");
// The class list's file name; the refusal tests expect the list's stem used for a learner's file
// ("so7siyou.mis") and the list naming itself ("SO7SIYOU") to be refused.
const QString kList = QStringLiteral("so7siyou.dat");
// put() stamps every file with this modification time, and the round-trip test expects it back on
// each learner file after a load.
const QDateTime kSaved(QDate(2024, 5, 6), QTime(7, 8, 10));

// Takes value() directly, so it is only for text the tests know CP932 can encode.
QByteArray cp932(const QString &text)
{
    return textfiles::toCp932(text).value();
}

// Builds list bytes through the same learners functions the program uses, so expected lists are in
// the program's own format and not a hand-written copy of it.
QByteArray listOf(const QStringList &names)
{
    QList<learners::ListEntry> entries;
    for (const QString &name : names)
        entries.append(learners::entryFor(name).value());
    return learners::bytesFromEntries(entries);
}

// Each QVERIFY here returns from put() alone; the failure is still recorded for the running test.
void put(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(QDir(folder).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    // Flushing before setting the time keeps a later buffered write from moving the modification
    // time past kSaved.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(kSaved, QFileDevice::FileModificationTime));
}

// A file that cannot be opened reads as "<missing>", so a comparison shows its absence as a
// difference. everything() passes absolute paths, which QDir::filePath returns unchanged.
QByteArray bytesAt(const QString &folder, const QString &name)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Lists plain files only, hidden and system ones included, sorted by name, so a stray dotfile or
// temporary file shows in a comparison and folders do not.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Everything under `root`, files with their bytes, so that a write anywhere in it shows.
QMap<QString, QByteArray> everything(const QString &root)
{
    QMap<QString, QByteArray> all;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to root, so two snapshots of the same tree compare equal; a folder is
        // recorded as "<folder>", so a folder made or removed also changes the map.
        all.insert(QDir(root).relativeFilePath(path), it.fileInfo().isDir() ? QByteArray("<folder>") : bytesAt(root, path));
    }
    return all;
}

// Turns each refusal into "entry #number listedName" so that QCOMPARE prints readable differences.
// For example, an entry "x.dat" whose reason has the value 3 and no listed name gives "x.dat #3 ".
QStringList described(const QList<Refused> &refused)
{
    QStringList out;
    for (const Refused &r : refused)
        out.append(QStringLiteral("%1 #%2 %3").arg(r.entry).arg(int(r.why)).arg(r.listedName));
    return out;
}

// A zip as other zippers write them, down to what a hostile one would: any name bytes, flags,
// declared sizes and CRCs.
struct Piece {
    QByteArray name;
    QByteArray data;
    // Sets general-purpose bit 11 (0x0800), which tells a reader the name bytes are UTF-8;
    // cleared, the name is left to the reader to decode.
    bool utf8Flag = true;
    // True stores the data raw-deflated as method 8; false stores it as is, as method 0.
    bool deflate = true;
    // When set, it replaces the uncompressed size written in both headers. The compressed size
    // stays the true one, so a reader can still find what follows.
    std::optional<quint32> declaredSize;
    // When set, it replaces the CRC-32 of the uncompressed data in both headers.
    std::optional<quint32> crc;
    // The other general-purpose bits; bit 0 marks an entry as encrypted, although no encryption is
    // applied.
    quint16 flags = 0;
    // Written into the high 16 bits of the central entry's external attributes; 0100644 is a
    // regular file and 0120777 a symbolic link.
    quint32 unixMode = 0100644;
};

// The name is encoded as UTF-8, and every other field keeps its default: flagged UTF-8, deflated,
// true size and true CRC.
Piece piece(const QString &name, const QByteArray &data)
{
    return Piece{name.toUtf8(), data};
}

// Little-endian, low byte first, and bits above 16 are dropped: 0x0800 becomes the bytes 00 08.
void add16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
}

// Two little-endian halves, low half first: 0x04034b50 becomes 50 4B 03 04, the "PK\3\4" local
// header signature.
void add32(QByteArray &out, quint32 v)
{
    add16(out, v & 0xffff);
    add16(out, v >> 16);
}

// Negative window bits make zlib write raw deflate, with no zlib header or trailer, as zip method
// 8 expects.
QByteArray rawDeflate(const QByteArray &bytes)
{
    z_stream s{};
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the buffer so that one Z_FINISH call can finish the stream; the buffer is
    // then cut to total_out.
    QByteArray out(qsizetype(deflateBound(&s, uLong(bytes.size()))), '\0');
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    s.avail_in = uInt(bytes.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    deflate(&s, Z_FINISH);
    out.resize(qsizetype(s.total_out));
    deflateEnd(&s);
    return out;
}

// Writes each piece as a local header, its name and its data, collects the matching central
// directory entries, and appends the directory and an end-of-central-directory record. There are
// no data descriptors, extra fields or zip64 records.
QByteArray zipOf(const QList<Piece> &pieces)
{
    QByteArray zip;
    QByteArray directory;
    for (const Piece &p : pieces) {
        const QByteArray data = p.deflate ? rawDeflate(p.data) : p.data;
        // The fields shared by the local and the central header are built once, so a false size,
        // CRC or flag appears the same in both.
        QByteArray common;
        add16(common, p.flags | (p.utf8Flag ? 0x0800 : 0));
        add16(common, p.deflate ? 8 : 0);
        add32(common, 0x00210000); // 1980-01-01
        // The CRC is taken over the uncompressed bytes unless crc overrides it.
        add32(common, p.crc.value_or(quint32(crc32(0, reinterpret_cast<const Bytef *>(p.data.data()), uInt(p.data.size())))));
        // The real length of the bytes written, deflated or stored.
        add32(common, quint32(data.size()));
        add32(common, p.declaredSize.value_or(quint32(p.data.size())));
        // Name length, then an extra field length of 0.
        add16(common, quint32(p.name.size()));
        add16(common, 0);
        // The local header's offset is taken before it is written, because the central entry must
        // point to it.
        const quint32 offset = quint32(zip.size());
        add32(zip, 0x04034b50);
        // Version needed to extract: 2.0, enough for deflate.
        add16(zip, 20);
        zip += common + p.name + data;
        add32(directory, 0x02014b50);
        // "Made by" with host 3 (Unix) in the high byte, so readers take the external attributes'
        // high half as a Unix mode and can see a link.
        add16(directory, (3 << 8) | 20);
        add16(directory, 20);
        directory += common;
        // Comment length, disk number start and internal attributes, all zero.
        add16(directory, 0);
        add16(directory, 0);
        add16(directory, 0);
        add32(directory, p.unixMode << 16);
        add32(directory, offset);
        directory += p.name;
    }
    // The central directory starts where the last entry's data ends; the end record gives this
    // offset.
    const quint32 at = quint32(zip.size());
    zip += directory;
    add32(zip, 0x06054b50);
    // Both 16-bit disk numbers are written as one zero word.
    add32(zip, 0);
    // The entry count for this disk and the total count, which are the same for a single disk.
    add16(zip, quint32(pieces.size()));
    add16(zip, quint32(pieces.size()));
    add32(zip, quint32(directory.size()));
    add32(zip, at);
    // No zip comment, so the end record is exactly 22 bytes.
    add16(zip, 0);
    return zip;
}

// たろう with every file a learner can have, はなこ with her record alone, ジロー listed without
// any; beside them what the folder of a class may also hold and is none of the class's.
void makeClass(const QString &folder)
{
    put(folder, kList, listOf({kTaro, kHanako, kJiro}));
    put(folder, kTaro + ".dat", " 12  8 \r\n");
    put(folder, kTaro + ".mis", cp932(QStringLiteral(u"2026-12-13,5,山,かわ,川,山\r\n")));
    put(folder, kTaro + ".nig", "2026-12-13,12,3,ok\r\n");
    put(folder, kTaro + ".jkn", "2\r\n");
    put(folder, kHanako + ".dat", "0,10\r\n");
    // ghost.dat names nobody on the list, and it stays out of kClassFiles together with the memo
    // and the temporary file, so a download that carries any of them fails the round trip.
    put(folder, "ghost.dat", "0,10\r\n");
    put(folder, QStringLiteral(u"メモ.txt"), "memo");
    put(folder, kTaro + ".dat.AbC123.kotonoha-tmp", " 11  8 \r\n");
}

// The six files a download must carry and a load must write: the list and the files of the listed
// learners. ジロー has none.
const QStringList kClassFiles{kList, kTaro + ".dat", kTaro + ".jkn", kTaro + ".mis", kTaro + ".nig", kHanako + ".dat"};

} // namespace

class ClassZipTest : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> root;
    QString classFolder;
    QString into;

private slots:
    // Makes "class" and "into" under one root; the tests snapshot the whole root, so a write next
    // to the target folder is caught too.
    void init()
    {
        root.emplace();
        QVERIFY(root->isValid());
        classFolder = root->filePath("class");
        into = root->filePath("into");
        QVERIFY(QDir().mkpath(classFolder));
        QVERIFY(QDir().mkpath(into));
    }
    void cleanup()
    {
        // Passes an empty hook, so a fault injected by one test does not carry over into the next.
        textfiles::setFault({});
        root.reset();
    }

    // Catches a file left out of the zip, a stray file or the lock let into it, and a file that
    // comes back other than it went, its saved time included.
    void downloadLoadsBackByteForByte()
    {
        makeClass(classFolder);
        const classzip::Download down = classzip::download(classFolder);
        QCOMPARE(down.problem, classzip::Problem::None);
        // Three learners, ジロー among them, although he has no files.
        QCOMPARE(down.learners, 3);
        QVERIFY(down.fileName.endsWith(".zip"));

        const classzip::Loaded loaded = classzip::load(into, down.zip, down.fileName);
        QCOMPARE(loaded.problem, classzip::Problem::None);
        QCOMPARE(described(loaded.refused), QStringList());
        // New learners are reported in list order.
        QCOMPARE(loaded.added, QStringList({kTaro, kHanako, kJiro}));
        QCOMPARE(loaded.learners, 3);
        // One write for each class file; ghost.dat, the memo and the temporary file must not come
        // back.
        QCOMPARE(loaded.filesWritten, kClassFiles.size());
        QStringList expected = kClassFiles;
        expected.sort();
        // filesIn sorts by name, so the expected list is sorted the same way.
        QCOMPARE(filesIn(into), expected);
        for (const QString &name : kClassFiles) {
            QCOMPARE(bytesAt(into, name), bytesAt(classFolder, name));
            // The list is the load's own change; a learner's files keep when they were saved.
            if (name != kList)
                QCOMPARE(QFileInfo(QDir(into).filePath(name)).lastModified(), kSaved);
        }
    }

    // Catches a zip that only this program can open: the teacher unzips it with whatever the PC
    // has, and the desktop program must find the class in it.
    void downloadUnzipsAsClassFolder()
    {
        const QString python = QStandardPaths::findExecutable("python3");
        // Skips instead of failing when no outside unzipper is available.
        if (python.isEmpty())
            QSKIP("no python3 to unzip with");
        makeClass(classFolder);
        const classzip::Download down = classzip::download(classFolder);
        const QString zipPath = root->filePath(down.fileName);
        QFile zip(zipPath);
        QVERIFY(zip.open(QIODevice::WriteOnly));
        zip.write(down.zip);
        zip.close();
        const QString unzipped = root->filePath("unzipped");
        QProcess unzip;
        // zipfile's testzip reads each entry and checks its CRC, returning None only when all
        // pass; a failed assert makes the exit code nonzero. extractall writes names as stored, so
        // the kana names must decode.
        unzip.start(python, {"-c", "import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                   "assert z.testzip() is None; z.extractall(sys.argv[2])",
                             zipPath, unzipped});
        // waitForFinished with no argument waits up to 30 seconds.
        QVERIFY(unzip.waitForFinished());
        QCOMPARE(unzip.exitCode(), 0);

        for (const QString &name : kClassFiles)
            QCOMPARE(bytesAt(unzipped, name), bytesAt(classFolder, name));
        const records::ClassRecord read = records::readFolder(unzipped);
        QCOMPARE(read.problem, QString());
        QCOMPARE(read.learners.size(), 3);
        QCOMPARE(read.learners.at(0).name, kTaro);
        // 12 comes from the record " 12  8 " and the time factor 2 from たろう.jkn.
        QCOMPARE(read.learners.at(0).pagesPassed, 12);
        QCOMPARE(read.learners.at(0).timeFactor, 2);
        // はなこ has only her record and ジロー has no files at all, which covers two different states.
        QCOMPARE(read.learners.at(1).state, records::RecordState::Readable);
        QCOMPARE(read.learners.at(2).state, records::RecordState::Missing);
    }

    // Catches an entry from outside written where it must not be, or at all: each of these is
    // refused and the folder, and everything around it, is left exactly as it was.
    void refusedWithNothingWritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Refusal>("why");

        const QByteArray record = "0,10\r\n";
        const QString zip = QStringLiteral("class.zip");
        // Wraps a single piece into a whole zip for the rows below.
        const auto one = [](const Piece &p) { return zipOf({p}); };
        // When the refusal concerns the whole file, its entry is the file name given to load.
        QTest::newRow("not a zip") << QByteArray("hello") << zip << zip << Refusal::NotZip;
        QTest::newRow("empty zip") << zipOf({}) << zip << zip << Refusal::Empty;
        // The end record is 22 bytes, so cutting 30 removes it and the last 8 bytes of the central
        // directory.
        QTest::newRow("cut download") << one(piece(kTaro + ".dat", record)).chopped(30) << zip << zip
                                      << Refusal::DamagedZip;
        QTest::newRow("up out of the folder") << one(piece("../" + kHanako + ".dat", record)) << zip
                                              << "../" + kHanako + ".dat" << Refusal::InFolder;
        QTest::newRow("absolute path") << one(piece("/tmp/x.dat", record)) << zip << "/tmp/x.dat" << Refusal::InFolder;
        QTest::newRow("Windows path") << one(piece("..\\x.dat", record)) << zip << "..\\x.dat" << Refusal::InFolder;
        QTest::newRow("drive") << one(piece("C:x.dat", record)) << zip << "C:x.dat" << Refusal::InFolder;
        QTest::newRow("a folder in the zip") << one(piece("class/" + kList, listOf({kTaro}))) << zip
                                             << "class/" + kList << Refusal::InFolder;
        QTest::newRow("not the program's") << one(piece(QStringLiteral(u"メモ.txt"), "memo")) << zip
                                           << QStringLiteral(u"メモ.txt") << Refusal::NotClassFile;
        QTest::newRow("the lock") << one(piece("so7siyou.lock", "x")) << zip << "so7siyou.lock" << Refusal::NotClassFile;
        QTest::newRow("a temporary file") << one(piece(kHanako + ".dat.AbC123.kotonoha-tmp", record)) << zip
                                          << kHanako + ".dat.AbC123.kotonoha-tmp" << Refusal::NotClassFile;
        // With a link mode, the data is the link's target path, so extracting it would make a link
        // and not a file.
        Piece link = piece(kHanako + ".mis", "/etc/passwd");
        link.unixMode = 0120777;
        QTest::newRow("a link") << one(link) << zip << kHanako + ".mis" << Refusal::NotClassFile;
        QTest::newRow("the list's own name") << one(piece("so7siyou.mis", "")) << zip << "so7siyou.mis"
                                             << Refusal::UnusableName;
        // CON is a reserved device name on Windows whatever extension follows it.
        QTest::newRow("a device") << one(piece("CON.dat", record)) << zip << "CON.dat" << Refusal::UnusableName;
        QTest::newRow("log of nobody listed") << one(piece(kJiro + ".mis", "")) << zip << kJiro + ".mis"
                                              << Refusal::NotListed;
        QTest::newRow("record that is none") << one(piece("data.dat", "hello")) << zip << "data.dat"
                                             << Refusal::DamagedRecord;
        // One byte over the per-file limit, with the size declared truthfully.
        Piece large = piece(kHanako + ".mis", QByteArray(classzip::kMaxFileBytes + 1, '\n'));
        QTest::newRow("oversized entry") << one(large) << zip << kHanako + ".mis" << Refusal::TooLarge;
        // 100000 newlines deflate to a few bytes, while the declared size is 10, so inflating runs
        // past the declared size.
        Piece lying = piece(kHanako + ".mis", QByteArray(100000, '\n'));
        lying.declaredSize = 10;
        QTest::newRow("inflates past its size") << one(lying) << zip << kHanako + ".mis" << Refusal::Damaged;
        Piece wrongCrc = piece(kHanako + ".dat", record);
        wrongCrc.crc = 1;
        QTest::newRow("wrong CRC") << one(wrongCrc) << zip << kHanako + ".dat" << Refusal::Damaged;
        Piece locked = piece(kHanako + ".dat", record);
        // Bit 0 claims encryption although the data is plain, so the flag alone must cause the
        // refusal.
        locked.flags = 1;
        QTest::newRow("password") << one(locked) << zip << kHanako + ".dat" << Refusal::Encrypted;
        // Nine 1-byte stored entries, はなこ.mis and はなこ1.mis to はなこ8.mis, each declaring the
        // per-file limit. None is over the limit alone, but the declared total is nine times it,
        // and the zip is refused as a whole.
        QList<Piece> bomb;
        for (int i = 0; i < 9; ++i) {
            Piece p = piece(kHanako + (i ? QString::number(i) : QString()) + ".mis", "x");
            p.deflate = false;
            p.declaredSize = quint32(classzip::kMaxFileBytes);
            bomb.append(p);
        }
        QTest::newRow("too large in all") << zipOf(bomb) << zip << zip << Refusal::TooLarge;
        // kMaxEntries + 1 identical entries; the count refuses the whole zip before any entry is
        // refused on its own as not a class file.
        QList<Piece> many(classzip::kMaxEntries + 1, piece("x.txt", ""));
        QTest::newRow("too many entries") << zipOf(many) << zip << zip << Refusal::TooMany;
        // A file that is not a zip is judged by its name alone, which becomes the entry.
        QTest::newRow("single file not the program's") << QByteArray("x") << "photo.jpg" << "photo.jpg"
                                                       << Refusal::NotClassFile;
    }
    void refusedWithNothingWritten()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fileName);
        QFETCH(QString, entry);
        QFETCH(Refusal, why);
        // はなこ is listed, so her names pass the list check, while ジロー's log is refused as not
        // listed.
        put(classFolder, kList, listOf({kHanako}));
        put(classFolder, kHanako + ".dat", " 3  10 \r\n");
        // The snapshot covers the whole root, the "into" folder and the parent of "class"
        // included.
        const QMap<QString, QByteArray> before = everything(root->path());

        const classzip::Loaded loaded = classzip::load(classFolder, bytes, fileName);
        // Exactly one refusal, with no listed name.
        QCOMPARE(described(loaded.refused), described({Refused{entry, why, {}}}));
        QCOMPARE(loaded.filesWritten, 0);
        QCOMPARE(everything(root->path()), before);
    }

    // Catches a list that names what cannot be a file (by hand, or bytes that are not CP932)
    // merged into the class: the whole zip is refused, its good records too.
    void damagedListRefusesTheZip_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("listedName");
        // The count line says 2; the second name is a relative path.
        QTest::newRow("a path") << QByteArray(" 2 \r\n") + cp932(kTaro) + "\r\n../x\r\n" << "../x";
        // The list's own stem in capitals.
        QTest::newRow("the list itself") << QByteArray(" 1 \r\nSO7SIYOU\r\n") << "SO7SIYOU";
        // The expected listed name is whatever fromCp932 makes of those bytes, so the refusal
        // names the line as the program renders it.
        QTest::newRow("not CP932") << QByteArray(" 1 \r\n\x82\xa0\x85\x40\r\n")
                                   << textfiles::fromCp932("\x82\xa0\x85\x40");
    }
    void damagedListRefusesTheZip()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, listedName);
        const QMap<QString, QByteArray> before = everything(root->path());
        // The zip's good record comes before the list, and it still must not be written.
        const QByteArray zip = zipOf({piece(kTaro + ".dat", "0,10\r\n"), piece(kList, list)});
        const classzip::Loaded loaded = classzip::load(classFolder, zip, "class.zip");
        QCOMPARE(described(loaded.refused), described({Refused{kList, Refusal::DamagedList, listedName}}));
        QCOMPARE(everything(root->path()), before);
    }

    // Catches a good file held back by a bad one beside it, and the bad ones' order lost.
    void mixedZipLoadsWhatItCan()
    {
        // The folder already lists はなこ but holds no file of hers, which is why two files are
        // expected afterwards.
        put(classFolder, kList, listOf({kHanako}));
        const QByteArray zip = zipOf({
            piece(kList, listOf({kTaro})),
            piece(QStringLiteral(u"メモ.txt"), "memo"),
            piece(kTaro + ".dat", " 7  6 \r\n"),
            piece("../" + kTaro + ".mis", "x"),
            piece(kTaro + ".DAT", "0,10\r\n"),
        });
        const classzip::Loaded loaded = classzip::load(classFolder, zip, "class.zip");
        QCOMPARE(loaded.problem, classzip::Problem::None);
        QCOMPARE(described(loaded.refused), described({
                                                Refused{QStringLiteral(u"メモ.txt"), Refusal::NotClassFile, {}},
                                                Refused{"../" + kTaro + ".mis", Refusal::InFolder, {}},
                                                Refused{kTaro + ".DAT", Refusal::SameFile, {}},
                                            }));
        // Only たろう is new; the list's existing line stays.
        QCOMPARE(loaded.added, QStringList{kTaro});
        // The merged list and たろう.dat; the refused entries write nothing.
        QCOMPARE(loaded.filesWritten, 2);
        // はなこ's line stays first and たろう is appended after it.
        QCOMPARE(bytesAt(classFolder, kList), listOf({kHanako, kTaro}));
        QCOMPARE(bytesAt(classFolder, kTaro + ".dat"), QByteArray(" 7  6 \r\n"));
        QCOMPARE(filesIn(classFolder).size(), 2);
        // The root holds only folders, so "../たろう.mis" landed nowhere.
        QCOMPARE(filesIn(root->path()), QStringList());
    }

    // Catches a merge that loses a present learner or line, lists a learner twice (in another
    // case, as Windows would find one file for both), leaves a new learner the files of an earlier
    // one of that name, or touches a file the zip did not bring.
    void loadedListMergesIntoPresent()
    {
        // An older copy's line in quotes: the same name, its bytes kept.
        put(classFolder, kList, " 2 \r\n\"" + cp932(kHanako) + "\"\r\nTaro\r\n");
        put(classFolder, kHanako + ".dat", "0,10\r\n");
        put(classFolder, kHanako + ".mis", "kept");
        put(classFolder, "Taro.dat", "0,10\r\n");
        // ジロー is not on the list, so this log belongs to an earlier learner of that name; the
        // expected files below leave it out once the new ジロー is loaded.
        put(classFolder, kJiro + ".mis", "an earlier learner's");
        // "taro" differs from the present "Taro" only in case, so it is the same learner, and the
        // zip's はなこ matches the quoted line.
        const QByteArray zip = zipOf({
            piece(kList, listOf({"taro", kJiro, kHanako})),
            piece("taro.dat", " 40  8 \r\n"),
            piece(kJiro + ".dat", " 2  6 \r\n"),
        });
        const classzip::Loaded loaded = classzip::load(classFolder, zip, "class.zip");
        QCOMPARE(loaded.problem, classzip::Problem::None);
        QCOMPARE(described(loaded.refused), QStringList());
        QCOMPARE(loaded.added, QStringList{kJiro});
        QCOMPARE(loaded.learners, 3);
        // The list, Taro.dat and ジロー.dat.
        QCOMPARE(loaded.filesWritten, 3);
        // The count becomes 3, the present lines keep their quotes and their "Taro" spelling, and
        // ジロー is appended.
        QCOMPARE(bytesAt(classFolder, kList), " 3 \r\n\"" + cp932(kHanako) + "\"\r\nTaro\r\n" + cp932(kJiro) + "\r\n");
        // The zip's taro.dat is written under the present file's spelling, so only one file exists
        // for both.
        QCOMPARE(bytesAt(classFolder, "Taro.dat"), QByteArray(" 40  8 \r\n"));
        QCOMPARE(bytesAt(classFolder, kHanako + ".mis"), QByteArray("kept"));
        QCOMPARE(bytesAt(classFolder, kJiro + ".dat"), QByteArray(" 2  6 \r\n"));
        QStringList expected{kList, kHanako + ".dat", kHanako + ".mis", "Taro.dat", kJiro + ".dat"};
        expected.sort();
        QCOMPARE(filesIn(classFolder), expected);
    }

    // Catches a single file taken for something else than the zip entry of that name would be.
    void singleFileLoaded_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("written");
        // A lone record of someone not listed adds her to the list after the present names.
        QTest::newRow("record of a new learner") << kTaro + ".dat" << QByteArray(" 5  10 \r\n")
                                                 << QStringList{kHanako, kTaro} << kTaro + ".dat";
        QTest::newRow("a listed learner's log") << kHanako + ".mis" << cp932(QStringLiteral(u"2026-12-13,5,山,かわ,川,山\r\n"))
                                                << QStringList{kHanako} << kHanako + ".mis";
        // Only the last component of a Windows path is taken as the file name.
        QTest::newRow("a path before it") << "C:\\Users\\" + kTaro + ".dat" << QByteArray("0,10\r\n")
                                          << QStringList{kHanako, kTaro} << kTaro + ".dat";
        // The list alone is merged with the present one and not copied, so no byte comparison is
        // made; the present はなこ stays first.
        QTest::newRow("the list") << kList << listOf({kTaro, kHanako}) << QStringList{kHanako, kTaro} << QString();
    }
    void singleFileLoaded()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, listed);
        QFETCH(QString, written);
        put(classFolder, kList, listOf({kHanako}));
        put(classFolder, kHanako + ".dat", "0,10\r\n");
        const classzip::Loaded loaded = classzip::load(classFolder, bytes, fileName);
        QCOMPARE(loaded.problem, classzip::Problem::None);
        QCOMPARE(described(loaded.refused), QStringList());
        // Checks the merged list by the names it holds, in order.
        QCOMPARE(learners::namesOf(learners::entriesFromBytes(bytesAt(classFolder, kList))), listed);
        if (!written.isEmpty())
            QCOMPARE(bytesAt(classFolder, written), bytes);
    }

    // Catches a name as another zipper writes it read as something else: Japanese Windows without
    // the UTF-8 flag, macOS's decomposed kana, an extension in capitals.
    void namesAsZippersWriteThem_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("utf8Flag");
        QTest::addColumn<QString>("learner");
        QTest::newRow("UTF-8, flagged") << kJiro.toUtf8() + ".dat" << true << kJiro;
        // Without the flag, CP932 name bytes must be decoded as CP932.
        QTest::newRow("CP932, unflagged") << cp932(kJiro) + ".dat" << false << kJiro;
        // Without the flag, bytes that are valid UTF-8 must still be read as UTF-8.
        QTest::newRow("UTF-8, unflagged") << kJiro.toUtf8() + ".dat" << false << kJiro;
        // Decomposed kana must be stored composed, so the expected file name is the composed
        // じろう.dat.
        QTest::newRow("decomposed") << QStringLiteral(u"じろう").normalized(QString::NormalizationForm_D).toUtf8() + ".dat"
                                    << true << QStringLiteral(u"じろう");
        // The capital extension is expected to be written as ".dat".
        QTest::newRow("capital extension") << kJiro.toUtf8() + ".DAT" << true << kJiro;
    }
    void namesAsZippersWriteThem()
    {
        QFETCH(QByteArray, name);
        QFETCH(bool, utf8Flag);
        QFETCH(QString, learner);
        // Built directly and not through piece(), so the name can be raw CP932 or decomposed
        // bytes.
        Piece p{name, "0,10\r\n"};
        p.utf8Flag = utf8Flag;
        const classzip::Loaded loaded = classzip::load(classFolder, zipOf({p}), "class.zip");
        QCOMPARE(described(loaded.refused), QStringList());
        QCOMPARE(loaded.added, QStringList{learner});
        // The empty folder gains the list and the one record.
        QCOMPARE(filesIn(classFolder), QStringList({kList, learner + ".dat"}));
    }

    // Catches a zip that silently lacks a file it could not read, or a folder without a list
    // taken for an empty class.
    void downloadRefusesWhatItCannotRead()
    {
        // A folder with no list is refused and yields no zip.
        const classzip::Download none = classzip::download(classFolder);
        QCOMPARE(none.problem, classzip::Problem::NoList);
        QVERIFY(none.zip.isEmpty());

        makeClass(classFolder);
        // A folder named like はなこ's log stands where a file should be, so reading it fails; the
        // download names it and gives no zip, instead of one that lacks the file.
        QVERIFY(QDir(classFolder).mkdir(kHanako + ".mis"));
        const classzip::Download down = classzip::download(classFolder);
        QCOMPARE(down.problem, classzip::Problem::Unreadable);
        QCOMPARE(down.files, QStringList{kHanako + ".mis"});
        QVERIFY(down.zip.isEmpty());
    }

    // Catches a load that fails half-way and leaves a class neither before nor after: the list is
    // written last, and when it fails the learners' files written before it are put back.
    void failedWriteLeavesFolderAsItWas()
    {
        put(classFolder, kList, listOf({kHanako}));
        put(classFolder, kHanako + ".dat", " 3  10 \r\n");
        const QMap<QString, QByteArray> before = everything(root->path());
        // The hook picks only the rename step of the list's write, so the learners' files are
        // written and the list, written last, is the one that fails.
        textfiles::setFault([](textfiles::Step step, const QString &fileName) {
            return step == textfiles::Step::Rename && fileName.endsWith(kList);
        });
        // The zip overwrites はなこ.dat and adds たろう.dat, so a rollback must restore one file and
        // remove the other.
        const QByteArray zip = zipOf({piece(kList, listOf({kHanako, kTaro})), piece(kHanako + ".dat", " 9  8 \r\n"),
                                      piece(kTaro + ".dat", "0,10\r\n")});
        const classzip::Loaded loaded = classzip::load(classFolder, zip, "class.zip");
        QCOMPARE(loaded.problem, classzip::Problem::WriteFailed);
        QCOMPARE(loaded.files, QStringList{kList});
        // After the rollback, nothing counts as written.
        QCOMPARE(loaded.filesWritten, 0);
        QCOMPARE(everything(root->path()), before);
    }
};

QTEST_GUILESS_MAIN(ClassZipTest)
#include "tst_classzip.moc"
