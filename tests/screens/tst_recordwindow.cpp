// The teacher's record on a fixture folder: the rows a list gives (damaged, missing and refused
// records among them), the counts and the five kanji of each mistake log, sorting, the exact CSV,
// the printout read back from its PDF, and that the window writes nothing in the folder.
#include "Fakes.h"
#include "Files.h"

#include "app/CommandLine.h"
#include "app/Folders.h"
#include "learnerfiles/TextFiles.h"
#include "screens/learners/LearnerSelection.h"
#include "screens/records/ClassChart.h"
#include "records/ClassRecords.h"
#include "records/Csv.h"
#include "screens/records/RecordModel.h"
#include "screens/records/RecordPrint.h"
#include "screens/records/RecordWindow.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

QByteArray cp932(const QString &text)
{
    return textfiles::toCp932(text).value();
}

// A record's time of writing, as the window shows it.
const QDateTime kSaved(QDate(2026, 11, 30), QTime(15, 4));

void putRecord(const QString &name, const QByteArray &bytes, const QDateTime &saved = kSaved)
{
    putFile(name + ".dat", bytes);
    QFile file(name + ".dat");
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(saved, QFileDevice::FileModificationTime));
}

// A class as a teacher may find it after years of use and a few accidents.
void layDownClass()
{
    putFile(QStringLiteral("so7siyou.dat"),
            cp932(QStringLiteral(u" 8 \r\nけん\r\nはな\r\nじろう\r\n../そと\r\n=1+2\r\nさぶろう\r\nしろう\r\nみか\r\n")));
    putRecord(QStringLiteral(u"けん"), " 29  10 \r\n", kSaved.addDays(-3));
    // はな has no record, but a log.
    putRecord(QStringLiteral(u"じろう"), "abc\r\n");
    putRecord(QStringLiteral(u"=1+2"), "3,6\r\n");
    putRecord(QStringLiteral(u"さぶろう"), " 87  8 \r\n", kSaved.addSecs(60));
    putRecord(QStringLiteral(u"しろう"), "2,12\r\n");
    putRecord(QStringLiteral(u"みか"), "120,10\r\n");
    // Outside the folder: a name leading there must not reach it.
    putFile(QStringLiteral(u"../そと.dat"), "5,10\r\n");

    // Page 0: 雨 あめ, 休 やす－む, 小 しょう, 男 おとこ, 子 こ, 女 おんな; page 1: 上 あ－げる, 音 おと, ...
    // Two lines carry the first byte of a CP932 character cut off: one inside the file, one at
    // its very end. Read as if the byte were not there, each would pass for a wrong pair.
    const QByteArray pairRainRest = cp932(QStringLiteral(u"2026-11-01,0,雨,やす－む,休,あめ"));
    const QByteArray pairUpSound = cp932(QStringLiteral(u"2026-11-03,1,上,おと,音,上"));
    putFile(QStringLiteral(u"けん.mis"),
            pairRainRest + "\r\n"
                + cp932(QStringLiteral(u"2026-11-01,0,雨,小,小,あめ\r\n"
                                       u"garbage\r\n"))
                + pairRainRest + "\x82\r\n"
                + cp932(QStringLiteral(u"2026-11-02,0,上,おと,音,上\r\n" // not page 0's kanji: not ours
                                       u"2026-11-02,0,男,あめ,雨,おとこ\r\n"
                                       u"\r\n"))
                + pairUpSound + "\r\n" + pairUpSound + "\x8f");
    putFile(QStringLiteral(u"はな.mis"), cp932(QStringLiteral(u"2026-11-05,1,上,おと,音,上\r\n"
                                                          u"2026-11-05,1,音,あ－げる,上,音\r\n"
                                                          u"2026-11-06,0,雨,やす－む,休,あめ\r\n")));
    putFile(QStringLiteral(u"../そと.mis"), cp932(QStringLiteral(u"2026-11-05,1,上,おと,音,上\r\n")));
}

// A class of 35 as a teacher has one: hiragana, katakana and kanji names, the longest name the
// name box takes (32 characters), a name with a semicolon, every level, and mistake logs whose
// five kanji run into two-digit counts.
QStringList layDownClassOf35()
{
    QStringList names;
    const char16_t *given[] = {u"あおき", u"いとう", u"うえだ", u"えんどう", u"おおた", u"かとう", u"きむら",
                               u"くどう", u"けんたろう", u"こばやし", u"さとう", u"しみず", u"すずき",
                               u"せきぐち", u"そのだ", u"たなか", u"ちば", u"つちや", u"てらだ", u"ながしま",
                               u"アキラ", u"カナ", u"山田", u"佐藤", u"高橋", u"渡辺", u"伊藤", u"中村", u"小林",
                               u"加藤", u"吉田", u"haru;natsu", u"じゅげむじゅげむごこうのすりきれかいじゃりすいぎょの",
                               u"さいとう", u"まつもと"};
    for (const char16_t *n : given)
        names.append(QString::fromUtf16(n));
    names.last() = QString(32, QChar(0x3042)); // the longest name the name box takes
    QByteArray list = " 35 \r\n";
    for (const QString &name : names)
        list += cp932(name) + "\r\n";
    putFile(QStringLiteral("so7siyou.dat"), list);
    const int levels[3] = {10, 8, 6};
    // Page 0: 雨 あめ, 休 やす－む, 小 しょう, 男 おとこ, 子 こ, 女 おんな.
    const QByteArray wrong[5] = {
        cp932(QStringLiteral(u"2026-11-01,0,雨,やす－む,休,あめ\r\n")),
        cp932(QStringLiteral(u"2026-11-01,0,小,おとこ,男,しょう\r\n")),
        cp932(QStringLiteral(u"2026-11-01,0,子,おんな,女,こ\r\n")),
        cp932(QStringLiteral(u"2026-11-01,0,雨,しょう,小,あめ\r\n")),
        cp932(QStringLiteral(u"2026-11-01,0,男,こ,子,おとこ\r\n")),
    };
    for (int i = 0; i < names.size(); ++i) {
        putRecord(names.at(i), QStringLiteral(" %1  %2 \r\n").arg(i * 2).arg(levels[i % 3]).toLatin1());
        QByteArray log;
        for (int k = 0; k < 5; ++k) {
            for (int n = 0; n < 10 + k + i % 7; ++n)
                log += wrong[k];
        }
        putFile(names.at(i) + ".mis", log);
    }
    return names;
}

