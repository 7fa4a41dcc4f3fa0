// Learner selection offscreen: its controls as opened, choosing, adding and deleting learners,
// the refusals, and failed writes that must leave every file as it was.
#include "Files.h"
#include "Fakes.h"
#include "app/Screens.h"
#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerName.h"
#include "screens/learners/LearnerSelection.h"
#include "screens/learners/ClassFiles.h"
#include "learnerfiles/TextFiles.h"
#include "learnerfiles/WriteLater.h"
#include "learnerfiles/LearnerList.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// Lets textfiles::Step be used as a QTest data column.
Q_DECLARE_METATYPE(textfiles::Step)

namespace {

// The child's message for a failed add. When the folder cannot be written, the teacher's text is
// appended to it.
const QString kNotRecorded = QStringLiteral(u"名前を　きろくできなかったよ。\rせんせいに　しらせてね。");
// The child's message for a failed delete, used the same way as kNotRecorded.
const QString kNotDeleted = QStringLiteral(u"名前を　けせなかったよ。\rせんせいに　しらせてね。");
const QString kList = QStringLiteral("so7siyou.dat");
const QString kTarou = QStringLiteral(u"たろう");
const QString kHanako = QStringLiteral(u"はなこ");
const QString kJirou = QStringLiteral(u"じろう");

// The result's value() is taken directly, so only strings that do convert to CP932 are passed
// here.
QByteArray cp932(const QString &s)
{
    return textfiles::toCp932(s).value();
}

// Builds the list file layout: a count line with a blank on each side, then each name in CP932,
// all ended by CRLF. For example, {"ken"} gives " 1 \r\nken\r\n", and an empty list gives " 0
// \r\n".
QByteArray listBytes(const QStringList &names)
{
    QByteArray bytes = " " + QByteArray::number(names.size()) + " \r\n";
    for (const QString &n : names)
        bytes += cp932(n) + "\r\n";
    return bytes;
}

} // namespace

class LearnerSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts in a new empty temporary folder made current, with a new FakeProgram and
    // all screens registered.
    void init()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_fake = std::make_unique<FakeProgram>();
        registerScreens(m_fake->program);
    }
    void cleanup()
    {
        // Clears the fault hook so it cannot reach the next test. It deletes the current screen
        // and runs deferred deletes so closed windows go before the program they use. It then
        // leaves the temporary folder before that folder is removed.
        textfiles::setFault({});
        delete m_fake->program.navigator.current();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fake.reset();
        QDir::setCurrent(QDir::tempPath());
        m_dir.reset();
    }

    // Catches a window that freezes while another copy holds the folder: the add waits on the
    // writer thread, はじめる says so and takes no second click, and the add is made once when the
    // folder is free.
    void anAddWaitsForTheFolderWithoutFreezing()
    {
        // A plain widget is registered for the test screen, so a finished add shows up as
        // "frmkanjit".
        registerTestScreen();
        open();
        // A second FolderLock on the same folder stands for another copy of the program holding
        // it.
        FolderLock other(QDir::currentPath());
        QVERIFY(other.acquire());
        QTest::mouseClick(button("Option3"), Qt::LeftButton);
        typeName(kTarou);
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        QVERIFY(!button("Command2")->isEnabled());
        // The waiting caption may appear only after a delay, so the check polls for up to 2000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(button("Command2")->text(), QStringLiteral(u"まってね…"), 2000);
        // The button is disabled, so this click must do nothing, and the screen stays on the
        // selection window.
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        QCOMPARE(currentScreen(), QStringLiteral("frmsiyousya"));
        // Once the lock is released, queued calls are delivered, the writer is waited on, and
        // queued calls are delivered again. This lets the finished add reach the window.
        other.release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        writelater::waitForAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCOMPARE(fileBytes(kList), listBytes({kTarou}));
        QCOMPARE(currentScreen(), QStringLiteral("frmkanjit"));
    }

    // Catches a machine-speed triple click on きろくを見る opening three record windows.
    void theRecordOpensOnce()
    {
        // Three triggers run back to back without the event loop, so exactly one visible record
        // window must result.
        LearnerSelection *w = open();
        QVERIFY(w);
        auto *action = w->findChild<QAction *>(QStringLiteral("mnukiroku"));
        QVERIFY(action);
        for (int i = 0; i < 3; ++i)
            action->trigger();
        int shown = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            shown += top->isVisible() && top->inherits("records::RecordWindow");
        QCOMPARE(shown, 1);
        // Record windows are top-level and are not the navigator's current screen, so cleanup()
        // would not delete them.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->inherits("records::RecordWindow"))
                delete top;
        }
    }

    void controlsStandAsDesignedAtOpening_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        // The row tag is also the control's object name.
        const auto row = [](const char *name, QRect place, const QString &caption, const QString &tip,
                            qreal points, bool visible, bool enabled) {
            QTest::newRow(name) << QString::fromLatin1(name) << place << caption << tip << points << visible << enabled;
        };
        row("Option2", {8, 8, 137, 33}, QStringLiteral(u"えらぶ"), QStringLiteral(u"自分だけの学習の記録をつけるとき"), 12, true, true);
        row("Option3", {152, 8, 137, 33}, QStringLiteral(u"あたらしい名前"), QStringLiteral(u"学習者が新しくなるとき"), 12, true, true);
        row("cmddel", {304, 8, 137, 33}, QStringLiteral(u"名前をけす"), QStringLiteral(u"学習者を消します。"), 12, true, false);
        // List1 and Text1 share a top-left corner. Only one of them is visible at a time,
        // depending on the mode.
        row("List1", {16, 48, 185, 151}, QString(), QString(), 15.75, true, true);
        row("Text1", {16, 48, 217, 33}, QString(), QString(), 15.75, false, true);
        row("Frame1", {256, 56, 153, 145}, QString(), QString(), 9, false, true);
        // The level options sit inside Frame1, so their geometry is relative to the frame.
        row("Option1", {8, 16, 137, 33}, QStringLiteral(u"初級(１０秒)"), QString(), 12, false, true);
        row("Option4", {8, 56, 137, 33}, QStringLiteral(u"中級（８秒）"), QString(), 12, false, true);
        row("Option5", {8, 96, 137, 33}, QStringLiteral(u"上級（６秒）"), QString(), 12, false, true);
        row("Command2", {112, 224, 193, 33}, QStringLiteral(u"はじめる"), QStringLiteral(u"学習を始めます。"), 20.25, true, false);
        row("cmdnigate", {8, 224, 97, 33}, QStringLiteral(u"にがて"), QStringLiteral(u"いま　れんしゅうする　にがては　ないよ"), 12, true, false);
        row("cmdcancel", {360, 224, 73, 33}, QStringLiteral(u"やめる"), QStringLiteral(u"表紙にもどります。"), 12, true, true);
    }
    void controlsStandAsDesignedAtOpening()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(qreal, points);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        LearnerSelection *w = open();
        auto *c = w->findChild<QWidget *>(name);
        QVERIFY(c);
        QCOMPARE(c->geometry(), place);
        // Only buttons carry a caption. The list and the text box are checked only for tooltip,
        // font and state.
        if (auto *b = qobject_cast<QAbstractButton *>(c))
            QCOMPARE(b->text(), caption);
        QCOMPARE(c->toolTip(), toolTip);
