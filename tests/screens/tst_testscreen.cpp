// The test screen played through its controls, offscreen, in a folder of its own holding the
// learner's record, with the message boxes, the sound and the pause faked and the timers ticked
// by hand.
#include "Fakes.h"
#include "Files.h"
#include "ScreenDriver.h"

#include "bank/QuestionBank.h"
#include "learnerfiles/FolderLock.h"
#include "learnerfiles/TextFiles.h"
#include "learnerfiles/WriteLater.h"
#include "screens/test/TestScreen.h"
#include "kit/Blinker.h"
#include "kit/Countdown.h"
#include "kit/LabelButton.h"
#include "kit/Layout.h"
#include "kit/Look.h"
#include "kit/Palette.h"
#include "kit/PrintPanel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <optional>

using ui::qbColor;
using ui::look::background;
using ui::look::hasBorder;
using ui::look::textColor;

namespace {

const QString kName = QStringLiteral(u"たろう");
const QString kRecord = QStringLiteral(u"たろう.dat");
const QString kTimeUp = QStringLiteral(u"おしかったね。\rもう一度がんばれ。");
const QString kQuestion = QStringLiteral(u"記録を保存しますか。");
const QString kCannotKeep = QStringLiteral(u"どこまで　すすんだかを　きろくできなかったよ。\rせんせいに　しらせてね。");
const QByteArray kNoRecord("<missing>");

QString firstKanji(int pagesPassed)
{
    return QString::fromUtf16(bank::findPage(pagesPassed)->pairs[0].kanji);
}

} // namespace

class TestScreenTest : public ScreenDriver
{
    Q_OBJECT

    QWidget *root() const override { return screen; }

    std::optional<ScratchFolder> dir;
    QTemporaryDir settingsDir;
    std::unique_ptr<FakeProgram> fake;
    QPointer<TestScreen> screen;
    QWidget coverStandIn;
    int coverShown = 0;
    int shuffles = 0;

    // A constant source per shuffle, a new constant each time: successive placements differ and
    // the shuffles can be counted.
    play::shuffle::RandomFactory numberedShuffles()
    {
        return [this] {
            const double r = std::fmod(0.291 * ++shuffles, 1.0);
            return play::shuffle::Random([r] { return r; });
        };
    }

    // Opens the screen on a record holding these bytes (none at all for kNoRecord), the way the
    // hand-over does, so that leaving it closes it.
    void openOn(const QByteArray &record, QSize size = QSize(800, 600))
    {
        if (record != kNoRecord)
            putFile(kRecord, record);
        fake->program.navigator.registerScreen(ui::ScreenId::Test, [this, size] {
            auto *s = new TestScreen(fake->program, numberedShuffles());
            s->open(QRect(QPoint(0, 0), size));
            s->show();
            return s;
        });
        screen = qobject_cast<TestScreen *>(fake->program.navigator.show(ui::ScreenId::Test));
    }

    ui::LabelButton *command(const char *name) const { return find<ui::LabelButton>(QString::fromLatin1(name)); }
    bool onShow(const char *name) const { return find<QWidget>(QString::fromLatin1(name))->isVisibleTo(screen); }
    QString caption(const char *name) const { return find(QString::fromLatin1(name))->text(); }

    // The record saved on the writer thread, and its outcome told to the screen.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        writelater::waitForAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    // Half the pairs reading first, to play both orders; a last page's record saved.
    void clearThePage()
    {
        for (int i = 1; i <= 6; ++i) {
            pressCard(i % 2 ? i : i + 6);
            pressCard(i % 2 ? i + 6 : i);
        }
        settle();
    }
    void tickToTimeUp()
    {
        for (int s = fake->program.state.secondsPerPage; s >= 0; --s)
            screen->countdown().tick();
    }
    void goOn(int pages)
    {
        for (int k = 0; k < pages; ++k) {
            clearThePage();
            press("lbltugi");
        }
    }
    bool closedAndGone()
    {
        const bool hidden = !screen->isVisible();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return hidden && screen.isNull();
    }
    QColor barAt(int y) const
    {
        const QImage &image = find<ui::PrintPanel>(QStringLiteral("picsetumei"))->drawing();
        return QColor(image.pixel(image.width() / 2, y));
    }

private slots:
    void initTestCase()
    {
        // The level words are read from the user's and the system's settings: keep both here.
        QVERIFY(settingsDir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, settingsDir.filePath(QStringLiteral("system")));
    }

    void init()
    {
        dir.emplace();
        fake = std::make_unique<FakeProgram>();
        // As learner selection leaves them.
        fake->program.state.learnerName = kName;
        fake->program.state.secondsPerPage = 10;
        coverShown = 0;
        shuffles = 0;
        fake->program.navigator.registerScreen(ui::ScreenId::Cover, [this] {
            ++coverShown;
            return &coverStandIn;
        });
    }
    void cleanup()
    {
        delete screen.data();
        fake.reset();
        textfiles::setWriteFault({});
        textfiles::setFault({});
        writelater::waitForAll();
        dir.reset();
    }

