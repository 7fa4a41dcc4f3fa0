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
#include "screens/records/RecordWindow.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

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
        QTest::addColumn<QStringList>("cells"); // name, level, page, saved, wrong pairs, kanji
        QTest::newRow("readable, log with broken lines")
            << 0 << cells(u"けん|初級|30|2026/11/27 15:04|4|雨(3) 休(1) 小(1) 男(1) 上(1)");
        QTest::newRow("record missing, log read") << 1 << cells(u"はな|きろくが　よめません|||3|上(2) 音(2) 雨(1) 休(1)");
        QTest::newRow("record damaged") << 2 << cells(u"じろう|きろくが　よめません|||0|");
        QTest::newRow("name leading out of the folder") << 3 << cells(u"../そと|きろくが　よめません||||");
        QTest::newRow("advanced") << 4 << cells(u"=1+2|上級|4|2026/11/30 15:04|0|");
        QTest::newRow("intermediate, level cleared") << 5 << cells(u"さぶろう|中級|88|2026/11/30 15:05|0|");
        QTest::newRow("another level time") << 6 << cells(u"しろう|12秒|3|2026/11/30 15:04|0|");
        QTest::newRow("page past the test") << 7 << cells(u"みか|きろくが　よめません|||0|");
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
            u"\uFEFF名前,レベル,すすんだページ（88まで）,さいごの保存,まちがい,よくまちがえる漢字\r\n"
            u"さぶろう,中級,88,2026/11/30 15:05,0,\r\n"
            u"けん,初級,30,2026/11/27 15:04,4,雨(3) 休(1) 小(1) 男(1) 上(1)\r\n"
            u"'=1+2,上級,4,2026/11/30 15:04,0,\r\n"
            u"しろう,12秒,3,2026/11/30 15:04,0,\r\n"
            u"はな,きろくが　よめません,,,3,上(2) 音(2) 雨(1) 休(1)\r\n"
            u"じろう,きろくが　よめません,,,0,\r\n"
            u"../そと,きろくが　よめません,,,,\r\n"
            u"みか,きろくが　よめません,,,0,\r\n").toUtf8();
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
        QTest::newRow("tab") << "\tx" << "'\tx";
        QTest::newRow("carriage return") << "\rx" << "\"'\rx\"";
        QTest::newRow("full-width equals") << QStringLiteral(u"＝1") << QStringLiteral(u"'＝1");
        QTest::newRow("full-width minus") << QStringLiteral(u"－1") << QStringLiteral(u"'－1");
        QTest::newRow("inside is harmless") << "a=b" << "a=b";
        QTest::newRow("comma quoted") << "a,b" << "\"a,b\"";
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
        int opened = 0;
        fake.program.navigator.registerScreen(ui::ScreenId::Records, [&opened] {
            ++opened;
            return nullptr;
        });
        LearnerSelection selection(fake.program, folder);
        selection.open();
        auto *menu = selection.findChild<QMenu *>(QStringLiteral("mnufile"));
        QVERIFY(menu);
        QStringList items;
        for (QAction *a : menu->actions())
            items.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, words(u"学習をする きろくを見る - やめる - おわり"));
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
};

QTEST_MAIN(RecordWindowTest)
#include "tst_recordwindow.moc"