QStringList cells(const char16_t *row)
{
    return QString::fromUtf16(row).split(QLatin1Char('|'));
}

QStringList words(const char16_t *text)
{
    return QString::fromUtf16(text).split(QLatin1Char(' '));
}

QStringList namesOf(const QList<records::LearnerRow> &rows)
{
    QStringList names;
    for (const records::LearnerRow &row : rows)
        names.append(row.name);
    return names;
}

// Every file with its bytes and time, and whether the folder lock was ever taken.
QMap<QString, QPair<QByteArray, QDateTime>> snapshot(const QString &folder)
{
    QMap<QString, QPair<QByteArray, QDateTime>> files;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        files.insert(info.fileName(), {fileBytes(info.filePath()), info.lastModified()});
    return files;
}

} // namespace

class RecordWindowTest : public QObject
{
    Q_OBJECT

    std::optional<QTemporaryDir> root;
    QString folder;
    FakeMessageBoxes boxes;

    records::RecordWindow *openWindow()
    {
        auto *window = new records::RecordWindow(folder, boxes);
        QSignalSpy loaded(window, &records::RecordWindow::loaded);
        if (!loaded.wait(10000))
            qFatal("the record window never finished reading");
        return window;
    }

private slots:
    void init()
    {
        root.emplace();
        folder = root->filePath(QStringLiteral("class"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir::setCurrent(folder));
        layDownClass();
    }
    void cleanup()
    {
        QDir::setCurrent(QDir::tempPath());
        root.reset();
    }

    // Each listed learner gives one row in list order; catches a hidden learner, a damaged record
    // read as a page, a name leading out of the folder opened, or miscounted mistakes.
    void everyListedLearnerGivesARow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("cells"); // name, level, page, saved, wrong pairs, にがて, kanji
        QTest::newRow("readable, log with broken lines")
            << 0 << cells(u"けん|初級|30|2026/11/27 15:04|4|のこり6・済0|雨(3) 休(1) 小(1) 男(1) 上(1)");
        QTest::newRow("record missing, log read") << 1 << cells(u"はな|きろくが　よめません|||3|のこり4・済0|上(2) 音(2) 雨(1) 休(1)");
        QTest::newRow("record damaged") << 2 << cells(u"じろう|きろくが　よめません|||0||");
        QTest::newRow("name leading out of the folder") << 3 << cells(u"../そと|きろくが　よめません|||||");
        QTest::newRow("advanced") << 4 << cells(u"=1+2|上級|4|2026/11/30 15:04|0||");
        QTest::newRow("intermediate, level cleared") << 5 << cells(u"さぶろう|中級|88|2026/11/30 15:05|0||");
        QTest::newRow("another level time") << 6 << cells(u"しろう|12秒|3|2026/11/30 15:04|0||");
        QTest::newRow("page past the test") << 7 << cells(u"みか|きろくが　よめません|||0||");
    }
    void everyListedLearnerGivesARow()
    {
        QFETCH(int, row);
        QFETCH(QStringList, cells);
        const records::ClassRecord record = records::readFolder(folder);
        QVERIFY(record.problem.isEmpty());
        QCOMPARE(record.learners.size(), 8);
        QStringList got;
        for (int c = 0; c < records::ColumnCount; ++c)
            got.append(records::cellText(record.learners.at(row), c));
        QCOMPARE(got, cells);
    }

    // Catches a teacher's doubled time that the record does not show.
    void doubledTimeIsShownBesideTheLevel()
    {
        QFile extra(QDir(folder).filePath(records::cellText(records::readFolder(folder).learners.at(0), records::Name)
                                          + QStringLiteral(".jkn")));
        QVERIFY(extra.open(QIODevice::WriteOnly));
        extra.write("2\r\n");
        extra.close();
        const records::ClassRecord record = records::readFolder(folder);
        QCOMPARE(record.learners.at(0).timeFactor, 2);
        QVERIFY(records::cellText(record.learners.at(0), records::Level).endsWith(QStringLiteral(u"（じかん２ばい）")));
        QCOMPARE(record.learners.at(1).timeFactor, 1);
        QVERIFY(extra.remove());
    }

    void brokenLogLinesAreCountedApart()
    {
        const records::ClassRecord record = records::readFolder(folder);
        // garbage, a foreign line and two lines with a CP932 character cut in two, one of them at
        // the very end of the file; the empty line is nothing.
        QCOMPARE(record.learners.at(0).skippedLines, 4);
        QCOMPARE(record.learners.at(1).skippedLines, 0);
        QCOMPARE(record.learners.at(3).state, records::RecordState::UnusableName);
    }

