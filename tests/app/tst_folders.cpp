// Where the program looks for its own files and where it keeps the learners', and the options
// that change it: a wrong choice here scatters or loses a class's progress.
#include "app/CommandLine.h"
#include "app/Folders.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

void touch(const QString &path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

class FoldersTest : public QObject
{
    Q_OBJECT
private slots:
    // The portable folder must win over an install tree around it, or a USB copy inside a
    // folder named bin would look for its sounds elsewhere.
    void programFilesAreFoundInEitherLayout()
    {
        QTemporaryDir root;
        const QString bin = root.filePath(QStringLiteral("usr/bin"));
        QVERIFY(QDir().mkpath(bin));

        // Nothing anywhere: treated as portable, so a build tree still starts where it lies.
        folders::ProgramFiles f = folders::findProgramFiles(bin);
        QVERIFY(!f.installed);
        QCOMPARE(f.waves, bin);

        touch(root.filePath(QStringLiteral("usr/share/kotonohamaru/meijin.wav")));
        f = folders::findProgramFiles(bin);
        QVERIFY(f.installed);
        QCOMPARE(f.waves, QDir::cleanPath(root.filePath(QStringLiteral("usr/share/kotonohamaru"))));
        QCOMPARE(f.modules, QDir::cleanPath(root.filePath(QStringLiteral("usr/" KOTONOHA_MODULE_DIR))));

        touch(bin + QStringLiteral("/meijin.wav"));
        f = folders::findProgramFiles(bin);
        QVERIFY(!f.installed);
        QCOMPARE(f.waves, bin);
        QCOMPARE(f.modules, bin);

        // The Windows installer keeps everything in one folder, with its uninstaller beside it.
        touch(bin + QStringLiteral("/uninstall.exe"));
        f = folders::findProgramFiles(bin);
        QVERIFY(f.installed);
        QCOMPARE(f.waves, bin);
        QCOMPARE(f.modules, bin);
    }

    void dataFolderIsChosenByLayoutAndOption_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("requested");  // "missing", "shared", "locked" or empty
        QTest::addColumn<bool>("programWritable");
        QTest::addColumn<QString>("expected");   // "program", "user", "shared" or "problem"

        QTest::newRow("portable, writable: the program's own folder, as ever")
            << false << QString() << true << "program";
        QTest::newRow("portable on a read-only stick: the user's folder")
            << false << QString() << false << "user";
        QTest::newRow("installed: never the program's folder, even for root")
            << true << QString() << true << "user";
        QTest::newRow("a class folder given: used whatever the layout")
            << true << "shared" << false << "shared";
        QTest::newRow("a folder that does not exist: no start")
            << false << "missing" << true << "problem";
        QTest::newRow("a folder that cannot be written: no start, not a quiet fallback")
            << false << "locked" << true << "problem";
    }

    void dataFolderIsChosenByLayoutAndOption()
    {
        QFETCH(bool, installed);
        QFETCH(QString, requested);
        QFETCH(bool, programWritable);
        QFETCH(QString, expected);

        QTemporaryDir root;
        const QString program = root.filePath(QStringLiteral("program"));
        const QString user = root.filePath(QStringLiteral("home/.local/share/kotonohamaru"));
        const QString shared = root.filePath(QStringLiteral("class 3 組"));
        const QString locked = root.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(program));
        QVERIFY(QDir().mkpath(shared));
        QVERIFY(QDir().mkpath(locked));
        const QMap<QString, QString> named{{QStringLiteral("missing"), root.filePath(QStringLiteral("nowhere"))},
                                           {QStringLiteral("shared"), shared},
                                           {QStringLiteral("locked"), locked}};
        // Tests run as root, who can write anywhere: which folders refuse is told here.
        const auto canWrite = [&](const QString &dir) {
            return !(dir == locked || (dir == program && !programWritable));
        };

        const folders::ProgramFiles files{program, program, installed};
        const folders::DataFolder got =
            folders::chooseDataFolder(files, program, named.value(requested), user, canWrite);

        if (expected == QLatin1String("problem")) {
            QVERIFY(got.path.isEmpty());
            QVERIFY(got.problem.contains(named.value(requested)));
            return;
        }
        QVERIFY2(got.problem.isEmpty(), qPrintable(got.problem));
        const QMap<QString, QString> want{{QStringLiteral("program"), program},
                                          {QStringLiteral("user"), user},
                                          {QStringLiteral("shared"), shared}};
        QCOMPARE(got.path, want.value(expected));
        // The user's folder is made on first use.
        QVERIFY(QFileInfo(got.path).isDir());
    }

    void realWriteCheckSeesAMissingFolder()
    {
        QTemporaryDir root;
        QVERIFY(folders::canWriteIn(root.path()));
        QVERIFY(!folders::canWriteIn(root.filePath(QStringLiteral("gone"))));
        // The check leaves nothing behind in a class's folder.
        QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
    }

    void commandLineIsRead_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<bool>("error");

        QTest::newRow("nothing") << QStringList{} << false << false << QString() << false;
        QTest::newRow("help") << QStringList{"--help"} << true << false << QString() << false;
        QTest::newRow("short help") << QStringList{"-h"} << true << false << QString() << false;
        QTest::newRow("version") << QStringList{"--version"} << false << true << QString() << false;
        QTest::newRow("data dir, two words")
            << QStringList{"--data-dir", "/srv/3年1組"} << false << false << "/srv/3年1組" << false;
        QTest::newRow("data dir with =")
            << QStringList{"--data-dir=/srv/class a"} << false << false << "/srv/class a" << false;
        QTest::newRow("data dir without a folder") << QStringList{"--data-dir"} << false << false << QString() << true;
        QTest::newRow("empty data dir") << QStringList{"--data-dir="} << false << false << QString() << true;
        QTest::newRow("unknown") << QStringList{"--fullscreen"} << false << false << QString() << true;
        // The toolkit reads its own options; taking them for ours would refuse a working command line,
        // and taking their values for ours would swallow the next option.
        QTest::newRow("toolkit options passed over")
            << QStringList{"-platform", "xcb", "--style=Fusion", "--data-dir", "/srv/a", "-reverse"} << false << false
            << "/srv/a" << false;
        QTest::newRow("toolkit option with two dashes")
            << QStringList{"--platform", "offscreen", "--version"} << false << true << QString() << false;
        QTest::newRow("unknown with one dash") << QStringList{"-fullscreen"} << false << false << QString() << true;
        QTest::newRow("a word on its own") << QStringList{"class"} << false << false << QString() << true;
    }

    void commandLineIsRead()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, help);
        QFETCH(bool, version);
        QFETCH(QString, dataDir);
        QFETCH(bool, error);
        const commandline::Options o = commandline::parse(arguments);
        QCOMPARE(o.help, help);
        QCOMPARE(o.version, version);
        QCOMPARE(o.dataDir, dataDir);
        QCOMPARE(!o.error.isEmpty(), error);
    }
};

QTEST_MAIN(FoldersTest)
#include "tst_folders.moc"