#ifdef _WIN32
        // BIZ UD first on Windows, where it comes with the system (and MS before Yu after it).
        QCOMPARE(c->font().family(), QStringLiteral("BIZ UDMincho"));
#else
        QCOMPARE(c->font().family(), QStringLiteral(u"ＭＳ 明朝"));
#endif
        // The point sizes 15.75 and 20.25 are exact binary fractions, so an exact comparison
        // holds.
        QCOMPARE(c->font().pointSizeF(), points);
        // open() shows the window, so isVisible reflects the mode: the new-name controls start
        // hidden.
        QCOMPARE(c->isVisible(), visible);
        QCOMPARE(c->isEnabled(), enabled);
    }

    void windowIsAFixedDialogCentredOnTheDisplay()
    {
        LearnerSelection *w = open();
        QCOMPARE(w->windowTitle(), QStringLiteral(u"ことのは丸　Ver 3     がくしゅうするひとをえらびます"));
        // The central widget excludes the menu bar and frame. Equal minimum and maximum sizes mean
        // the window cannot be resized.
        QCOMPARE(w->centralWidget()->size(), QSize(456, 268));
        QCOMPARE(w->minimumSize(), w->maximumSize());
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        const QRect display = w->screen()->geometry();
        // A tolerance of one pixel allows for halving odd widths and heights.
        QVERIFY(qAbs(w->frameGeometry().center().x() - display.center().x()) <= 1);
        QVERIFY(qAbs(w->frameGeometry().center().y() - display.center().y()) <= 1);
        // The window opens in choose mode, at the first level, with no row selected, yet the start
        // menu entry is already enabled.
        QVERIFY(button("Option2")->isChecked());
        QVERIFY(option("Option1")->isChecked());
        QVERIFY(action("mnugakusyu")->isEnabled());
        QCOMPARE(w->findChild<QListWidget *>("List1")->currentRow(), -1);
    }

    void openingResetsTheSharedValues()
    {
        // Values left by an earlier screen. Opening must clear the name and set 10 seconds.
        m_fake->program.state.learnerName = kHanako;
        m_fake->program.state.secondsPerPage = 6;
        open();
        QCOMPARE(m_fake->program.state.learnerName, QString());
        QCOMPARE(m_fake->program.state.secondsPerPage, qint16(10));
    }

    void missingListFileIsCreatedEmpty()
    {
        LearnerSelection *w = open();
        // With no list file, opening writes one holding a zero count.
        QCOMPARE(fileBytes(kList), QByteArray(" 0 \r\n"));
        QCOMPARE(w->findChild<QListWidget *>("List1")->count(), 0);
    }

    void listFileNamesAreShownInFileOrder()
    {
        // Names are shown in file order, not sorted.
        putFile(kList, listBytes({kJirou, kTarou, kHanako}));
        open();
        QCOMPARE(shownNames(), (QStringList{kJirou, kTarou, kHanako}));
    }

    // An empty list, then たろう at the level left selected; the test screen takes over.
    void addingTarouToAnEmptyList()
    {
        // A new record is "0,10": the 10 is the seconds of the first level, which is the one left
        // selected.
        putFile(kList, " 0 \r\n");
        open();
        addLearner(kTarou);
        QCOMPARE(fileBytes(kList), " 1 \r\n" + cp932(kTarou) + "\r\n");
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), QByteArray("0,10\r\n"));
        QCOMPARE(m_fake->program.state.learnerName, kTarou);
        QCOMPARE(m_fake->program.state.secondsPerPage, qint16(10));
        QCOMPARE(currentScreen(), QStringLiteral("frmkanjit"));
        QVERIFY(m_fake->boxes.shown.isEmpty());
    }

    // Catches a screen or the writer that opens the learner files where the process happens to
    // stand (a file dialog or a second folder may move it) instead of the program's own folder.
    void filesGoToTheLearnersFolderWhereverTheProcessStands()
    {
        // The learners folder is the test's temporary folder. The process is then moved to another
        // folder holding an empty list, before the screen opens.
        putFile(kList, " 1 \r\nken\r\n");
        putFile(QStringLiteral("ken.dat"), " 3  8 \r\n");
        QTemporaryDir elsewhere;
        putFile(elsewhere.filePath(kList), " 0 \r\n");
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        open();
        QCOMPARE(shownNames(), QStringList{QStringLiteral("ken")});
        // Both the read and the add must use the learners folder. Afterwards the other folder
        // holds only its own untouched list.
        addLearner(kTarou);
        QVERIFY(QDir::setCurrent(m_dir->path()));
        QCOMPARE(fileBytes(kList), " 2 \r\nken\r\n" + cp932(kTarou) + "\r\n");
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), QByteArray("0,10\r\n"));
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{kList});
        QCOMPARE(fileBytes(elsewhere.filePath(kList)), QByteArray(" 0 \r\n"));
    }

    // Catches a load that the list on show does not follow, one told as done when nothing was
    // loaded, and a refused zip that changes the folder.
    void classZipLoadedFromTheMenu_data()
    {
        QTest::addColumn<bool>("good");
        QTest::newRow("another class's zip") << true;
        QTest::newRow("no zip at all") << false;
    }
    void classZipLoadedFromTheMenu()
    {
        QFETCH(bool, good);
        putFile(kList, " 1 \r\nken\r\n");
        putFile(QStringLiteral("ken.dat"), " 3  8 \r\n");
        // Bytes that begin like a zip but are not one, so the load must be refused.
        QByteArray bytes = "PK\x03\x04 not really";
        if (good) {
            QTemporaryDir other;
            putFile(other.filePath(kList), " 1 \r\n" + cp932(kTarou) + "\r\n");
            putFile(other.filePath(QStringLiteral(u"たろう.dat")), " 5  6 \r\n");
            // Builds a real zip from another folder holding たろう's list line and record. It must
            // report no problem.
            const classzip::Download download = classzip::download(other.path());
            QCOMPARE(download.problem, classzip::Problem::None);
            bytes = download.zip;
        }
        open();
        // ClassFiles is found under the window and loaded directly, with no file dialog.
        auto *files = window()->findChild<ClassFiles *>();
        QVERIFY(files);
        files->load(QStringLiteral("class.zip"), bytes);
        settle();
        QCOMPARE(m_fake->boxes.shown.size(), 1);
        // A good zip adds たろう after ken, in the list shown, in the file and as a record. A refused
        // zip leaves the folder as it was. Either way exactly one message box appears.
        const QStringList names = good ? QStringList{QStringLiteral("ken"), kTarou} : QStringList{QStringLiteral("ken")};
        QCOMPARE(shownNames(), names);
        QCOMPARE(fileBytes(kList), listBytes(names));
        // "<missing>" is the value compared when the file must not exist.
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), good ? QByteArray(" 5  6 \r\n") : QByteArray("<missing>"));
        QVERIFY(m_fake->boxes.shown[0].text.startsWith(good ? QStringLiteral(u"よみこんだよ。") : QStringLiteral(u"よみこめなかったよ。")));
    }

    void levelButtonSetsTheNewRecordsSeconds_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<qint16>("seconds");
        QTest::newRow("beginner") << QStringLiteral("Option1") << qint16(10);
        QTest::newRow("intermediate") << QStringLiteral("Option4") << qint16(8);
        QTest::newRow("advanced") << QStringLiteral("Option5") << qint16(6);
    }
    void levelButtonSetsTheNewRecordsSeconds()
    {
        QFETCH(QString, level);
        QFETCH(qint16, seconds);
        registerTestScreen();
        open();
        QTest::mouseClick(button("Option3"), Qt::LeftButton);
        QTest::mouseClick(option("Option5"), Qt::LeftButton); // a change of mind counts for nothing
        QTest::mouseClick(option(level), Qt::LeftButton);
        typeName(kTarou);
        pressStart();
        // The second field of the new record is the level's seconds. For example, Option4 gives
        // "0,8\r\n".
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), "0," + QByteArray::number(seconds) + "\r\n");
        QCOMPARE(m_fake->program.state.secondsPerPage, seconds);
        QCOMPARE(currentScreen(), QStringLiteral("frmkanjit"));
    }

    void threeLearnersAreAppendedInOrder()
    {
        // Each pass reopens the window, so each add is appended to the list as re-read from the
        // file.
        for (const QString &name : {kTarou, kHanako, kJirou}) {
            open();
            addLearner(name);
        }
        QCOMPARE(fileBytes(kList), listBytes({kTarou, kHanako, kJirou}));
        open();
        QCOMPARE(shownNames(), (QStringList{kTarou, kHanako, kJirou}));
    }

    void deletingALearner_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("learnerName");
        // After a delete the last remaining row is selected, and its name becomes learnerName.
        // Deleting row 1 of three leaves {たろう, じろう}, so じろう is chosen.
        QTest::newRow("middle of three") << QStringList{kTarou, kHanako, kJirou} << 1 << true
                                         << QStringList{kTarou, kJirou} << kJirou;
        QTest::newRow("last of three") << QStringList{kTarou, kHanako, kJirou} << 2 << true
                                       << QStringList{kTarou, kHanako} << kHanako;
        // Deleting the only learner leaves no row, so learnerName is empty.
        QTest::newRow("the only one") << QStringList{kTarou} << 0 << true << QStringList() << QString();
        // Answering No changes nothing, and the first row stays chosen.
        QTest::newRow("answered No") << QStringList{kTarou, kHanako} << 0 << false
                                     << QStringList{kTarou, kHanako} << kTarou;
    }
    void deletingALearner()
    {
        QFETCH(QStringList, names);
        QFETCH(int, row);
        QFETCH(bool, yes);
        QFETCH(QStringList, left);
        QFETCH(QString, learnerName);
        putFile(kList, listBytes(names));
        // Every listed learner gets a record, so the check below can see exactly which records
        // went with their names.
        for (const QString &n : names)
            putFile(n + ".dat", "0,8\r\n");
        open();
        choose(row);
        // The answer the fake gives to the coming question box.
        m_fake->boxes.answers = {yes};
        pressDelete();

        QCOMPARE(m_fake->boxes.shown.size(), 1);
        QCOMPARE(m_fake->boxes.shown[0].text, QStringLiteral(u"消していいですか。"));
        QCOMPARE(m_fake->boxes.shown[0].title, QStringLiteral(u"学習者の削除"));
        QVERIFY(m_fake->boxes.shown[0].question);
        QCOMPARE(shownNames(), left);
        QCOMPARE(fileBytes(kList), listBytes(left));
        for (const QString &n : names)
            QCOMPARE(QFile::exists(n + ".dat"), left.contains(n));
        QCOMPARE(m_fake->program.state.learnerName, learnerName);
        auto *list = window()->findChild<QListWidget *>("List1");
        // After a delete the current row is the last one, -1 when the list is empty. After No it
        // stays where it was.
        QCOMPARE(list->currentRow(), yes ? int(left.size()) - 1 : row);
        // After the last name is gone the buttons keep their state.
        QVERIFY(button("Command2")->isEnabled());
        QVERIFY(button("cmddel")->isEnabled());
    }

    // Catches a teacher's doubled time that is not kept per learner, not shown for the learner
    // chosen, offered without a learner, or left behind for a name that is deleted.
    void doubledTimeIsATeachersSettingPerLearner()
    {
        // Only たろう has a record.
        putFile(kList, listBytes({kTarou, kHanako}));
        putFile(QStringLiteral(u"たろう.dat"), "0,10\r\n");
        open();
        QAction *doubled = action("mnujikan");
        QVERIFY(doubled->isCheckable());
        QVERIFY(!doubled->isEnabled());
        choose(0);
        QVERIFY(doubled->isEnabled());
        QVERIFY(!doubled->isChecked());
        doubled->trigger();
        settle();
        // The doubled time is written to its own file, holding "2", and not to the record.
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.jkn")), QByteArray("2\r\n"));
        // The record and the list are not touched: older copies read them as before.
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), QByteArray("0,10\r\n"));
        QCOMPARE(fileBytes(kList), listBytes({kTarou, kHanako}));
        // The check state is read again for each learner chosen, so はなこ shows unchecked and たろう
        // checked again.
        choose(1);
        QVERIFY(!doubled->isChecked());
        choose(0);
        QVERIFY(doubled->isChecked());
        // New-name mode disables the setting. Back in choose mode it returns only after a learner
        // is chosen.
        QTest::mouseClick(button("Option3"), Qt::LeftButton);
        QVERIFY(!doubled->isEnabled());
        QTest::mouseClick(button("Option2"), Qt::LeftButton);
        choose(0);
        QVERIFY(doubled->isChecked());
        m_fake->boxes.answers = {true};
        // The delete also removes the doubled-time file. The one box is the question.
        pressDelete();
        QVERIFY(!QFile::exists(QStringLiteral(u"たろう.jkn")));
        QVERIFY(m_fake->boxes.shown.size() == 1);
    }

    // After the only learner is deleted nothing is selected, so the second delete asks nothing and
    // writes nothing.
    void deleteWithNothingSelectedDoesNothing()
    {
        putFile(kList, listBytes({kTarou}));
        open();
        choose(0);
        m_fake->boxes.answers = {true};
        pressDelete();
        pressDelete();
        QCOMPARE(m_fake->boxes.shown.size(), 1);
        QCOMPARE(fileBytes(kList), QByteArray(" 0 \r\n"));
    }

    // たろう has no record file, yet the delete still takes the name, with no second box.
    void deletingALearnerWithoutARecordStillTakesTheName()
    {
        putFile(kList, listBytes({kTarou, kHanako}));
        open();
        choose(0);
        m_fake->boxes.answers = {true};
        pressDelete();
        QCOMPARE(fileBytes(kList), listBytes({kHanako}));
        QCOMPARE(m_fake->boxes.shown.size(), 1);
    }

    void switchingBackToChooseModeNeedsANewChoice()
    {
        putFile(kList, listBytes({kTarou}));
        open();
        choose(0);
        QVERIFY(button("Command2")->isEnabled());
        // Switching to new-name mode hides the list, shows the text box and the level frame, and
        // disables delete.
        QTest::mouseClick(button("Option3"), Qt::LeftButton);
        QVERIFY(window()->findChild<QLineEdit *>("Text1")->isVisible());
        QVERIFY(!window()->findChild<QListWidget *>("List1")->isVisible());
        QVERIFY(window()->findChild<QGroupBox *>("Frame1")->isVisible());
        QVERIFY(!button("cmddel")->isEnabled());
        // The text box took the focus, which enables starting even while it is empty.
        QVERIFY(button("Command2")->isEnabled());
        QVERIFY(action("mnugakusyu")->isEnabled());

        // Back in choose mode, starting is disabled until a learner is chosen again.
        QTest::mouseClick(button("Option2"), Qt::LeftButton);
        QVERIFY(!window()->findChild<QLineEdit *>("Text1")->isVisible());
        QVERIFY(!window()->findChild<QGroupBox *>("Frame1")->isVisible());
        QVERIFY(!button("Command2")->isEnabled());
        QVERIFY(!action("mnugakusyu")->isEnabled());
        // Clicking the name that is still selected chooses it again.
        auto *list = window()->findChild<QListWidget *>("List1");
        // The row is still the current one, so this checks that the click itself counts as a
        // choice, without any change of row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QVERIFY(button("Command2")->isEnabled());
        QVERIFY(action("mnugakusyu")->isEnabled());
    }

    void startingWithoutANameShowsTheError()
    {
        open();
        // The menu start stays enabled with nothing chosen. It answers with an error box, not a
        // question.
        action("mnugakusyu")->trigger();
        QCOMPARE(m_fake->boxes.shown.size(), 1);
        QCOMPARE(m_fake->boxes.shown[0].text, QStringLiteral(u"名前を書いてね。"));
        QCOMPARE(m_fake->boxes.shown[0].title, QStringLiteral(u"エラー"));
        QVERIFY(!m_fake->boxes.shown[0].question);
        QCOMPARE(currentScreen(), QStringLiteral("frmsiyousya"));

        // In new-name mode an empty box makes "はじめる" do nothing at all.
        QTest::mouseClick(button("Option3"), Qt::LeftButton);
        // The text box is empty, so no box is added and the screen does not change.
        pressStart();
        QCOMPARE(m_fake->boxes.shown.size(), 1);
        QCOMPARE(currentScreen(), QStringLiteral("frmsiyousya"));
    }

    // The program's own test screen then starts where the chosen learner's record says: catches
    // a hand-over that names the wrong learner, or none.
    void choosingFromTheListHandsTheNameOver_data()
    {
        QTest::addColumn<bool>("testScreen");
        QTest::newRow("to a stand-in test screen") << true;
        QTest::newRow("to the program's own test screen") << false;
    }
    void choosingFromTheListHandsTheNameOver()
    {
        QFETCH(bool, testScreen);
        // One row uses the plain widget registered for the test screen. The other keeps the
        // program's own screen from registerScreens.
        if (testScreen)
            registerTestScreen();
        putFile(kList, listBytes({kTarou, kHanako}));
        putFile(QStringLiteral(u"はなこ.dat"), " 5  6 \r\n");
        open();
        QTest::mouseClick(option("Option4"), Qt::LeftButton); // shown only in new-name mode; counts for nothing here
        choose(1);
        // Choosing from the list sets learnerName at once, before the start.
        QCOMPARE(m_fake->program.state.learnerName, kHanako);
        action("mnugakusyu")->trigger();
        QCOMPARE(currentScreen(), QStringLiteral("frmkanjit"));
        QCOMPARE(m_fake->program.state.learnerName, kHanako);
        if (!testScreen) {
            // Both values come from はなこ's record " 5  6 ", which the start must only read: its
            // bytes are compared unchanged below.
            QCOMPARE(window()->findChild<QLabel *>(QStringLiteral("lblkai"))->text(), QStringLiteral(u"6ページ"));
            QCOMPARE(m_fake->program.state.secondsPerPage, qint16(6));
        }
        QCOMPARE(fileBytes(QStringLiteral(u"はなこ.dat")), QByteArray(" 5  6 \r\n"));
        QCOMPARE(fileBytes(kList), listBytes({kTarou, kHanako}));
    }

    void badNewNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<learners::NameProblem>("problem");
        // Each name is paired with the reason it must be refused. "KEN" clashes with the listed
        // "Ken" whatever the case. "so7siyou" is the list file's own base name.
        QTest::newRow("blanks only") << QStringLiteral("  ") << learners::NameProblem::Blank;
        QTest::newRow("leading blank") << QStringLiteral(u" たろう") << learners::NameProblem::EdgeBlank;
        QTest::newRow("path") << QStringLiteral("../x") << learners::NameProblem::PathCharacter;
        QTest::newRow("device") << QStringLiteral("con") << learners::NameProblem::DeviceName;
        QTest::newRow("emoji") << QStringLiteral(u"たろう😀") << learners::NameProblem::NotCp932;
        QTest::newRow("list file") << QStringLiteral("so7siyou") << learners::NameProblem::ListFileName;
        QTest::newRow("already listed, other case") << QStringLiteral("KEN") << learners::NameProblem::AlreadyListed;
    }
    void badNewNamesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(learners::NameProblem, problem);
        // Only Ken is listed, with a record. After a refusal the folder must still hold just those
        // two files.
        const QByteArray list = listBytes({QStringLiteral("Ken")});
        putFile(kList, list);
        putFile(QStringLiteral("Ken.dat"), " 40  8 \r\n");
        open();
        addLearner(name);
        QCOMPARE(m_fake->boxes.shown.size(), 1);
        QCOMPARE(m_fake->boxes.shown[0].text, learners::refusalText(problem));
        QCOMPARE(currentScreen(), QStringLiteral("frmsiyousya"));
        QCOMPARE(m_fake->program.state.learnerName, QString());
        QCOMPARE(fileBytes(kList), list);
        QCOMPARE(fileBytes(QStringLiteral("Ken.dat")), QByteArray(" 40  8 \r\n"));
        // No record, temporary file or lock may be left behind by the refused add.
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("Ken.dat"), kList}));
        // The typed name stays, ready to be mended.
        QCOMPARE(window()->findChild<QLineEdit *>("Text1")->text(), name);
    }

    // The list write fails after the new record was written: the record goes back to what it was.
    void failedListWriteLeavesEveryFileAsItWas_data()
    {
        QTest::addColumn<QByteArray>("oldRecord");
        QTest::newRow("no record before") << QByteArray();
        QTest::newRow("a stray record before") << QByteArray(" 12  8 \r\n");
    }
    void failedListWriteLeavesEveryFileAsItWas()
    {
        QFETCH(QByteArray, oldRecord);
        const QByteArray list = listBytes({kHanako});
        putFile(kList, list);
        putFile(QStringLiteral(u"はなこ.dat"), " 5  8 \r\n");
        if (!oldRecord.isEmpty())
            putFile(QStringLiteral(u"たろう.dat"), oldRecord);
        // Only writes to the list file fail, so the new record is written first and then has to be
        // undone.
        textfiles::setWriteFault([](const QString &file) { return file == kList; });
        open();
        addLearner(kTarou);

        QCOMPARE(m_fake->boxes.shown.size(), 1);
        QCOMPARE(m_fake->boxes.shown[0].text, QStringLiteral(u"名前を　きろくできなかったよ。\rせんせいに　しらせてね。"));
        QCOMPARE(fileBytes(kList), list);
        QCOMPARE(fileBytes(QStringLiteral(u"はなこ.dat")), QByteArray(" 5  8 \r\n"));
        // The undo removes the new record, or puts a record that was already there back as it was.
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), oldRecord.isEmpty() ? QByteArray("<missing>") : oldRecord);
        QCOMPARE(currentScreen(), QStringLiteral("frmsiyousya"));
        QCOMPARE(shownNames(), QStringList{kHanako});

        // Once the disk has room again the same click goes through.
        textfiles::setWriteFault({});
        pressStart();
        QCOMPARE(fileBytes(kList), listBytes({kHanako, kTarou}));
        QCOMPARE(currentScreen(), QStringLiteral("frmkanjit"));
    }

    void failedRecordWriteLeavesTheList()
    {
        const QByteArray list = listBytes({kHanako});
        putFile(kList, list);
        // A folder with the record's name makes writing the record fail before the list is
        // touched.
        QVERIFY(QDir().mkdir(QStringLiteral(u"たろう.dat")));
        open();
        addLearner(kTarou);
        QCOMPARE(m_fake->boxes.shown.size(), 1);
        QCOMPARE(fileBytes(kList), list);
        QCOMPARE(currentScreen(), QStringLiteral("frmsiyousya"));
    }

    void failedDeleteKeepsTheLearner()
    {
        const QByteArray list = listBytes({kTarou, kHanako});
        putFile(kList, list);
        putFile(QStringLiteral(u"たろう.dat"), " 30  6 \r\n");
        // Every write fails. The first box is the question, the second the failure.
        textfiles::setWriteFault([](const QString &) { return true; });
        open();
        choose(0);
        m_fake->boxes.answers = {true};
        pressDelete();
        QCOMPARE(m_fake->boxes.shown.size(), 2);
        QCOMPARE(m_fake->boxes.shown[1].text, QStringLiteral(u"名前を　けせなかったよ。\rせんせいに　しらせてね。"));
        QCOMPARE(fileBytes(kList), list);
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), QByteArray(" 30  6 \r\n"));
        QCOMPARE(shownNames(), (QStringList{kTarou, kHanako}));
        // The learner stays chosen after the failed delete.
        QCOMPARE(m_fake->program.state.learnerName, kTarou);
    }

    // A folder whose lock cannot be made (a read-only share, a server gone; here something in the
    // lock's place): the child is told at once, and the teacher which folder and what to do.
    void aFolderThatCannotBeWrittenIsNamedAtOnce()
    {
        const QByteArray list = listBytes({kTarou, kHanako});
        putFile(kList, list);
        putFile(QStringLiteral(u"たろう.dat"), " 30  6 \r\n");
        // A folder in the lock file's place means the lock can never be made.
        QVERIFY(QDir().mkdir(QStringLiteral("so7siyou.lock")));
        // The teacher's text must name the folder in the platform's own path form.
        const QString teacher = folderProblemText(FolderProblem::Unwritable, QDir::currentPath());
        QVERIFY(teacher.contains(QDir::toNativeSeparators(QDir::currentPath())));
        open();
        QElapsedTimer timer;
        timer.start();
        addLearner(QStringLiteral("ken"));
        QCOMPARE(m_fake->boxes.shown.size(), 1);
        QCOMPARE(m_fake->boxes.shown[0].text, kNotRecorded + teacher);
        choose(0);
        m_fake->boxes.answers = {true};
        pressDelete();
        // Three boxes: the failed add, the delete question and the failed delete. Both messages
        // carry the teacher's text.
        QCOMPARE(m_fake->boxes.shown.size(), 3);
        QCOMPARE(m_fake->boxes.shown[2].text, kNotDeleted + teacher);
        // Both failures must be reported within two seconds, with no waiting as there is for a
        // busy folder.
        QVERIFY(timer.elapsed() < 2000);
        QCOMPARE(fileBytes(kList), list);
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), QByteArray(" 30  6 \r\n"));
        QVERIFY(!QFile::exists(QStringLiteral("ken.dat")));
        QCOMPARE(currentScreen(), QStringLiteral("frmsiyousya"));
    }

    // An older list may hold a name twice; deleting one line must not take the other's record.
    void deletingOneOfTwoEqualLinesKeepsTheRecord()
    {
        // After the delete one line still names たろう, so the record must stay.
        putFile(kList, listBytes({kTarou, kTarou}));
        putFile(QStringLiteral(u"たろう.dat"), " 30  6 \r\n");
        open();
        choose(0);
        m_fake->boxes.answers = {true};
        pressDelete();
        QCOMPARE(fileBytes(kList), listBytes({kTarou}));
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), QByteArray(" 30  6 \r\n"));
    }

    // Any step of an add that fails, the undo included, ends with the list as it was and no
    // listed learner changed; the child is told. Only a failed undo leaves the new record, unlisted.
    void failedStepOfAnAddLeavesTheListAsItWas_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<textfiles::Step>("step");
        QTest::addColumn<QByteArray>("oldRecord");
        QTest::addColumn<bool>("undoFails");
        using S = textfiles::Step;
        const QString record = QStringLiteral(u"たろう.dat");
        for (const auto &[tag, step] : {std::pair{"write", S::Write}, std::pair{"sync", S::Sync}, std::pair{"rename", S::Rename}}) {
            QTest::addRow("record %s", tag) << record << step << QByteArray() << false;
            QTest::addRow("list %s", tag) << kList << step << QByteArray() << false;
            QTest::addRow("list %s over a stray record", tag) << kList << step << QByteArray(" 12  8 \r\n") << false;
        }
        QTest::newRow("list fails, removing the new record fails too") << kList << S::Rename << QByteArray() << true;
        QTest::newRow("list fails, putting back the stray record fails too") << kList << S::Rename << QByteArray(" 12  8 \r\n") << true;
    }
    void failedStepOfAnAddLeavesTheListAsItWas()
    {
        QFETCH(QString, failing);
        QFETCH(textfiles::Step, step);
        QFETCH(QByteArray, oldRecord);
        QFETCH(bool, undoFails);
        const QString record = QStringLiteral(u"たろう.dat");
        const QByteArray list = listBytes({kHanako});
        putFile(kList, list);
        putFile(QStringLiteral(u"はなこ.dat"), " 5  8 \r\n");
        if (!oldRecord.isEmpty())
            putFile(record, oldRecord);
        // A shared counter, so the copies of the lambda taken by setFault all count the same
        // writes.
        auto recordWrites = std::make_shared<int>(0);
        textfiles::setFault([=](textfiles::Step s, const QString &file) {
            // The first write of the record, the new "0,10", is let through. A later write is the
            // undo putting back the record that was there, and it fails only when undoFails.
            if (file == record && s == textfiles::Step::Write && ++*recordWrites > 1)
                return undoFails; // the second write of the record puts back the stray one
            // With undoFails, removing the new record fails too. When no record was there before,
            // the new one then stays.
            if (undoFails && file == record && s == textfiles::Step::Remove)
                return true;
            return file == failing && s == step;
        });
        open();
        addLearner(kTarou);

        QCOMPARE(m_fake->boxes.shown.size(), 1);
        QCOMPARE(m_fake->boxes.shown[0].text, kNotRecorded);
        QCOMPARE(fileBytes(kList), list);
        QCOMPARE(fileBytes(QStringLiteral(u"はなこ.dat")), QByteArray(" 5  8 \r\n"));
        // When the undo fails the new record is left unlisted. Otherwise the record is gone, or is
        // the one that was there before.
        const QByteArray recordLeft = undoFails ? QByteArray("0,10\r\n")
                                                : oldRecord.isEmpty() ? QByteArray("<missing>") : oldRecord;
        QCOMPARE(fileBytes(record), recordLeft);
        QCOMPARE(currentScreen(), QStringLiteral("frmsiyousya"));
        QCOMPARE(shownNames(), QStringList{kHanako});
        // No learner is chosen after any failed add.
        QCOMPARE(m_fake->program.state.learnerName, QString());
    }

    // Any step of a delete that fails ends with the learner still listed and its record there,
    // or, when even the undo fails, with the record kept: no child's progress is gone.
    void failedStepOfADeleteKeepsTheRecord_data()
    {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<textfiles::Step>("step");
        QTest::addColumn<bool>("undoFails");
        using S = textfiles::Step;
        // The list fails at each step, then the record removal fails, with and without a failing
        // rewrite of the list.
        for (const auto &[tag, step] : {std::pair{"write", S::Write}, std::pair{"sync", S::Sync}, std::pair{"rename", S::Rename}})
            QTest::addRow("list %s", tag) << kList << step << false;
        QTest::newRow("record removal") << QStringLiteral(u"たろう.dat") << S::Remove << false;
        QTest::newRow("record removal, and putting the list back") << QStringLiteral(u"たろう.dat") << S::Remove << true;
    }
    void failedStepOfADeleteKeepsTheRecord()
    {
        QFETCH(QString, failing);
        QFETCH(textfiles::Step, step);
        QFETCH(bool, undoFails);
        const QByteArray list = listBytes({kTarou, kHanako});
        putFile(kList, list);
        putFile(QStringLiteral(u"たろう.dat"), " 30  6 \r\n");
        // The second write of the list is the undo that puts たろう back after the record removal
        // failed.
        auto listWrites = std::make_shared<int>(0);
        textfiles::setFault([=](textfiles::Step s, const QString &file) {
            if (file == kList && s == textfiles::Step::Write && ++*listWrites > 1)
                return undoFails;
            return file == failing && s == step;
        });
        open();
        choose(0);
        m_fake->boxes.answers = {true};
        pressDelete();

        QCOMPARE(m_fake->boxes.shown.size(), 2);
        QCOMPARE(m_fake->boxes.shown[1].text, kNotDeleted);
        QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), QByteArray(" 30  6 \r\n"));
        // When that undo fails, たろう is no longer listed but the record stays. Otherwise nothing
        // changed.
        const QStringList listed = undoFails ? QStringList{kHanako} : QStringList{kTarou, kHanako};
        QCOMPARE(fileBytes(kList), listBytes(listed));
        QCOMPARE(shownNames(), listed);
        // No file ending in "tmp" is left from an interrupted write.
        QCOMPARE(QDir().entryList({QStringLiteral("*tmp")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // A damaged list may name the list itself or a path: the name is shown, the line can be
    // deleted, but no file is opened, created or deleted for it.
    void unsafeListedNameOpensNoFile_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("the list file's own name") << QByteArray("so7siyou");
        QTest::newRow("a path out of the folder") << QByteArray("../victim");
        QTest::newRow("the root") << QByteArray("/");
        QTest::newRow("a device") << QByteArray("COM0");
        QTest::newRow("bytes that are not CP932") << QByteArray("\xef\xef");
    }
    void unsafeListedNameOpensNoFile()
    {
        QFETCH(QByteArray, line);
        // The program's folder one below the test's own, so that "../" stays inside the test's.
        QVERIFY(QDir().mkdir(QStringLiteral("data")));
        QVERIFY(QDir::setCurrent(QStringLiteral("data")));
        // learnersFolder is changed after the FakeProgram was made, so the screens are registered
        // again to pick it up.
        m_fake->program.learnersFolder = QDir::currentPath();
        registerScreens(m_fake->program);
        // A record outside the learners folder, reachable only through "../".
        putFile(QStringLiteral("../victim.dat"), " 7  8 \r\n");
        // ken is listed first, then the line under test.
        putFile(kList, " 2 \r\nken\r\n" + line + "\r\n");
        putFile(QStringLiteral("ken.dat"), " 3  8 \r\n");
        registerTestScreen();
        open();
        QCOMPARE(shownNames().size(), 2);
        // The line is shown as fromCp932 decodes it, even when it cannot name a file.
        QCOMPARE(shownNames().at(1), textfiles::fromCp932(line));

        choose(1);
        action("mnugakusyu")->trigger();
        QCOMPARE(m_fake->boxes.shown.size(), 1);
        // Starting with that name is refused, and the screen stays.
        QCOMPARE(m_fake->boxes.shown[0].text, QStringLiteral(u"この名前では　きろくが　つかえないよ。\rせんせいに　しらせてね。"));
        QCOMPARE(currentScreen(), QStringLiteral("frmsiyousya"));

        m_fake->boxes.answers = {true};
        // The unsafe line is still chosen. The delete removes only that line and touches no file.
        pressDelete();
        QCOMPARE(fileBytes(kList), listBytes({QStringLiteral("ken")}));
        QCOMPARE(fileBytes(QStringLiteral("ken.dat")), QByteArray(" 3  8 \r\n"));
        QCOMPARE(fileBytes(QStringLiteral("../victim.dat")), QByteArray(" 7  8 \r\n"));
        // Only ken's record and the list remain in the learners folder, and victim.dat above it is
        // unchanged.
        QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("ken.dat"), kList}));
    }

    // A line that does not convert cleanly stays in the list byte for byte: it may be a real
    // child's name, and dropping it would need the teacher's word. The others still change.
    void damagedLineIsKeptWhileOthersChange_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QByteArray>("after");
        // Adding hana raises the count to 3, keeps the damaged line in its place and appends hana.
        // Deleting ken leaves a count of 1 and the damaged line alone.
        QTest::newRow("adding a learner") << true << QByteArray(" 3 \r\nken\r\n\xef\xef\r\nhana\r\n");
        QTest::newRow("deleting another") << false << QByteArray(" 1 \r\n\xef\xef\r\n");
    }
    void damagedLineIsKeptWhileOthersChange()
    {
        QFETCH(bool, adding);
        QFETCH(QByteArray, after);
        putFile(kList, " 2 \r\nken\r\n\xef\xef\r\n");
        putFile(QStringLiteral("ken.dat"), " 3  8 \r\n");
        open();
        if (adding) {
            addLearner(QStringLiteral("hana"));
        } else {
            choose(0);
            m_fake->boxes.answers = {true};
            pressDelete();
            // ken's record goes with its line.
            QCOMPARE(fileBytes(QStringLiteral("ken.dat")), QByteArray("<missing>"));
        }
        QCOMPARE(fileBytes(kList), after);
        // Adding shows no box. Deleting shows only the question.
        QVERIFY(m_fake->boxes.shown.size() == (adding ? 0 : 1));
    }

    // Another copy changed the list after this window read it: changes are made on the list as
    // it stands, so neither copy's learners are lost, and the window shows them all.
    void anotherCopysChangesAreKept_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("meanwhile");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("leftAlone");
        // The list now read has the other copy's jirou, so たろう is appended after both.
        QTest::newRow("added another") << QStringLiteral("add") << QStringList{kHanako, kJirou}
                                       << QStringList{kHanako, kJirou, kTarou} << false;
        // The other copy already added たろう with its own record. This add is refused and that
        // record is kept.
        QTest::newRow("added the same name") << QStringLiteral("add") << QStringList{kHanako, kTarou}
                                             << QStringList{kHanako, kTarou} << true;
        // The window chose はなこ at row 0. On the list as it now stands that leaves {じろう}, and はなこ's
        // record is removed.
        QTest::newRow("deleted one, added one") << QStringLiteral("delete") << QStringList{kJirou, kHanako}
                                                << QStringList{kJirou} << false;
        // Its record, if still there, is no longer this copy's to delete: it is left alone.
        QTest::newRow("deleted the same one") << QStringLiteral("delete") << QStringList{kJirou}
                                              << QStringList{kJirou} << true;
    }
    void anotherCopysChangesAreKept()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, meanwhile);
        QFETCH(QStringList, listed);
        QFETCH(bool, leftAlone);
        putFile(kList, listBytes({kHanako}));
        putFile(QStringLiteral(u"はなこ.dat"), " 5  8 \r\n");
        // The list file is replaced after the window has read it.
        open();
        putFile(kList, listBytes(meanwhile));
        if (meanwhile.contains(kTarou))
            putFile(QStringLiteral(u"たろう.dat"), " 9  6 \r\n");
        if (action == QLatin1String("add")) {
            addLearner(kTarou);
            QCOMPARE(fileBytes(QStringLiteral(u"たろう.dat")), leftAlone ? QByteArray(" 9  6 \r\n") : QByteArray("0,10\r\n"));
            QCOMPARE(m_fake->boxes.shown.size(), leftAlone ? 1 : 0);
            if (leftAlone) {
                QCOMPARE(m_fake->boxes.shown[0].text, learners::refusalText(learners::NameProblem::AlreadyListed));
                QCOMPARE(shownNames(), listed);
            }
        } else {
            choose(0);
            m_fake->boxes.answers = {true};
            pressDelete();
            QCOMPARE(fileBytes(QStringLiteral(u"はなこ.dat")), leftAlone ? QByteArray(" 5  8 \r\n") : QByteArray("<missing>"));
            QCOMPARE(shownNames(), listed);
            // The last listed name is chosen after the delete.
            QCOMPARE(m_fake->program.state.learnerName, listed.last());
        }
        QCOMPARE(fileBytes(kList), listBytes(listed));
    }

    void leavingTheWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("ends");
        // やめる returns to the cover. おわり and the close box ask the program to end, and the
        // selection window stays current.
        QTest::newRow("やめる button") << QStringLiteral("cmdcancel") << QStringLiteral("frmkhyosi") << 0;
        QTest::newRow("やめる menu") << QStringLiteral("mnucancel") << QStringLiteral("frmkhyosi") << 0;
        QTest::newRow("おわり menu") << QStringLiteral("mnuend") << QStringLiteral("frmsiyousya") << 1;
        QTest::newRow("close box") << QStringLiteral("close") << QStringLiteral("frmsiyousya") << 1;
    }
    void leavingTheWindow()
    {
        QFETCH(QString, how);
        QFETCH(QString, next);
        QFETCH(int, ends);
        open();
        if (how == QLatin1String("cmdcancel"))
            QTest::mouseClick(button(how), Qt::LeftButton);
        else if (how == QLatin1String("close"))
            window()->close();
        else
            action(how)->trigger();
        QCOMPARE(currentScreen(), next);
        QCOMPARE(m_fake->ends, ends);
        QVERIFY(m_fake->boxes.shown.isEmpty());
    }

    void noticeMenuShowsTheLevelNotice()
    {
        open();
        action("mnutyui")->trigger();
        QCOMPARE(m_fake->boxes.shown.size(), 1);
        QCOMPARE(m_fake->boxes.shown[0].text, QStringLiteral(u"級を変えるときは、\r新しい名前にしてね。"));
        QCOMPARE(m_fake->boxes.shown[0].title, QStringLiteral(u"注意"));
        QVERIFY(!m_fake->boxes.shown[0].question);
    }

    // Japanese names arrive from the input method as committed text, not as key presses.
    void nameBoxTakesInputMethodText()
    {
        open();
        QTest::mouseClick(button("Option3"), Qt::LeftButton);
        auto *text1 = window()->findChild<QLineEdit *>("Text1");
        QVERIFY(text1->testAttribute(Qt::WA_InputMethodEnabled));
        // An input-method commit, which is how composed Japanese text reaches the box.
        QInputMethodEvent commit;
        commit.setCommitString(kTarou);
        QCoreApplication::sendEvent(text1, &commit);
        QCOMPARE(text1->text(), kTarou);
    }

    // Catches にがて open to a learner with nothing due, in the mode for a new name, or before a
    // learner is chosen; or opening anything but the にがて screen, or touching the record.
    void nigateOpensOnlyForALearnerWithPairsDue()
    {
        // Both learners have records, so the にがて file is the only difference between them.
        putFile(kList, listBytes({kTarou, kHanako}));
        putFile(kTarou + ".dat", "0,10\r\n");
        putFile(kHanako + ".dat", "0,10\r\n");
        // たろう missed 雨 and 休 in the test, then found both in にがて the same day: due again
        // from the next day.
        putFile(kTarou + ".mis", cp932(QStringLiteral(u"2026-12-13,0,雨,やす－む,休,あめ\r\n")));
        putFile(kTarou + ".nig", "2026-12-13,1,1,ok\r\n2026-12-13,1,2,ok\r\n");
        QDate today(2026, 12, 13);
        // The lambda reads today by reference, so moving the date on below changes what the screen
        // sees.
        m_fake->program.today = [&today] { return today; };
        // A plain widget is registered for the にがて screen, so the hand-over shows as "frmnigate".
        m_fake->program.navigator.registerScreen(ui::ScreenId::Nigate, [] {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("frmnigate"));
            w->show();
            return w;
        });
        const QString nothingDue = QStringLiteral(u"いま　れんしゅうする　にがては　ないよ");
        open();
        QPushButton *nigate = button("cmdnigate");
        QVERIFY(!nigate->isEnabled()); // nobody chosen
        QCOMPARE(nigate->toolTip(), nothingDue);
        // Reachable with none due, by keys too, saying when the next come.
        choose(0);
        // The button is enabled even with nothing due. The reason goes in the tooltip with "\n"
        // and in the box with "\r".
        QVERIFY(nigate->isEnabled()); // both found today: not due before tomorrow
        QCOMPARE(nigate->text(), QStringLiteral(u"にがて"));
        QCOMPARE(nigate->toolTip(), nothingDue + QStringLiteral(u"\nつぎは　あした"));
        QTest::mouseClick(nigate, Qt::LeftButton);
        settle();
        QCOMPARE(m_fake->boxes.shown.last().text, nothingDue + QStringLiteral(u"。\rつぎは　あした"));
        QCOMPARE(currentScreen(), QStringLiteral("frmsiyousya"));
        choose(1);
        // A learner with no missed pairs gets another second line in the tooltip.
        QCOMPARE(nigate->toolTip(), nothingDue + QStringLiteral(u"\nまだ　にがては　ないよ")); // はなこ missed nothing
        // A day later both pairs are due, and the button shows their count as a full-width digit.
        today = today.addDays(1);
        choose(0);
        // How many wait, on the button a child and a screen reader read.
        QCOMPARE(nigate->text(), QStringLiteral(u"にがて　２"));
        QCOMPARE(nigate->toolTip(), QStringLiteral(u"にがてな　漢字を　れんしゅうするよ"));
        // New-name mode disables にがて. Back in choose mode it stays off until a learner is chosen.
        QTest::mouseClick(button("Option3"), Qt::LeftButton);
        QVERIFY(!nigate->isEnabled());
        QTest::mouseClick(button("Option2"), Qt::LeftButton);
        QVERIFY(!nigate->isEnabled());
        choose(0);
        QVERIFY(nigate->isEnabled());
        QTest::mouseClick(nigate, Qt::LeftButton);
        settle();
        QCOMPARE(currentScreen(), QStringLiteral("frmnigate"));
        QCOMPARE(m_fake->program.state.learnerName, kTarou);
        // Opening にがて leaves たろう chosen and the record unchanged.
        QCOMPARE(fileBytes(kTarou + ".dat"), QByteArray("0,10\r\n"));
    }

    // Catches an unreadable にがて file taken for an empty one, which offered every learnt pair again:
    // にがて stays off and its tip names the file for the teacher.
    void anUnreadableNigateFileLeavesNigateOff()
    {
        putFile(kList, listBytes({kTarou}));
        putFile(kTarou + ".dat", "0,10\r\n");
        putFile(kTarou + ".mis", cp932(QStringLiteral(u"2026-12-13,0,雨,やす－む,休,あめ\r\n")));
        // A folder in place of the にがて file makes it unreadable.
        QVERIFY(QDir().mkdir(kTarou + ".nig"));
        m_fake->program.today = [] { return QDate(2026, 12, 20); };
        open();
        choose(0);
        QPushButton *nigate = button("cmdnigate");
        QVERIFY(!nigate->isEnabled());
        QVERIFY2(nigate->toolTip().contains(QStringLiteral(u"よめない")) && nigate->toolTip().contains(kTarou + ".nig"),
                 qPrintable(nigate->toolTip()));
    }