    // List lines cut in the middle of a CP932 character, or not CP932 at all, are still rows,
    // named as learner selection shows them, and the learners after them are all there.
    void brokenNamesInTheListAreRows()
    {
        putFile(QStringLiteral("so7siyou.dat"), " 3 \r\n\x82\xbd\x82\r\n\xff\xfe\r\n" + cp932(QStringLiteral(u"けん\r\n")));
        const records::ClassRecord record = records::readFolder(folder);
        QCOMPARE(record.learners.size(), 3);
        QCOMPARE(records::cellText(record.learners.at(0), records::Level), records::unreadableText());
        QCOMPARE(record.learners.at(1).state, records::RecordState::UnusableName);
        QCOMPARE(record.learners.at(2).state, records::RecordState::Readable);
        // Bytes that are not CP932 are shown as lost characters, U+FFFD, in the window and the
        // CSV alike; the decoder's U+001A would be an invisible control character in a spreadsheet.
        QCOMPARE(record.learners.at(1).name, QStringLiteral(u"\uFFFD\uFFFD"));
        const QByteArray csv = records::csvBytes(record.learners);
        QVERIFY(!csv.contains('\x1a'));
        QVERIFY2(csv.contains(QStringLiteral(u"\r\n\uFFFD\uFFFD,きろくが　よめません,").toUtf8()), csv.constData());
    }

    // Over the class, both kanji of every wrong pair; equal counts in the order of the test, page
    // by page and in the order of the page (雨 before 休, though 休 comes first in code order).
    void classKanjiAddUpEveryLearner()
    {
        const records::ClassRecord record = records::readFolder(folder);
        QCOMPARE(records::kanjiText(record.classKanji), QStringLiteral(u"雨(4) 上(3) 音(3) 休(2) 小(1) 男(1)"));
    }

    void folderProblemIsSaidInsteadOfRows_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no such folder") << "gone" << QStringLiteral(u"が　見つかりません");
        QTest::newRow("a file, not a folder") << "file" << QStringLiteral(u"は　ファイルで、フォルダでは　ありません");
        QTest::newRow("no list") << "nolist" << QStringLiteral(u"学習者の　リスト（so7siyou.dat）が　ありません");
        QTest::newRow("list cannot be read") << "listdir" << QStringLiteral(u"を　よめません");
    }
    void folderProblemIsSaidInsteadOfRows()
    {
        QFETCH(QString, how);
        QFETCH(QString, problem);
        QString where = folder;
        if (how == "gone")
            where = root->filePath(QStringLiteral("gone"));
        if (how == "file")
            where = root->filePath(QStringLiteral("class/so7siyou.dat"));
        if (how != "file")
            QFile::remove(QStringLiteral("so7siyou.dat"));
        if (how == "listdir")
            QVERIFY(QDir().mkdir(QStringLiteral("so7siyou.dat")));
        const records::ClassRecord record = records::readFolder(where);
        QVERIFY2(record.problem.contains(problem), qPrintable(record.problem));
        QVERIFY(record.learners.isEmpty());
    }

    // Catches a column that sorts as text ("88" before "9"), unreadable rows mixed in among the
    // readable ones, or a sort that does not keep the list order among equals.
    void tableSortsByEveryColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("name") << int(records::Name) << false << words(u"../そと =1+2 けん さぶろう しろう じろう はな みか");
        QTest::newRow("level") << int(records::Level) << false << words(u"けん さぶろう =1+2 しろう はな じろう ../そと みか");
        QTest::newRow("page") << int(records::Page) << false << words(u"はな じろう ../そと みか しろう =1+2 けん さぶろう");
        QTest::newRow("page, most first")
            << int(records::Page) << true << words(u"さぶろう けん =1+2 しろう はな じろう ../そと みか");
        QTest::newRow("last save, latest first")
            << int(records::Saved) << true << words(u"さぶろう =1+2 しろう けん はな じろう ../そと みか");
        QTest::newRow("wrong pairs, most first")
            << int(records::WrongPairs) << true << words(u"けん はな じろう ../そと =1+2 さぶろう しろう みか");
    }
    void tableSortsByEveryColumn()
    {
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, names);
#ifdef _WIN32
        if (column == records::Name)
            QSKIP("names sort by the system's Japanese collation, which Wine does not have as Windows does");