    // ---- Opening ----

    // Catches a record form that is misread, a wrong title or counter, a grade label shown on the
    // wrong page, or a countdown that does not start with the screen.
    void opensOnTheRecordedPageAtItsLevel_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("pagesPassed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("grade"); // empty: hidden
        QTest::newRow("new beginner, as learner selection writes it")
            << QByteArray("0,10\r\n") << 0 << 10 << QStringLiteral(u"漢字合わせテスト  初級")
            << QStringLiteral(u"1ページ") << QStringLiteral(u"１年");
        QTest::newRow("index 5 intermediate, as saved")
            << QByteArray(" 5  8 \r\n") << 5 << 8 << QStringLiteral(u"漢字合わせテスト  中級")
            << QStringLiteral(u"6ページ") << QString();
        QTest::newRow("index 10 advanced, second number in the next print zone")
            << QByteArray(" 10           6 \r\n") << 10 << 6 << QStringLiteral(u"漢字合わせテスト  上級")
            << QStringLiteral(u"11ページ") << QStringLiteral(u"２年");
        QTest::newRow("last page") << QByteArray(" 87  10 \r\n") << 87 << 10
                                   << QStringLiteral(u"漢字合わせテスト  初級") << QStringLiteral(u"最後だよ")
                                   << QString();
        QTest::newRow("another level time runs untitled")
            << QByteArray("3,7\r\n") << 3 << 7 << QString() << QStringLiteral(u"4ページ") << QString();
    }
    void opensOnTheRecordedPageAtItsLevel()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, pagesPassed);
        QFETCH(int, limit);
        QFETCH(QString, title);
        QFETCH(QString, counter);
        QFETCH(QString, grade);
        fake->program.state.secondsPerPage = 8; // what learner selection showed: the record wins
        openOn(record);

        QCOMPARE(screen->state().pagesPassed, pagesPassed);
        QCOMPARE(fake->program.state.secondsPerPage, limit);
        QCOMPARE(caption("lblkanji"), title);
        QCOMPARE(caption("lblkai"), counter);
        QCOMPARE(onShow("lblgakunen"), !grade.isEmpty());
        if (!grade.isEmpty())
            QCOMPARE(caption("lblgakunen"), grade);
        QCOMPARE(card(1)->text(), firstKanji(pagesPassed));
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(sampleLabel(i)->text(), card(i)->text());
            QCOMPARE(readingLabel(i)->text(), card(i + 6)->text());
            QVERIFY(!readingLabel(i)->isVisibleTo(screen));
        }
        for (int i = 1; i <= 12; ++i) {
            QVERIFY(card(i)->isVisibleTo(screen));
            QVERIFY(!cover(i)->isVisibleTo(screen));
            QCOMPARE(background(cover(i)), QColor(0, 255, 0));
        }
        QVERIFY(screen->countdown().isActive());
        QCOMPARE(screen->countdown().secondsLeft(), limit);
        QCOMPARE(caption("lbltime"), QString());
        QVERIFY(onShow("picsetumei"));
        QVERIFY(!onShow("imgten"));
        QVERIFY(!onShow("imgten2"));
        QVERIFY(!command("lbltugi")->isEnabled());
        QVERIFY(!command("lblyarinaosi")->isEnabled());
        QVERIFY(command("lblend")->isEnabled());
        QCOMPARE(shuffles, 1);
        QCOMPARE(fileBytes(kRecord), record); // opening writes nothing
    }

    // Catches a damaged record that crashes the screen, loses the readable half of itself, or
    // starts a page that does not exist or a countdown of no length.
    void damagedRecordsStartOnAPageThatExists_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("pagesPassed");
        QTest::addColumn<int>("limit");
        // Learner selection showed 8 seconds.
        QTest::newRow("missing") << kNoRecord << 0 << 8;
        QTest::newRow("empty") << QByteArray() << 0 << 8;
        QTest::newRow("page beyond the last") << QByteArray("120,6\r\n") << 87 << 6;
        QTest::newRow("negative page") << QByteArray(" -3  6 \r\n") << 0 << 6;
        QTest::newRow("page not a number") << QByteArray("abc,6\r\n") << 0 << 6;
        QTest::newRow("level 0") << QByteArray("12,0\r\n") << 12 << 8;
        QTest::newRow("negative level") << QByteArray(" 12 -6 \r\n") << 12 << 8;
        QTest::newRow("level not a number") << QByteArray("12,x\r\n") << 12 << 8;
        QTest::newRow("page only") << QByteArray("12\r\n") << 12 << 8;
    }
    void damagedRecordsStartOnAPageThatExists()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, pagesPassed);
        QFETCH(int, limit);
        fake->program.state.secondsPerPage = 8;
        openOn(record);
        QCOMPARE(screen->state().pagesPassed, pagesPassed);
        QCOMPARE(fake->program.state.secondsPerPage, limit);
        QCOMPARE(screen->countdown().secondsLeft(), limit);
        QCOMPARE(card(1)->text(), firstKanji(pagesPassed));
        QCOMPARE(fileBytes(kRecord), record);

        // The next save writes a sound record in place of the damaged or missing one.
        fake->boxes.answers = {true};
        press("lblend");
        settle();
        QCOMPARE(fileBytes(kRecord),
                 QByteArray(" ") + QByteArray::number(pagesPassed) + "  " + QByteArray::number(limit) + " \r\n");
    }

    // Catches half-even rounding replaced by another, or a control placed or sized off the table.
    void layoutFollowsTheGrid_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("cell");
        QTest::newRow("800x600") << QSize(800, 600) << 50;
        QTest::newRow("1400x1050 (87.5 goes to 88)") << QSize(1400, 1050) << 88;
        QTest::newRow("1366x768") << QSize(1366, 768) << 64;
    }
    void layoutFollowsTheGrid()
    {
        QFETCH(QSize, size);
        QFETCH(int, cell);
        openOn("0,10\r\n", size);
        const int m = cell, H = size.height();
        const auto at = [m](double l, double t, double w, double h) {
            const auto px = [m](double v) { return int(std::lround(v * m)); };
            return QRect(px(l), px(t), px(l + w) - px(l), px(t + h) - px(t));
        };
        QCOMPARE(screen->cell(), m);
        QCOMPARE(screen->geometry(), QRect(QPoint(0, 0), size));
        QCOMPARE(find<QWidget>("picten")->geometry(), QRect(12 * m, 0, 4 * m, H));
        QCOMPARE(find<QWidget>("picmain")->geometry(), at(0, 3, 12, 9));
        QCOMPARE(find<QWidget>("lbltime")->geometry(), at(0.2, 1.2, 1.8, 0.8));
        QCOMPARE(find<QWidget>("lblgakunen")->geometry(), at(2.2, 1.2, 1.6, 0.8));
        QCOMPARE(find<QWidget>("picsetumei")->geometry(), at(0.2, 2.2, 3.6, 3.6));
        QCOMPARE(find<QWidget>("imgten")->geometry(), at(0.2, 2.2, 3.6, 3.6));
        QCOMPARE(find<QWidget>("lbltugi")->geometry(), at(0.2, 6, 3.6, 1));
        QCOMPARE(find<QWidget>("lblyarinaosi")->geometry(), at(0.2, 7.2, 3.6, 0.8));
        QCOMPARE(find<QWidget>("lblend")->geometry(), at(0.2, 9, 3.6, 1));
        QCOMPARE(sampleLabel(3)->geometry(), at(4, 0.8, 2, 1.4));

        const auto points = [&](const char *name) { return find<QWidget>(QString::fromLatin1(name))->font().pointSize(); };
        QCOMPARE(points("lblkanji"), ui::scaledFontPoints(24, H));
        QCOMPARE(points("lblmihon(1)"), ui::scaledFontPoints(44, H));
        QCOMPARE(points("lblyarinaosi"), ui::scaledFontPoints(24, H));
        QCOMPARE(points("lblend"), ui::scaledFontPoints(32, H));
        QCOMPARE(points("lblgakunen"), ui::scaledFontPoints(20, H));
        if (H == 768) {
            QCOMPARE(points("lblkanji"), 30);
            QCOMPARE(points("lblmihon(1)"), 56);
        }
    }

    // Catches the matching game's captions, colours or tries counter leaking into the test.
    void controlsStartAsTheTestsOwn()
    {
        openOn("0,10\r\n");
        QCOMPARE(screen->objectName(), QStringLiteral("frmkanjit"));
        QCOMPARE(screen->windowTitle(), QStringLiteral(u"ことのは丸　Ver 3"));
        QVERIFY(!screen->findChild<QWidget *>(QStringLiteral("lblten")));
        QCOMPARE(caption("lblmondaisu"), QStringLiteral(u"全部で８８ページ"));
        QCOMPARE(textColor(find("lblkanji")), QColor(255, 0, 255));
        QCOMPARE(background(find("lblgakunen")), QColor(192, 192, 255));
        QCOMPARE(textColor(find("lblgakunen")), QColor(128, 0, 0));

        QCOMPARE(caption("lbltugi"), QStringLiteral(u"つ　ぎ"));
        QCOMPARE(background(command("lbltugi")), QColor(255, 0, 0));
        QCOMPARE(command("lbltugi")->toolTip(), QStringLiteral(u"次のページにすすめるよ"));
        QCOMPARE(caption("lblyarinaosi"), QStringLiteral(u"やりなおす"));
        QCOMPARE(background(command("lblyarinaosi")), QColor(255, 128, 255));
        QCOMPARE(textColor(command("lblyarinaosi")), QColor(0, 0, 255));
        QCOMPARE(command("lblyarinaosi")->toolTip(), QStringLiteral(u"今のページをやりなおせるよ"));
        QCOMPARE(caption("lblend"), QStringLiteral(u"おわり"));
        QCOMPARE(background(command("lblend")), QApplication::palette().color(QPalette::Button));
        QCOMPARE(textColor(command("lblend")), QColor(255, 0, 0));
        QCOMPARE(command("lblend")->toolTip(), QStringLiteral(u"終わりにするよ"));
    }

    // ---- Play ----

    // Catches a wrong pair taken off, a try counted, a missing beep, or clicks let through the pause.
    void pairsInEitherOrderAndThePause()
    {
        openOn("0,10\r\n");
        pressCard(9);
        pressCard(9); // the chosen card again: still chosen, still waiting
        QCOMPARE(background(card(9)), qbColor(7));
        QCOMPARE(screen->state().choosing, 1);
        pressCard(3); // reading first
        QVERIFY(!card(3)->isVisibleTo(screen));
        QVERIFY(cover(9)->isVisibleTo(screen));
        QCOMPARE(background(sampleLabel(3)), qbColor(7));
        QVERIFY(readingLabel(3)->isVisibleTo(screen));
        QCOMPARE(fake->sound.played, QStringList{QStringLiteral("beep")});

        fake->pause.during = [&] {
            QCOMPARE(screen->state().pausing, 1);
            pressCard(5);
            QCOMPARE(background(card(5)), qbColor(15)); // refused, not chosen
            screen->countdown().tick();
            QCOMPARE(caption("lbltime"), QStringLiteral("10"));
        };
        pressCard(1);
        pressCard(8);
        QCOMPARE(fake->pause.waits, QList<int>{1000});
        QCOMPARE(background(card(1)), qbColor(15));
        QCOMPARE(background(card(8)), qbColor(15));
        QCOMPARE(screen->state().pausing, 0);
        QCOMPARE(screen->state().choosing, 0);
        QCOMPARE(fake->sound.played.size(), 1); // a wrong pair is silent
    }

    // Catches a cleared page that plays a wave file, leaves the countdown running or does not
    // offer the next page; and a next page that loads the wrong page or keeps the old board.
    void clearedPageLeadsToTheNextPage()
    {
        openOn("0,10\r\n");
        clearThePage();
        QCOMPARE(fake->sound.played, QStringList(6, QStringLiteral("beep")));
        QVERIFY(!screen->countdown().isActive());
        QVERIFY(screen->nextBlinker().isActive());
        QVERIFY(onShow("imgten"));
        QVERIFY(!onShow("picsetumei"));
        QVERIFY(command("lbltugi")->isEnabled());
        QVERIFY(command("lblyarinaosi")->isEnabled());
        QVERIFY(fake->boxes.shown.isEmpty());

        press("lbltugi");
        QCOMPARE(screen->state().pagesPassed, 1);
        QCOMPARE(caption("lblkai"), QStringLiteral(u"2 ページ"));
        QVERIFY(!onShow("lblgakunen"));
        QCOMPARE(card(1)->text(), QStringLiteral(u"上"));
        QCOMPARE(sampleLabel(1)->text(), QStringLiteral(u"上"));
        QCOMPARE(readingLabel(1)->text(), QStringLiteral(u"あ－げる"));
        for (int k = 1; k <= 12; ++k)
            QVERIFY(screen->order()[k - 1] != k);
        for (int i = 1; i <= 12; ++i) {
            QVERIFY(card(i)->isVisibleTo(screen));
            QCOMPARE(background(card(i)), qbColor(15));
            QCOMPARE(background(cover(i)), qbColor(1));
        }
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(background(sampleLabel(i)), qbColor(14));
            QVERIFY(!readingLabel(i)->isVisibleTo(screen));
        }
        QVERIFY(screen->countdown().isActive());
        QCOMPARE(screen->countdown().secondsLeft(), 10);
        QVERIFY(!screen->nextBlinker().isActive());
        QVERIFY(!command("lbltugi")->isEnabled());
        QVERIFY(!command("lblyarinaosi")->isEnabled());
        QVERIFY(!onShow("imgten"));
        QVERIFY(onShow("picsetumei"));
        QCOMPARE(fake->program.state.testCoverColor, 1);
        QCOMPARE(fake->program.state.matchingCoverColor, 0);
    }

    // Catches the counter without its blank, the grade label not shown on a grade's first page,
    // or the last page not named.
    void nextPageCaptions_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("grade");
        QTest::newRow("from 9 to grade 2") << QByteArray("9,10\r\n") << QStringLiteral(u"11 ページ") << QStringLiteral(u"２年");
        QTest::newRow("from 10, label hidden") << QByteArray("10,10\r\n") << QStringLiteral(u"12 ページ") << QString();
        QTest::newRow("from 21 to grade 3") << QByteArray("21,10\r\n") << QStringLiteral(u"23 ページ") << QStringLiteral(u"３年");
        QTest::newRow("from 86 to the last") << QByteArray("86,10\r\n") << QStringLiteral(u"最後だよ") << QString();
    }
    void nextPageCaptions()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, counter);
        QFETCH(QString, grade);
        openOn(record);
        goOn(1);
        QCOMPARE(caption("lblkai"), counter);
        QCOMPARE(onShow("lblgakunen"), !grade.isEmpty());
        if (!grade.isEmpty())
            QCOMPARE(caption("lblgakunen"), grade);
        QCOMPARE(card(1)->text(), firstKanji(screen->state().pagesPassed));
    }

    // Catches a redo that moves on, keeps the placement, changes the cover colour, or leaves
    // つ　ぎ usable or blinking.
    void redoAfterAClearPlaysTheSamePageAgain()
    {
        openOn("0,10\r\n");
        goOn(1);
        clearThePage();
        screen->nextBlinker().tick();
        screen->nextBlinker().tick(); // つ　ぎ now in its lit look
        const auto placement = screen->order();
        const int before = shuffles;
        press("lblyarinaosi");

        QCOMPARE(screen->state().pagesPassed, 1);
        QCOMPARE(caption("lblkai"), QStringLiteral(u"2 ページ"));
        QCOMPARE(card(1)->text(), QStringLiteral(u"上"));
        QCOMPARE(shuffles, before + 1);
        QVERIFY(screen->order() != placement);
        QCOMPARE(background(cover(1)), qbColor(1));
        QCOMPARE(fake->program.state.testCoverColor, 1);
        for (int i = 1; i <= 12; ++i)
            QVERIFY(card(i)->isVisibleTo(screen));
        for (int i = 1; i <= 6; ++i) {
            QCOMPARE(background(sampleLabel(i)), qbColor(14));
            QVERIFY(readingLabel(i)->text().isEmpty());
            QVERIFY(!readingLabel(i)->isVisibleTo(screen));
        }
        const auto &lines = find<ui::PrintPanel>(QStringLiteral("picsetumei"))->printedLines();
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[2].text, QStringLiteral(u"10びょうだよ"));
        QVERIFY(screen->countdown().isActive());
        QCOMPARE(screen->countdown().secondsLeft(), 10);
        QVERIFY(!screen->nextBlinker().isActive());
        QVERIFY(!command("lbltugi")->isEnabled());
        QVERIFY(!hasBorder(command("lbltugi"))); // stopped in the phase it stood in
        QVERIFY(hasBorder(command("lblyarinaosi")));
        QCOMPARE(textColor(command("lblyarinaosi")), qbColor(0));
    }

    // Catches a teacher's doubled time that does not double the page's countdown, or that changes
    // the level kept in the record (and so the password), or a learner without it given more.
    void doubledTimeDoublesThePageAlone()
    {
        putFile(kName + QStringLiteral(".jkn"), "2\r\n");
        openOn("4,8\r\n");
        QCOMPARE(fake->program.state.secondsPerPage, 8);
        for (int s = 16; s > 0; --s)
            screen->countdown().tick();
        QVERIFY(fake->boxes.shown.isEmpty());
        QCOMPARE(find(QStringLiteral("lbltime"))->text(), QStringLiteral("1"));
        screen->countdown().tick();
        QCOMPARE(fake->boxes.shown.size(), 1);
        QCOMPARE(fake->boxes.shown[0].title, QStringLiteral(u"じかんぎれ"));
        fake->boxes.answers = {true};
        press("lblend");
        settle();
        QCOMPARE(fileBytes(kRecord), QByteArray(" 4  8 \r\n"));
        QCOMPARE(fileBytes(kName + QStringLiteral(".jkn")), QByteArray("2\r\n"));
    }

    void usualTimeWithoutTheSetting()
    {
        putFile(kName + QStringLiteral(".jkn"), "1\r\n");
        openOn("4,8\r\n");
        for (int s = 8; s >= 0; --s)
            screen->countdown().tick();
        QCOMPARE(fake->boxes.shown.size(), 1);
    }

    // Catches a time-out that lets the page be skipped, or a redo that leaves the covers up.
    void timeOutThenRedo()
    {
        openOn("4,10\r\n");
        pressCard(2); // a first card left waiting
        fake->boxes.during = [&](const FakeMessageBoxes::Shown &) {
            QVERIFY(onShow("imgten2"));
            QVERIFY(!onShow("picsetumei"));
            QVERIFY(card(5)->isVisibleTo(screen));
        };
        tickToTimeUp();
        QCOMPARE(fake->boxes.shown.size(), 1);
        QCOMPARE(fake->boxes.shown[0].text, kTimeUp);
        QCOMPARE(fake->boxes.shown[0].title, QStringLiteral(u"じかんぎれ"));
        for (int i = 1; i <= 12; ++i)
            QVERIFY(cover(i)->isVisibleTo(screen));
        QVERIFY(!command("lbltugi")->isEnabled());
        QVERIFY(command("lblyarinaosi")->isEnabled());
        QVERIFY(screen->redoBlinker().isActive());

        fake->boxes.during = {};
        press("lblyarinaosi");
        QCOMPARE(screen->state().pagesPassed, 4);
        for (int i = 1; i <= 12; ++i)
            QVERIFY(card(i)->isVisibleTo(screen));
        QVERIFY(!onShow("imgten2"));
        QVERIFY(onShow("picsetumei"));
        QVERIFY(!screen->redoBlinker().isActive());
        QVERIFY(screen->countdown().isActive());
        pressCard(7);
        QCOMPARE(screen->state().firstCard, 7); // the card left waiting is forgotten
    }

    // Catches a bar of the wrong colour or length, or a time-out a tick early or late.
    void sixSecondLevelRunsOutOnTheSeventhTick()
    {
        openOn("0,6\r\n");
        const int height = find<ui::PrintPanel>(QStringLiteral("picsetumei"))->drawableSize().height();
        for (int secondsLeft = 6; secondsLeft >= 1; --secondsLeft) {
            screen->countdown().tick();
            QCOMPARE(caption("lbltime"), QString::number(secondsLeft));
            const QColor expected = secondsLeft >= 6 ? qbColor(9) : secondsLeft >= 3 ? qbColor(14) : qbColor(12);
            QCOMPARE(barAt(height - 1), expected);
            const int top = int((6 - secondsLeft) * double(height) / 6);
            if (top > 1)
                QCOMPARE(barAt(top - 2), QColor(255, 255, 255)); // the test's panel is white
            QVERIFY(fake->boxes.shown.isEmpty());
        }
        screen->countdown().tick();
        QCOMPARE(caption("lbltime"), QStringLiteral("0"));
        QCOMPARE(fake->boxes.shown.size(), 1);
        QVERIFY(!screen->countdown().isActive());
    }

    // Catches colours that restart with each opening, or that share the matching game's cycle.
    void coverColoursAndBlinksAreTheTestsOwnAndOutliveTheScreen()
    {
        openOn("0,10\r\n");
        goOn(15);
        QCOMPARE(background(cover(1)), qbColor(15));
        goOn(1);
        QCOMPARE(background(cover(1)), qbColor(1));
        clearThePage();
        screen->nextBlinker().tick();
        QCOMPARE(fake->program.state.testNextPhase, 1);
        QCOMPARE(fake->program.state.matchingCoverColor, 0);
        QCOMPARE(fake->program.state.matchingNextPhase, 0);

        delete screen.data();
        openOn("0,10\r\n");
        QCOMPARE(background(cover(1)), QColor(0, 255, 0));
        clearThePage();
        screen->nextBlinker().tick(); // goes on from the odd phase: lit
        QVERIFY(!hasBorder(command("lbltugi")));
        press("lbltugi");
        QCOMPARE(background(cover(1)), qbColor(2));
    }

    // ---- The end of the test and the level clear ----

    // Catches a Yes that writes the wrong page or form, a No that touches the file, or a
    // countdown stopped behind the question.
    void endAsksThenSavesOnlyOnYes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("pagesOn");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("yes on the 30th page") << true << 0 << QByteArray(" 29  10 \r\n");
        QTest::newRow("yes two pages on") << true << 2 << QByteArray(" 31  10 \r\n");
        QTest::newRow("no two pages on") << false << 2 << QByteArray("29,10\r\n");
    }
    void endAsksThenSavesOnlyOnYes()
    {
        QFETCH(bool, yes);
        QFETCH(int, pagesOn);
        QFETCH(QByteArray, after);
        openOn("29,10\r\n");
        goOn(pagesOn);
        fake->boxes.answers = {yes};
        bool running = false;
        fake->boxes.during = [&](const FakeMessageBoxes::Shown &) { running = screen->countdown().isActive(); };
        press("lblend");
        settle();

        QCOMPARE(fake->boxes.shown.size(), 1);
        QCOMPARE(fake->boxes.shown[0].text, kQuestion);
        QCOMPARE(fake->boxes.shown[0].title, QStringLiteral(u"終わりにします。"));
        QVERIFY(fake->boxes.shown[0].question);
        QVERIFY(running);
        QCOMPARE(fileBytes(kRecord), after);
        QCOMPARE(coverShown, 1);
        QVERIFY(!screen->countdown().isActive());
        QVERIFY(closedAndGone());
    }

    // Catches a missing or wrong password, a record written before the password is shown, or a
    // record that does not end on the last page.
    void levelClearShowsThePasswordThenKeepsTheLastPage_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("text"); // empty: no box
        QTest::addColumn<QString>("title");
        QTest::newRow("beginner") << 10 << QStringLiteral(u"パスワードは yamabukimochan だよ。") << QStringLiteral(u"初級クリア");
        QTest::newRow("intermediate") << 8 << QStringLiteral(u"パスワードは sakurafubukiya だよ。") << QStringLiteral(u"中級クリア");
        QTest::newRow("advanced") << 6 << QStringLiteral(u"パスワードは hoshizoranokagayaki だよ。") << QStringLiteral(u"上級クリア");
        QTest::newRow("another time") << 7 << QString() << QString();
    }
    void levelClearShowsThePasswordThenKeepsTheLastPage()
    {
        QFETCH(int, limit);
        QFETCH(QString, text);
        QFETCH(QString, title);
        const QByteArray before = "87," + QByteArray::number(limit) + "\r\n";
        openOn(before);
        QByteArray duringBox;
        fake->boxes.during = [&](const FakeMessageBoxes::Shown &) {
            duringBox = fileBytes(kRecord);
            QVERIFY(!screen->countdown().isActive());
        };
        clearThePage();

        if (text.isEmpty()) {
            QVERIFY(fake->boxes.shown.isEmpty());
        } else {
            QCOMPARE(fake->boxes.shown.size(), 1);
            QCOMPARE(fake->boxes.shown[0].text, text);
            QCOMPARE(fake->boxes.shown[0].title, title);
            QVERIFY(!fake->boxes.shown[0].question);
            QCOMPARE(duringBox, before);
        }
        QCOMPARE(fileBytes(kRecord), " 87  " + QByteArray::number(limit) + " \r\n");
        QCOMPARE(fake->sound.played, QStringList(6, QStringLiteral("beep")));
        QCOMPARE(coverShown, 1);
        QVERIFY(closedAndGone());
    }

    // A school's own word replaces the built-in one, in the same sentence; a level it leaves out
    // keeps the program's word.
    void levelWordsComeFromTheSettings()
    {
        {
            QSettings school(QSettings::IniFormat, QSettings::SystemScope, QStringLiteral("kotonohamaru"),
                             QStringLiteral("kotonohamaru"));
            school.setValue(QStringLiteral("passwords/advanced"), QStringLiteral("tsukimiudon"));
        }
        for (const auto &[limit, text] : {std::pair{6, QStringLiteral(u"パスワードは tsukimiudon だよ。")},
                                          std::pair{8, QStringLiteral(u"パスワードは sakurafubukiya だよ。")}}) {
            init();
            openOn("87," + QByteArray::number(limit) + "\r\n");
            clearThePage();
            QCOMPARE(fake->boxes.shown.size(), 1);
            QCOMPARE(fake->boxes.shown[0].text, text);
            QVERIFY(closedAndGone());
            cleanup();
        }
        QFile::remove(settingsDir.filePath(QStringLiteral("system/kotonohamaru/kotonohamaru.ini")));
    }

    // Catches a failed write reported as success, an old record lost, or a child left on the
    // test screen after it.
    void unwritableRecordStaysAsItWasAndTheChildIsTold_data()
    {
        QTest::addColumn<bool>("levelClear");
        QTest::newRow("end of the test") << false;
        QTest::newRow("level clear") << true;
    }
    void unwritableRecordStaysAsItWasAndTheChildIsTold()
    {
        QFETCH(bool, levelClear);
        const QByteArray before = levelClear ? "87,6\r\n" : "12,6\r\n";
        openOn(before);
        textfiles::setWriteFault([](const QString &) { return true; });
        fake->boxes.answers = {true};
        if (levelClear)
            clearThePage();
        else
            press("lblend");
        settle();

        QCOMPARE(fileBytes(kRecord), before);
        QCOMPARE(fake->boxes.shown.size(), 2);
        QCOMPARE(fake->boxes.shown[0].text,
                 levelClear ? QStringLiteral(u"パスワードは hoshizoranokagayaki だよ。") : kQuestion);
        QCOMPARE(fake->boxes.shown[1].text, kCannotKeep);
        QVERIFY(!fake->boxes.shown[1].question);
        QCOMPARE(coverShown, 1);
        QVERIFY(closedAndGone());
    }

    // Catches a wrong pair that never reached the mistake log dropped without a word: the record is
    // kept, and the child told to fetch a grown-up once the writer has tried every line.
    void aMistakeLogThatCannotBeWrittenIsTold_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the write fails") << QStringLiteral("rename");
        QTest::newRow("a folder in the log's place") << QStringLiteral("folder");
    }
    void aMistakeLogThatCannotBeWrittenIsTold()
    {
        QFETCH(QString, how);
        openOn("12,6\r\n");
        if (how == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(QStringLiteral(u"たろう.mis")));
        else
            textfiles::setFault([](textfiles::Step step, const QString &f) {
                return step == textfiles::Step::Rename && f.endsWith(QLatin1String(".mis"));
            });
        pressCard(1);
        pressCard(8);
        fake->boxes.answers = {true};
        press("lblend");
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        writelater::waitForAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);

        QCOMPARE(fileBytes(kRecord), QByteArray(" 12  6 \r\n"));
        QVERIFY(!QFileInfo(QStringLiteral(u"たろう.mis")).isFile());
        QCOMPARE(fake->boxes.shown.size(), 2);
        QCOMPARE(fake->boxes.shown[1].text, TestScreen::mistakesLostText());
        QCOMPARE(fake->boxes.shown[1].title, QStringLiteral(u"エラー"));
        QCOMPARE(coverShown, 1);
        QVERIFY(closedAndGone());
    }

    // A folder that cannot be written at all: told at once, not after a wait for the lock, with the
    // folder named for the teacher; the old record stays and the cover comes back.
    void aFolderThatCannotBeWrittenIsNamedAtOnce()
    {
        const QByteArray before = "12,6\r\n";
        openOn(before);
        QVERIFY(QDir().mkdir(QStringLiteral("so7siyou.lock")));
        fake->boxes.answers = {true};
        QElapsedTimer timer;
        timer.start();
        press("lblend");
        settle();
        QVERIFY(timer.elapsed() < 2000);
        QCOMPARE(fileBytes(kRecord), before);
        QCOMPARE(fake->boxes.shown.size(), 2);
        QCOMPARE(fake->boxes.shown[1].text,
                 kCannotKeep + folderProblemText(FolderProblem::Unwritable, QDir::currentPath()));
        QCOMPARE(coverShown, 1);
        QVERIFY(closedAndGone());
    }

    // Catches a system close key that drops the child's progress without asking.
    void closingByOtherMeansAsksTheSaveQuestion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void closingByOtherMeansAsksTheSaveQuestion()
    {
        QFETCH(bool, yes);
        openOn("3,8\r\n");
        goOn(1);
        fake->boxes.answers = {yes};
        screen->close();
        QVERIFY(screen->isVisible()); // not closed until the child has answered
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        settle();

        QCOMPARE(fake->boxes.shown.size(), 1);
        QCOMPARE(fake->boxes.shown[0].text, kQuestion);
        QCOMPARE(fileBytes(kRecord), yes ? QByteArray(" 4  8 \r\n") : QByteArray("3,8\r\n"));
        QCOMPARE(coverShown, 1);
        QVERIFY(closedAndGone());
    }

    // ---- What can happen inside the pause and the question ----

    // The time runs out inside the pause: its box opens there, and the pairing rule still ends
    // when the pause does.
    void timeOutDuringThePause()
    {
        openOn("0,10\r\n");
        fake->pause.during = [&] { tickToTimeUp(); };
        pressCard(1);
        pressCard(8);
        QCOMPARE(fake->boxes.shown.size(), 1);
        QCOMPARE(fake->boxes.shown[0].text, kTimeUp);
        QVERIFY(onShow("picsetumei")); // back over the time-up picture
        QVERIFY(!card(1)->isVisibleTo(screen));
        QCOMPARE(background(card(1)), qbColor(15));
        QCOMPARE(screen->state().pausing, 0);
        QCOMPARE(screen->state().choosing, 0);
        QVERIFY(command("lblyarinaosi")->isEnabled());
    }

    // おわり inside the pause closes the screen; the rest of the pause leaves it alone.
    void endDuringThePause()
    {
        openOn("5,10\r\n");
        fake->boxes.answers = {true};
        fake->pause.during = [&] { press("lblend"); };
        pressCard(1);
        pressCard(8);
        settle();
        QCOMPARE(fileBytes(kRecord), QByteArray(" 5  10 \r\n"));
        QCOMPARE(coverShown, 1);
        QCOMPARE(background(card(1)), qbColor(7)); // not touched after the close
        QCOMPARE(screen->state().pausing, 1);
        QVERIFY(closedAndGone());
    }

    // The time runs out behind the save question: its own box and covers, then the answer holds.
    void timeOutWhileTheQuestionIsOpen()
    {
        openOn("5,10\r\n");
        goOn(1);
        fake->boxes.answers = {true};
        fake->boxes.during = [&](const FakeMessageBoxes::Shown &box) {
            if (box.question)
                tickToTimeUp();
        };
        press("lblend");
        settle();
        QCOMPARE(fake->boxes.shown.size(), 2);
        QCOMPARE(fake->boxes.shown[1].text, kTimeUp);
        QVERIFY(cover(4)->isVisibleTo(screen));
        QCOMPARE(fileBytes(kRecord), QByteArray(" 6  10 \r\n"));
        QCOMPARE(coverShown, 1);
        QVERIFY(closedAndGone());
    }
};

QTEST_MAIN(TestScreenTest)
#include "tst_testscreen.moc"