private:
    // Shows the learner screen through the navigator, or returns null if another type comes back.
    // It runs deferred deletes so the screen it replaced is gone. It then waits for activation so
    // clicks and typed text reach it.
    LearnerSelection *open()
    {
        auto *w = qobject_cast<LearnerSelection *>(m_fake->program.navigator.show(ui::ScreenId::Learners));
        if (!w)
            return nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("learner selection did not become active");
        return w;
    }
    // The navigator's current screen, so after a hand-over the helpers look in the next screen.
    QWidget *window() const { return m_fake->program.navigator.current(); }
    // Empty when no screen is current.
    QString currentScreen() const { return window() ? window()->objectName() : QString(); }
    QPushButton *button(const QString &name) const { return window()->findChild<QPushButton *>(name); }
    QRadioButton *option(const QString &name) const { return window()->findChild<QRadioButton *>(name); }
    QAction *action(const QString &name) const { return window()->findChild<QAction *>(name); }
    QStringList shownNames() const
    {
        QStringList names;
        auto *list = window()->findChild<QListWidget *>("List1");
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text());
        return names;
    }
    // Clicks the middle of the row inside the list's viewport, as a pointer would, then settles.
    void choose(int row)
    {
        auto *list = window()->findChild<QListWidget *>("List1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        // にがて worked out on the writer thread.
        settle();
    }
    // Clears the box, then commits the whole name at once, as an input method would.
    void typeName(const QString &name)
    {
        auto *text1 = window()->findChild<QLineEdit *>("Text1");
        text1->clear();
        QInputMethodEvent commit;
        commit.setCommitString(name);
        QCoreApplication::sendEvent(text1, &commit);
    }
    // はじめる, and the add it may hand to the writer thread made and told.
    void pressStart()
    {
        QTest::mouseClick(button("Command2"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        writelater::waitForAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // The click may ask a question and write on the writer thread, so it settles afterwards.
    void pressDelete()
    {
        QTest::mouseClick(button("cmddel"), Qt::LeftButton);
        settle();
    }
    // Delivers queued calls, which can hand work to the writer. It waits for every write, then
    // delivers again so the results reach the window.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        writelater::waitForAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // Switches to new-name mode, types the name and starts, using whichever level is selected.
    void addLearner(const QString &name)
    {
        QTest::mouseClick(button("Option3"), Qt::LeftButton);
        typeName(name);
        pressStart();
    }
    void registerTestScreen()
    {
        // Named like the program's test screen, so currentScreen() shows that the hand-over
        // happened.
        m_fake->program.navigator.registerScreen(ui::ScreenId::Test, [] {
            auto *w = new QWidget;
            w->setObjectName(QStringLiteral("frmkanjit"));
            w->show();
            return w;
        });
    }

    // Kept in an optional so init() makes a new folder for each test and cleanup() removes it.
    std::optional<QTemporaryDir> m_dir;
    std::unique_ptr<FakeProgram> m_fake;
};

QTEST_MAIN(LearnerSelectionTest)
#include "tst_learnerselection.moc"