#endif
        std::unique_ptr<records::RecordWindow> window(openWindow());
        window->table()->sortByColumn(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(namesOf(window->shownRows()), names);
        // The chart follows the table.
        QStringList charted;
        for (const records::LearnerRow *row : window->chart()->rows())
            charted.append(row->name);
        QCOMPARE(charted, names);
    }

    // The file a spreadsheet opens: BOM, header, rows in the table's order, CR LF, quoted where
    // needed, and a name that would run as a formula made plain text.
    void csvIsByteExact()
    {
        std::unique_ptr<records::RecordWindow> window(openWindow());
        window->table()->sortByColumn(records::Page, Qt::DescendingOrder);
        const QString csv = root->filePath(QStringLiteral(u"きろく.csv"));
        QVERIFY(window->exportCsv(csv));
        const QByteArray expected = QStringLiteral(
            u"\uFEFF名前,レベル,すすんだページ（88まで）,さいごの保存,まちがい,にがて,よくまちがえる漢字\r\n"
            u"さぶろう,中級,88,2026/11/30 15:05,0,,\r\n"
            u"けん,初級,30,2026/11/27 15:04,4,のこり6・済0,雨(3) 休(1) 小(1) 男(1) 上(1)\r\n"
            u"'=1+2,上級,4,2026/11/30 15:04,0,,\r\n"
            u"しろう,12秒,3,2026/11/30 15:04,0,,\r\n"
            u"はな,きろくが　よめません,,,3,のこり4・済0,上(2) 音(2) 雨(1) 休(1)\r\n"
            u"じろう,きろくが　よめません,,,0,,\r\n"
            u"../そと,きろくが　よめません,,,,,\r\n"
            u"みか,きろくが　よめません,,,0,,\r\n").toUtf8();
        QCOMPARE(fileBytes(csv), expected);
    }

    void csvCellIsSafeInASpreadsheet_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("plain") << QStringLiteral(u"たろう") << QStringLiteral(u"たろう");
        QTest::newRow("equals") << "=HYPERLINK(\"x\")" << "\"'=HYPERLINK(\"\"x\"\")\"";
        QTest::newRow("plus") << "+1" << "'+1";
        QTest::newRow("minus") << "-2+3" << "'-2+3";
        QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("tab first") << "\tx" << "\"'\tx\"";
        QTest::newRow("carriage return") << "\rx" << "\"'\rx\"";
        QTest::newRow("full-width equals") << QStringLiteral(u"＝1") << QStringLiteral(u"'＝1");
        QTest::newRow("full-width minus") << QStringLiteral(u"－1") << QStringLiteral(u"'－1");
        QTest::newRow("inside is harmless") << "a=b" << "a=b";
        QTest::newRow("comma quoted") << "a,b" << "\"a,b\"";
        // Calc's default import splits on tab, comma and semicolon: each would shift the row.
        QTest::newRow("semicolon quoted") << "haru;natsu" << "\"haru;natsu\"";
        QTest::newRow("tab quoted") << "haru\tnatsu" << "\"haru\tnatsu\"";
        QTest::newRow("quote doubled") << "a\"b" << "\"a\"\"b\"";
        QTest::newRow("line feed quoted") << "a\nb" << "\"a\nb\"";
        QTest::newRow("formula with a semicolon") << "=A1;B1" << "\"'=A1;B1\"";
        QTest::newRow("empty") << "" << "";
    }
    void csvCellIsSafeInASpreadsheet()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(records::csvCell(text), cell);
    }

    // What the printer gets, read back from the PDF as text.
    void printoutHoldsTheTable()
    {
        std::unique_ptr<records::RecordWindow> window(openWindow());
        const QString pdf = root->filePath(QStringLiteral("kiroku.pdf"));
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            window->printTo(printer);
        }
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
        if (!pdftotext.waitForStarted())
            QSKIP("pdftotext (poppler-utils, installed by ./test) reads the PDF back");
        QVERIFY(pdftotext.waitForFinished(30000));
        QCOMPARE(pdftotext.exitCode(), 0);
        // Blanks apart: a table cell may wrap its text anywhere.
        const auto squeezed = [](QString text) {
            return text.remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
        };
        const QString text = squeezed(QString::fromUtf8(pdftotext.readAllStandardOutput()));
        for (const QString &expected : {QStringLiteral(u"きろく"), QStringLiteral(u"すすんだページ"), QStringLiteral(u"けん"),
                                        QStringLiteral(u"30 / 88"), QStringLiteral(u"12秒"), QStringLiteral("=1+2"),
                                        QStringLiteral(u"雨(3)休(1)小(1)男(1)上(1)"), QStringLiteral(u"きろくが　よめません"),
                                        QStringLiteral(u"のこり6・済0"),
                                        QStringLiteral(u"クラスで　よくまちがえる漢字"),
                                        QStringLiteral(u"雨(4) 上(3) 音(3) 休(2)")})
            QVERIFY2(text.contains(squeezed(expected)), qPrintable(expected + QStringLiteral(" not in: ") + text));
    }

    // Catches a lock taken, a temporary file, or a learner file touched by the reading window.
    void windowWritesNothingInTheFolder()
    {
        const auto before = snapshot(folder);
        std::unique_ptr<records::RecordWindow> window(openWindow());
        window->show();
        for (int c = 0; c < records::ColumnCount; ++c)
            window->table()->sortByColumn(c, Qt::DescendingOrder);
        window->reload();
        QTRY_VERIFY(!window->loading());
        QVERIFY(window->grab().width() > 0);
        window.reset();
        QCOMPARE(snapshot(folder), before);
        QCOMPARE(snapshot(root->path()).keys(), words(u"class そと.dat そと.mis"));
    }

    // The item sits right after 学習をする and opens the record over learner selection.
    void learnerSelectionMenuOpensTheRecord()
    {
        FakeProgram fake;
        fake.program.learnersFolder = folder;
        int opened = 0;
        fake.program.navigator.registerScreen(ui::ScreenId::Records, [&opened] {
            ++opened;
            return nullptr;
        });
        LearnerSelection selection(fake.program);
        selection.open();
        auto *menu = selection.findChild<QMenu *>(QStringLiteral("mnufile"));
        QVERIFY(menu);
        QStringList items;
        for (QAction *a : menu->actions())
            items.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, words(u"学習をする きろくを見る テストのじかんを２ばいにする ダウンロード よみこむ - やめる - おわり"));
        menu->actions().at(1)->trigger();
        QCOMPARE(opened, 1);
        QVERIFY(selection.isVisible());
        QVERIFY(fake.boxes.shown.isEmpty());
    }

    void commandLineOpensTheRecord_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("records");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<bool>("error");
        QTest::newRow("window") << QStringList{"--records"} << true << QString() << false;
        QTest::newRow("csv") << QStringList{"--records", "--csv", "a.csv", "--data-dir", "/c"} << true << "a.csv" << false;
        QTest::newRow("csv without records") << QStringList{"--csv", "a.csv"} << false << "a.csv" << true;
        QTest::newRow("csv without a file") << QStringList{"--records", "--csv"} << true << QString() << true;
    }
    void commandLineOpensTheRecord()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, records);
        QFETCH(QString, csv);
        QFETCH(bool, error);
        const commandline::Options o = commandline::parse(arguments);
        QCOMPARE(o.records, records);
        QCOMPARE(o.csv, csv);
        QCOMPARE(!o.error.isEmpty(), error);
    }

    // Without --data-dir the record reads where the program keeps the list, and makes nothing.
    void recordReadsTheFolderThatHoldsTheList_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("listBeside");
        QTest::addColumn<bool>("listInUserFolder");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("portable with its list") << false << true << false << "exe";
        QTest::newRow("portable, read-only, list in the user folder") << false << false << true << "user";
        QTest::newRow("portable, nothing yet") << false << false << false << "exe";
        QTest::newRow("installed") << true << false << true << "user";
        QTest::newRow("installed, nothing yet") << true << false << false << "user";
    }
    void recordReadsTheFolderThatHoldsTheList()
    {
        QFETCH(bool, installed);
        QFETCH(bool, listBeside);
        QFETCH(bool, listInUserFolder);
        QFETCH(QString, chosen);
        const QString exe = root->filePath("exe"), user = root->filePath("user");
        QVERIFY(QDir().mkpath(exe));
        if (listBeside)
            putFile(exe + "/so7siyou.dat", " 0 \r\n");
        if (listInUserFolder) {
            QVERIFY(QDir().mkpath(user));
            putFile(user + "/so7siyou.dat", " 0 \r\n");
        }
        const folders::ProgramFiles files{exe, exe, installed};
        QCOMPARE(folders::recordsFolder(files, exe, QString(), user), root->filePath(chosen));
        QCOMPARE(folders::recordsFolder(files, exe, folder, user), folder);
        QCOMPARE(QFileInfo::exists(user), listInUserFolder);
    }

    // A mistake log that is there but cannot be read is not "no wrong pairs": the cell and its tool
    // tip say it could not be read, in the window, the CSV and the printout, and the class's kanji
    // say they lack that learner. A folder in the log's place stands for a file of another user
    // (which root could still read); as another user, the file itself with no read permission.
    void unreadableMistakeLogIsSaid()
    {
        QVERIFY(QFile::remove(QStringLiteral(u"けん.mis")));
        QVERIFY(QDir().mkdir(QStringLiteral(u"けん.mis")));
#ifdef _WIN32
        const bool asUser = false; // no permission bits to take away
#else
        const bool asUser = ::geteuid() != 0;
#endif
        if (asUser)
            QVERIFY(QFile::setPermissions(QStringLiteral(u"はな.mis"), QFileDevice::WriteOwner));
        const auto restore = qScopeGuard([] {
            QFile::setPermissions(QStringLiteral(u"はな.mis"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        });
        const int unreadable = asUser ? 2 : 1;

        const records::ClassRecord record = records::readFolder(folder);
        const records::LearnerRow &ken = record.learners.at(0);
        QVERIFY(ken.mistakesUnreadable);
        QCOMPARE(records::cellText(ken, records::WrongPairs), QStringLiteral(u"よめません"));
        QCOMPARE(records::cellText(ken, records::Kanji), QString());
        QVERIFY(records::mistakesNote(ken).contains(QStringLiteral(u"ひらけません")));
        QCOMPARE(record.learners.at(1).mistakesUnreadable, asUser);
        // A missing log is still none at all.
        QCOMPARE(records::cellText(record.learners.at(4), records::WrongPairs), QStringLiteral("0"));
        QCOMPARE(record.unreadableLogs, unreadable);
        QVERIFY(records::classKanjiIncompleteText(record.unreadableLogs).contains(QString::number(unreadable)));
        QVERIFY(records::classKanjiIncompleteText(0).isEmpty());

        std::unique_ptr<records::RecordWindow> window(openWindow());
        QAbstractItemModel *model = window->table()->model();
        const QModelIndex cell = model->index(0, records::WrongPairs);
        QCOMPARE(cell.data().toString(), QStringLiteral(u"よめません"));
        QVERIFY(cell.data(Qt::ToolTipRole).toString().contains(QStringLiteral(u"名前.mis")));
        QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), QColor(192, 0, 0));
        auto *classKanji = window->findChild<QLabel *>(QStringLiteral("classKanji"));
        QVERIFY(classKanji->text().contains(QStringLiteral(u"ふくまれていません")));
        // Sorted by wrong pairs, not known comes below none.
        window->table()->sortByColumn(records::WrongPairs, Qt::DescendingOrder);
        const QList<records::LearnerRow> sorted = window->shownRows();
        for (qsizetype r = 0; r < sorted.size(); ++r)
            QCOMPARE(sorted.at(r).mistakesUnreadable, r >= sorted.size() - unreadable);

        const QString csv = root->filePath(QStringLiteral("kiroku.csv"));
        QVERIFY(window->exportCsv(csv));
        QVERIFY2(fileBytes(csv).contains(QStringLiteral(u"\r\nけん,初級,30,2026/11/27 15:04,よめません,よめません,\r\n").toUtf8()),
                 fileBytes(csv).constData());

        const QString html = records::reportHtml(window->record(), window->shownRows(), QDateTime::currentDateTime());
        QVERIFY(html.contains(QStringLiteral(u">よめません</td>")));
        QVERIFY(html.contains(QStringLiteral(u"ふくまれていません")));
    }

    // The にがて column: pairs still to learn and pairs learnt, replayed from both files as the
    // learner's own screen does. けん's six wrong-pair pairs are in box 1 until practice moves
    // them: 雨 found cleanly on three days far enough apart is learnt, 休 once is in box 2 (still
    // to learn), and a find on the day a pair moved counts once. じろう has practice alone.
    void nigateColumnCountsPairsToLearnAndLearnt()
    {
        putFile(QStringLiteral(u"けん.nig"), "2026-11-04,1,1,ok\r\n"
                                              "2026-11-04,1,1,ok\r\n"
                                              "2026-11-05,1,1,ok\r\n"
                                              "damaged\r\n"
                                              "2026-11-08,1,1,ok\r\n"
                                              "2026-11-08,1,2,ok\r\n");
        putFile(QStringLiteral(u"じろう.nig"), "2026-11-04,3,6,miss\r\n");
        QVERIFY(QDir().mkdir(QStringLiteral(u"しろう.nig")));

        const records::ClassRecord record = records::readFolder(folder);
        const auto row = [&record](const QString &name) {
            for (const records::LearnerRow &r : record.learners) {
                if (r.name == name)
                    return r;
            }
            return records::LearnerRow();
        };
        const struct {
            const char16_t *name;
            const char16_t *cell;
        } expected[] = {
            {u"けん", u"のこり5・済1"}, {u"はな", u"のこり4・済0"}, {u"じろう", u"のこり1・済0"},
            {u"しろう", u"よめません"},        {u"さぶろう", u""},              {u"../そと", u""},
        };
        for (const auto &e : expected) {
            const records::LearnerRow r = row(QString::fromUtf16(e.name));
            QCOMPARE(records::cellText(r, records::Nigate), QString::fromUtf16(e.cell));
        }
        // The mistake log read for its own column is still read whole for the other.
        QCOMPARE(row(QStringLiteral(u"けん")).wrongPairs, 4);

        std::unique_ptr<records::RecordWindow> window(openWindow());
        QAbstractItemModel *model = window->table()->model();
        window->table()->sortByColumn(records::Nigate, Qt::DescendingOrder);
        QCOMPARE(namesOf(window->shownRows()).mid(0, 3), words(u"けん はな じろう"));
        QCOMPARE(window->shownRows().last().name, QStringLiteral(u"しろう"));
        const QModelIndex ken = model->index(0, records::Nigate);
        QVERIFY(ken.data(Qt::ToolTipRole).toString().contains(QStringLiteral(u"%1こ").arg(5)));
        const QModelIndex shiro = model->index(model->rowCount() - 1, records::Nigate);
        QVERIFY(shiro.data(Qt::ToolTipRole).toString().contains(QStringLiteral(u"名前.nig")));
        QCOMPARE(shiro.data(Qt::ForegroundRole).value<QColor>(), QColor(192, 0, 0));

        const QString csv = root->filePath(QStringLiteral("kiroku.csv"));
        QVERIFY(window->exportCsv(csv));
        QVERIFY2(fileBytes(csv).contains(QStringLiteral(u",4,のこり5・済1,雨(3)").toUtf8()), fileBytes(csv).constData());
        const QString html = records::reportHtml(window->record(), window->shownRows(), QDateTime::currentDateTime());
        QVERIFY(html.contains(QStringLiteral(u"のこり5・済1")));
        // Nothing was written beside the learners.
        QVERIFY(!QFileInfo::exists(QStringLiteral(u"はな.nig")));
    }

    // A record that is there but cannot be opened is told apart from a damaged one in its tool tip.
    void recordThatCannotBeOpenedIsSaid()
    {
        QVERIFY(QFile::remove(QStringLiteral(u"けん.dat")));
        QVERIFY(QDir().mkdir(QStringLiteral(u"けん.dat")));
        const records::ClassRecord record = records::readFolder(folder);
        QCOMPARE(record.learners.at(0).state, records::RecordState::CannotOpen);
        QCOMPARE(records::cellText(record.learners.at(0), records::Level), records::unreadableText());
        QVERIFY(records::unreadableReason(record.learners.at(0)).contains(QStringLiteral(u"ひらけません")));
    }

    // Until the folder is read, 「CSV に書き出す」 and 「いんさつ」 cannot be pressed and the reading
    // is shown: a click then would write a CSV of the header alone, or print an empty table.
    void exportAndPrintWaitForTheFolder()
    {
        auto *window = new records::RecordWindow(folder, boxes);
        std::unique_ptr<records::RecordWindow> owner(window);
        QSignalSpy loaded(window, &records::RecordWindow::loaded);
        const auto buttonsEnabled = [window] {
            QStringList enabled;
            for (const char *name : {"csv", "print", "reload"}) {
                if (window->findChild<QPushButton *>(QLatin1String(name))->isEnabled())
                    enabled.append(QLatin1String(name));
            }
            return enabled;
        };
        QVERIFY(window->loading());
        QCOMPARE(buttonsEnabled(), QStringList());
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("problem"))->text(), QStringLiteral(u"よみこんでいます…"));
        QVERIFY(loaded.wait(10000));
        QVERIFY(!window->loading());
        QCOMPARE(buttonsEnabled(), (QStringList{"csv", "print", "reload"}));
        window->reload();
        QCOMPARE(buttonsEnabled(), QStringList());
        QVERIFY(loaded.wait(10000));
        QCOMPARE(buttonsEnabled(), (QStringList{"csv", "print", "reload"}));
    }

    // Names in 五十音 order as a Japanese reader expects: katakana among the hiragana, voiced after
    // unvoiced, kanji (whose readings are not known) after every kana, numbers by their value;
    // code order would put every katakana after every hiragana and たろう10 before たろう2.
    void namesSortInJapaneseOrder()
    {
        const QStringList names = words(u"山田 ゆうき がく アキラ たろう10 カナ あおい たろう2 さくら 阿部");
        QByteArray list = " " + QByteArray::number(names.size()) + " \r\n";
        for (const QString &name : names)
            list += cp932(name) + "\r\n";
        putFile(QStringLiteral("so7siyou.dat"), list);
#ifdef _WIN32
        QSKIP("names sort by the system's Japanese collation, which Wine does not have as Windows does");
#endif
        std::unique_ptr<records::RecordWindow> window(openWindow());
        window->table()->sortByColumn(records::Name, Qt::AscendingOrder);
        QCOMPARE(namesOf(window->shownRows()), words(u"あおい アキラ がく カナ さくら たろう2 たろう10 ゆうき 阿部 山田"));
        window->table()->sortByColumn(records::Name, Qt::DescendingOrder);
        QCOMPARE(namesOf(window->shownRows()).first(), QStringLiteral(u"山田"));
    }

    // The CSV's target: never the learners' folder or a file it owns, by any way of naming it;
    // a new name there, an old CSV there, or anywhere else is fine.
    void csvTargetIsNeverALearnerFile_data()
    {
        QTest::addColumn<QString>("target"); // relative to the class folder
        QTest::addColumn<bool>("refused");
        QTest::newRow("the list") << "so7siyou.dat" << true;
        QTest::newRow("the list, other case") << "SO7SIYOU.DAT" << true;
        QTest::newRow("the lock") << "so7siyou.lock" << true;
        QTest::newRow("the lock's removal lock") << "so7siyou.lock.rmlock" << true;
        QTest::newRow("a record") << QStringLiteral(u"けん.dat") << true;
        QTest::newRow("a record not there yet") << QStringLiteral(u"あたらしい.dat") << true;
        QTest::newRow("a mistake log") << QStringLiteral(u"けん.mis") << true;
        QTest::newRow("a にがて log") << QStringLiteral(u"けん.nig") << true;
        QTest::newRow("a teacher's time setting") << QStringLiteral(u"けん.jkn") << true;
        QTest::newRow("the list's name as a CSV") << "so7siyou.csv" << true;
        QTest::newRow("a temporary file") << QStringLiteral(u"けん.dat.Ab12Cd.kotonoha-tmp") << true;
        QTest::newRow("another file there") << "kotonohamaru" << true;
        QTest::newRow("the folder") << "." << true;
        QTest::newRow("the folder, with a slash") << "./" << true;
        QTest::newRow("the folder, the long way") << "../class" << true;
        QTest::newRow("the list, the long way") << "../class/./so7siyou.dat" << true;
#ifndef _WIN32 // a link there is a shortcut file, which leads nowhere for a write
        QTest::newRow("a link to the list") << "../list-link.csv" << true;
        QTest::newRow("a link to the folder") << "../folder-link" << true;
        QTest::newRow("the list through a linked folder") << "../folder-link/so7siyou.dat" << true;
#endif
        QTest::newRow("a new CSV there") << QStringLiteral(u"きろく.csv") << false;
        QTest::newRow("an old CSV there") << "old.csv" << false;
        QTest::newRow("a new file there, not a CSV") << "kiroku.txt" << true;
        QTest::newRow("beside the folder") << "../class.csv" << false;
        QTest::newRow("a .dat elsewhere") << "../other.dat" << false;
    }
    void csvTargetIsNeverALearnerFile()
    {
        QFETCH(QString, target);
        QFETCH(bool, refused);
        putFile(QStringLiteral("kotonohamaru"), "\x7f" "ELF");
        putFile(QStringLiteral("old.csv"), "old");
#ifndef _WIN32
        QVERIFY(QFile::link(QDir(folder).filePath(QStringLiteral("so7siyou.dat")), root->filePath("list-link.csv")));
        QVERIFY(QFile::link(folder, root->filePath("folder-link")));
#endif
        const QString path = QDir(folder).filePath(target);
        const QString problem = records::csvTargetProblem(path, folder);
        QVERIFY2(problem.isEmpty() != refused, qPrintable(problem));
        QVERIFY(!problem.contains(QLatin1Char('\n')));
#ifndef _WIN32
        // The folder, given as the learners' folder by another name, is still itself.
        QCOMPARE(records::csvTargetProblem(path, root->filePath("folder-link")).isEmpty(), !refused);
#endif
    }

    // The CSV replaces an old one whole, through a temporary file: a failed rename leaves the old
    // file as it was and no temporary file beside it.
    void csvIsWrittenWhole()
    {
        const QString csv = root->filePath(QStringLiteral("kiroku.csv"));
        putFile(csv, "old");
        const records::ClassRecord record = records::readFolder(folder);
        textfiles::setFault([](textfiles::Step step, const QString &) { return step == textfiles::Step::Rename; });
        const bool written = records::writeCsv(csv, record.learners);
        textfiles::setFault({});
        QVERIFY(!written);
        QCOMPARE(fileBytes(csv), QByteArray("old"));
        QCOMPARE(QDir(root->path()).entryList({QStringLiteral("*kotonoha-tmp*")}, QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(records::writeCsv(csv, record.learners));
        QCOMPARE(fileBytes(csv), records::csvBytes(record.learners));
    }

    // Catches columns that cut what they hold at the window's opening size (the fifth kanji as
    // "…", a name after 7 characters) and names under the chart cut after 6: every cell fits its
    // column, a name up to 16 characters whole, a longer one whole in its tool tip; no scroll bar
    // across; under the chart each name whole up to 10 characters, each bar's tool tip whole.
    void everyColumnShowsWhatItHolds()
    {
        const QStringList names = layDownClassOf35();
        std::unique_ptr<records::RecordWindow> window(openWindow());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        window->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/records-class-of-35.png"));
        const QRect room = window->screen()->availableGeometry();
        if (room.width() < 1280)
            QSKIP("the screen is narrower than a school PC's: ctest gives the test one of 1280 by 1024 (tests/CMakeLists.txt)");
        QVERIFY(window->width() >= 1000);
        QVERIFY(window->width() <= room.width());
        QTableView *table = window->table();
        for (int c = 0; c < records::ColumnCount; ++c) qWarning() << "col" << c << table->columnWidth(c);
        qWarning() << window->width() << room;
        QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
        const QFontMetrics metrics = table->fontMetrics();
        const int nameMost = metrics.horizontalAdvance(QString(16, QChar(0x3042)));
        QAbstractItemModel *model = table->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            for (const int c : {records::Name, records::Level, records::Saved, records::WrongPairs, records::Nigate, records::Kanji}) {
                const QModelIndex index = model->index(r, c);
                const QString text = index.data().toString();
                const int needed = metrics.horizontalAdvance(text) + 8;
                if (c == records::Name && metrics.horizontalAdvance(text) > nameMost) {
                    QCOMPARE(index.data(Qt::ToolTipRole).toString(), text);
                    continue;
                }
                QVERIFY2(needed <= table->columnWidth(c),
                         qPrintable(QStringLiteral("%1 needs %2, column %3 is %4").arg(text).arg(needed).arg(c).arg(table->columnWidth(c))));
            }
        }
        const records::ClassChart *chart = window->chart();
        // Not cut at the bottom of its area.
        QVERIFY2(chart->height() <= chart->parentWidget()->height(),
                 qPrintable(QStringLiteral("chart %1 high in %2").arg(chart->height()).arg(chart->parentWidget()->height())));
        for (int i = 0; i < chart->rows().size(); ++i) {
            const QString name = chart->rows().at(i)->name;
            if (name.size() <= 10)
                QCOMPARE(chart->labelText(i), name);
            else
                QVERIFY(chart->labelText(i).endsWith(QChar(0x2026)));
            QVERIFY(records::ClassChart::barText(*chart->rows().at(i)).startsWith(name + QLatin1Char('\n')));
        }
    }

    // Catches the names sitting half a bar to the right, under the gap between their bar and the
    // next: the middle of each name's ink is the middle of its bar, within a pixel and a half.
    void chartNamesSitUnderTheirBars()
    {
        layDownClassOf35();
        std::unique_ptr<records::RecordWindow> window(openWindow());
        const records::ClassChart *chart = window->chart();
        const int count = int(chart->rows().size());
        const QImage picture = chart->image(QSize(44 + 8 + 40 * count, 400)).convertToFormat(QImage::Format_RGB32);
        picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/records-chart.png"));
        // The bars' foot: the lowest line that holds a bar's colour.
        const auto isBar = [](QRgb p) {
            for (const int level : {10, 8, 6}) {
                if (p == records::ClassChart::levelColour(level).rgb())
                    return true;
            }
            return false;
        };
        int foot = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (isBar(picture.pixel(x, y)))
                    foot = y;
            }
        }
        QVERIFY(foot > 0);
        int checked = 0;
        for (int i = 0; i < count; ++i) {
            const int left = 44 + 40 * i;
            double barSum = 0, barCount = 0, inkSum = 0, inkCount = 0;
            for (int x = left - 20; x < left + 60; ++x) {
                if (x < 0 || x >= picture.width())
                    continue;
                if (x >= left && x < left + 40 && isBar(picture.pixel(x, foot))) {
                    barSum += x;
                    ++barCount;
                }
                // The name's ink within the bar's own width, below the foot and its axis line.
                if (x < left || x >= left + 40)
                    continue;
                for (int y = foot + 3; y < picture.height(); ++y) {
                    const int darkness = 255 - qGray(picture.pixel(x, y));
                    inkSum += double(x) * darkness;
                    inkCount += darkness;
                }
            }
            if (barCount == 0 || inkCount == 0)
                continue;
            const double bar = barSum / barCount, ink = inkSum / inkCount;
            QVERIFY2(qAbs(bar - ink) <= 1.5, qPrintable(QStringLiteral("%1: bar at %2, name at %3")
                                                              .arg(chart->rows().at(i)->name).arg(bar).arg(ink)));
            ++checked;
        }
        QCOMPARE(checked, count);
    }

    // Catches a printed chart too small to read: on a page of its own after the table, drawn so
    // that its names print at 8 points or more (read back from the PDF: the picture's resolution
    // on the page and the size of the names in it).
    void printedChartIsReadable()
    {
        layDownClassOf35();
        std::unique_ptr<records::RecordWindow> window(openWindow());
        const QString pdf = root->filePath(QStringLiteral("kiroku.pdf"));
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            printer.setPageOrientation(QPageLayout::Landscape);
            window->printTo(printer);
        }
        const auto run = [](const QString &program, const QStringList &arguments) {
            QProcess process;
            process.start(program, arguments);
            if (!process.waitForFinished(30000) || process.exitCode() != 0)
                return QString();
            return QString::fromUtf8(process.readAllStandardOutput());
        };
        const QString kept = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/records-print.pdf");
        QFile::remove(kept);
        QFile::copy(pdf, kept);
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        if (info.isEmpty())
            QSKIP("pdfinfo and pdfimages (poppler-utils, installed by ./test) read the PDF back");
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        QVERIFY2(pages >= 2, qPrintable(info));
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        const QStringList images = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
        QStringList chart;
        for (const QString &line : images) {
            const QStringList f = line.simplified().split(QLatin1Char(' '));
            if (f.size() > 13 && f.at(0).toInt() > 0 && f.at(2) == QLatin1String("image")
                && (chart.isEmpty() || f.at(3).toInt() > chart.at(3).toInt()))
                chart = f;
        }
        QVERIFY2(!chart.isEmpty(), qPrintable(images.join(QLatin1Char('\n'))));
        QCOMPARE(chart.at(0).toInt(), pages);
        const QString lastPage = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(pages), QStringLiteral("-l"),
                                                                   QString::number(pages), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY2(lastPage.contains(QStringLiteral(u"すすんだページ")), qPrintable(lastPage));
        QVERIFY2(!lastPage.contains(QStringLiteral(u"あおき")), "the chart shares its page with the table");
        // The names' height in the picture's pixels: the chart's font drawn at the print's scale.
        const double ppi = chart.at(12).toDouble();
        QImage probe(10, 10, QImage::Format_RGB32);
        const QFontMetricsF metrics(window->chart()->font(), &probe);
        const double points = metrics.height() * records::kChartScale / ppi * 72;
        QVERIFY2(points >= 8, qPrintable(QStringLiteral("names print at %1 pt").arg(points)));
        // And the whole chart fits across the page.
        const double inches = chart.at(3).toDouble() / ppi;
        QVERIFY2(inches <= 11.7, qPrintable(QStringLiteral("the chart is %1 in wide").arg(inches)));
    }
};

QTEST_MAIN(RecordWindowTest)
#include "tst_recordwindow.moc"
