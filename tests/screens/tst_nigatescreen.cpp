// にがて practice played through its controls, offscreen, in a folder of its own holding the
// learner's record and mistake log, with the message boxes, the sound and the pause faked and the
// date given.
#include "Fakes.h"
#include "Files.h"
#include "ScreenDriver.h"

#include "board/CardBoard.h"
#include "kit/AccessibleViews.h"
#include "kit/Blinker.h"
#include "kit/Countdown.h"
#include "kit/LabelButton.h"
#include "kit/PrintPanel.h"
#include "learnerfiles/NigateLog.h"
#include "learnerfiles/WriteLater.h"
#include "learnerfiles/TextFiles.h"
#include "screens/nigate/NigateScreen.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

namespace {

const QString kName = QStringLiteral(u"たろう");
const QString kNigate = QStringLiteral(u"たろう.nig");
const QString kRecord = QStringLiteral(u"たろう.dat");
const QByteArray kRecordBytes(" 2  10 \r\n");
const QDate kDay(2026, 12, 13);

// 上 and 音 of page 1-02 missed three times, 雨 and 休 of 1-01 twice, then 小 and 男 (1-01) and
// 町 and 下 (1-02) once: the first page is the six most missed, and two are left.
QByteArray mistakeLog()
{
    QString text;
    const auto add = [&text](int times, const QString &line) {
        for (int i = 0; i < times; ++i)
            text += line + QStringLiteral("\r\n");
    };
    add(3, QStringLiteral(u"2026-12-01,1,上,おと,音,あ－げる"));
    add(2, QStringLiteral(u"2026-12-02,0,雨,やす－む,休,あめ"));
    add(1, QStringLiteral(u"2026-12-03,0,小,おとこ,男,しょう"));
    add(1, QStringLiteral(u"2026-12-03,1,町,した,下,まち"));
    return textfiles::toCp932(text).value();
}

} // namespace

class NigateScreenTest : public ScreenDriver
{
    Q_OBJECT

    QWidget *root() const override { return screen; }

    std::optional<ScratchFolder> dir;
    std::unique_ptr<FakeProgram> fake;
    QPointer<NigateScreen> screen;
    int learnersShown = 0;
    QDate today = kDay;

    void open()
    {
        screen = qobject_cast<NigateScreen *>(fake->program.navigator.show(ui::ScreenId::Nigate));
        QVERIFY(screen);
        // The files read on the writer thread, and the first page shown.
        writelater::waitForAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    QStringList kanjiOnCards() const
    {
        QStringList kanji;
        for (int p = 1; p <= 6; ++p)
            kanji << card(p)->text();
        return kanji;
    }
    void clearThePage()
    {
        for (int p = 1; p <= 6; ++p) {
            pressCard(p);
            pressCard(p + 6);
        }
    }
    // The writer's lines written and their outcomes told to the screen.
    static void settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        writelater::waitForAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    QByteArray nigateFile()
    {
        settle();
        return fileBytes(kNigate);
    }
    static QByteArray lines(const QStringList &events)
    {
        QByteArray bytes;
        for (const QString &e : events)
            bytes += "2026-12-13," + e.toLatin1() + "\r\n";
        return bytes;
    }
    QString caption(const char *name) const { return find(QString::fromLatin1(name))->text(); }

private slots:
    void init()
    {
        dir.emplace();
        putFile(kRecord, kRecordBytes);
        putFile(QStringLiteral(u"たろう.mis"), mistakeLog());
        fake = std::make_unique<FakeProgram>();
        fake->program.state.learnerName = kName;
        today = kDay;
        fake->program.today = [this] { return today; };
        learnersShown = 0;
        // A screen of its own each time, as the hand-over deletes the one it leaves.
        fake->program.navigator.registerScreen(ui::ScreenId::Learners, [this] {
            ++learnersShown;
            return new QWidget;
        });
        // Every draw the first of what is left: the fillers come in the bank's order.
        fake->program.navigator.registerScreen(ui::ScreenId::Nigate, [this] {
            auto *s = new NigateScreen(fake->program, [] { return play::shuffle::Random([] { return 0.0; }); });
            s->open(QRect(0, 0, 800, 600));
            s->show();
            return s;
        });
    }
    void cleanup()
    {
        textfiles::setFault({});
        writelater::waitForAll();
        delete screen.data();
        fake.reset();
        dir.reset();
    }

    // Catches a page that is not the six most missed, pairs split from their readings, a
    // countdown, or the wrong title and counter.
    void opensOnTheMostMissedPairs()
    {
        open();
        QCOMPARE(screen->objectName(), QStringLiteral("frmnigate"));
        QCOMPARE(kanjiOnCards(), (QStringList{QStringLiteral(u"上"), QStringLiteral(u"音"), QStringLiteral(u"雨"), QStringLiteral(u"休"), QStringLiteral(u"小"), QStringLiteral(u"男")}));
        const QStringList readings{QStringLiteral(u"あ－げる"), QStringLiteral(u"おと"), QStringLiteral(u"あめ"), QStringLiteral(u"やす－む"), QStringLiteral(u"しょう"), QStringLiteral(u"おとこ")};
        for (int p = 1; p <= 6; ++p)
            QCOMPARE(card(p + 6)->text(), readings[p - 1]);
        // Each reading at its own page's scaling: 100 points at 600 pixels, divided by 2.
        QCOMPARE(card(7)->font().pointSizeF(), 50.0);
        QCOMPARE(caption("lblkanji"), QStringLiteral(u"にがて　れんしゅう"));
        QCOMPARE(caption("lblkai"), QStringLiteral(u"のこり　2"));
        QVERIFY(!screen->countdown().isActive());
        QVERIFY(!find<QWidget>(QStringLiteral("lbltime"))->isVisibleTo(screen));
        QVERIFY(!find<QWidget>(QStringLiteral("lblyarinaosi"))->isVisibleTo(screen));
        QVERIFY(find<QWidget>(QStringLiteral("lblend"))->isEnabled());
        QVERIFY(!find<QWidget>(QStringLiteral("lbltugi"))->isEnabled());
    }

    // The whole day's practice: a clean page moves its six on and writes one ok each; a wrong
    // pair writes a miss for each にがて pair in it but none for a filler, and the pair found
    // after it stays due; when nothing is left the child is told and goes back.
    void aDayOfPractice()
    {
        open();
        clearThePage();
        QCOMPARE(nigateFile(), lines({"2,1,ok", "2,2,ok", "1,1,ok", "1,2,ok", "1,3,ok", "1,4,ok"}));
        QCOMPARE(fake->sound.played.last(), QStringLiteral("meijin.wav"));
        QVERIFY(find<QWidget>(QStringLiteral("lbltugi"))->isEnabled());
        QVERIFY(!find<QWidget>(QStringLiteral("lblyarinaosi"))->isEnabled());
        QVERIFY(screen->nextBlinker().isActive());

        press("lbltugi");
        // 町 and 下 are left; the fillers are the first free pairs of the pages reached that
        // clash with neither.
        QCOMPARE(kanjiOnCards(), (QStringList{QStringLiteral(u"町"), QStringLiteral(u"下"), QStringLiteral(u"子"), QStringLiteral(u"女"), QStringLiteral(u"竹"), QStringLiteral(u"車")}));
        QCOMPARE(screen->page().filler, (std::array<bool, 6>{false, false, true, true, true, true}));
        QCOMPARE(caption("lblkai"), QStringLiteral(u"のこり　0"));

        pressCard(1);
        pressCard(9); // 町 with 子's reading
        QCOMPARE(fake->pause.waits, QList<int>{1000});
        pressCard(3);
        pressCard(8); // 子 with 下's reading
        clearThePage();
        QCOMPARE(nigateFile(), lines({"2,1,ok", "2,2,ok", "1,1,ok", "1,2,ok", "1,3,ok", "1,4,ok", "2,3,miss",
                                      "2,4,miss"}));
        QCOMPARE(screen->boxes().box({1, 2}), 1);
        QCOMPARE(screen->boxes().box({1, 3}), 1);

        press("lbltugi");
        QCOMPARE(kanjiOnCards().mid(0, 2), (QStringList{QStringLiteral(u"町"), QStringLiteral(u"下")}));
        clearThePage();
        QVERIFY(nigateFile().endsWith(lines({"2,3,ok", "2,4,ok"})));
        QCOMPARE(fake->boxes.shown.size(), 1);
        QCOMPARE(fake->boxes.shown.last().text, QStringLiteral(u"きょうの　にがては　おしまい！"));
        QCOMPARE(learnersShown, 1);
        QCOMPARE(fileBytes(kRecord), kRecordBytes);
    }

    // Catches a second session the same day that finds the pairs just moved on, or a next day
    // that does not bring box 2 back.
    void theNextDayBox2IsDueAgain()
    {
        open();
        clearThePage();
        press("lbltugi");
        clearThePage();
        settle();
        QCOMPARE(learnersShown, 1);
        delete screen.data();
        learnersShown = 0;
        fake->boxes.shown.clear();

        open();
        settle();
        QCOMPARE(fake->boxes.shown.size(), 1);
        QCOMPARE(fake->boxes.shown.last().text, NigateScreen::doneText());
        QCOMPARE(learnersShown, 1);
        delete screen.data();

        today = kDay.addDays(1);
        open();
        QCOMPARE(kanjiOnCards(), (QStringList{QStringLiteral(u"上"), QStringLiteral(u"音"), QStringLiteral(u"雨"), QStringLiteral(u"休"), QStringLiteral(u"小"), QStringLiteral(u"男")}));
        QCOMPARE(caption("lblkai"), QStringLiteral(u"のこり　2"));
    }

    // Catches practice that could not be written shown as kept (「おしまい！」 over a file that never
    // changed): the child is told to fetch a grown-up, the teacher what is wrong, and the screen
    // goes back; the file is as it was.
    void practiceThatCannotBeWrittenIsToldNotKept_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("teacher"); // in the teacher's line, or empty for none
        QTest::newRow("lock refused") << QStringLiteral("lock") << QStringLiteral(u"書きこめません");
        QTest::newRow("write fails") << QStringLiteral("write") << QString();
        QTest::newRow("rename fails") << QStringLiteral("rename") << QString();
    }
    void practiceThatCannotBeWrittenIsToldNotKept()
    {
        QFETCH(QString, how);
        QFETCH(QString, teacher);
        putFile(kNigate, "2026-12-12,9,9,ok\r\n");
        open();
        if (how == QLatin1String("lock"))
            QVERIFY(QDir().mkdir(QStringLiteral("so7siyou.lock")));
        else
            textfiles::setFault([how](textfiles::Step s, const QString &f) {
                return s == (how == QLatin1String("write") ? textfiles::Step::Write : textfiles::Step::Rename)
                       && f.endsWith(QLatin1String(".nig"));
            });
        clearThePage();
        QCOMPARE(nigateFile(), QByteArray("2026-12-12,9,9,ok\r\n"));
        QCOMPARE(fake->boxes.shown.size(), 1);
        const QString told = fake->boxes.shown.last().text;
        QVERIFY2(told.startsWith(NigateScreen::notKeptText()), qPrintable(told));
        QCOMPARE(told.contains(QStringLiteral(u"（先生へ）")), !teacher.isEmpty());
        if (!teacher.isEmpty())
            QVERIFY(told.contains(teacher));
        QCOMPARE(learnersShown, 1);
        if (how == QLatin1String("lock"))
            QVERIFY(QDir().rmdir(QStringLiteral("so7siyou.lock")));
    }

    // Catches a にがて file gone unreadable since learner selection looked, played as if empty:
    // the child is told to fetch a grown-up and goes back, and nothing is written over it.
    void anUnreadableFileIsToldNotPlayed()
    {
        QVERIFY(QDir().mkdir(kNigate));
        open();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QCOMPARE(fake->boxes.shown.size(), 1);
        QVERIFY(fake->boxes.shown.last().text.contains(QStringLiteral(u"よめないよ")));
        QVERIFY(fake->boxes.shown.last().text.contains(kNigate));
        QCOMPARE(learnersShown, 1);
        QVERIFY(QFileInfo(kNigate).isDir());
    }

    // Catches にがて read as a timed page: J said 「のこり 0 びょう」 on a screen with no clock.
    void countersSayThereIsNoTime()
    {
        open();
        auto *board = screen->findChild<ui::CardBoard *>();
        QVERIFY(board);
        emit board->countersAsked();
        QCOMPARE(ui::lastAnnouncement(screen), QStringLiteral(u"じかん　なし"));
        pressCard(1);
        pressCard(7);
        emit board->countersAsked();
        QCOMPARE(ui::lastAnnouncement(screen), QStringLiteral(u"じかん　なし　1 かい"));
    }

    // おわり at any time goes back to learner selection with what was played kept.
    void endGoesBackKeepingWhatWasPlayed()
    {
        open();
        pressCard(1);
        pressCard(7);
        press("lblend");
        QCOMPARE(learnersShown, 1);
        QCOMPARE(nigateFile(), lines({"2,1,ok"}));
        QCOMPARE(fileBytes(kRecord), kRecordBytes);
        QCOMPARE(fake->ends, 0);
    }

    // こ put on 小 (both of page 1-01, こ being a true reading of 小 too) is still a miss, but
    // the panel is kind about it, above this screen's own lines.
    void aReadingThatAlsoFitsIsToldKindly()
    {
        putFile(QStringLiteral(u"たろう.mis"),
                textfiles::toCp932(QStringLiteral(u"2026-12-01,0,子,しょう,小,こ\r\n")).value());
        open();
        int kanjiOf小 = 0, readingこ = 0;
        for (int c = 1; c <= 12; ++c) {
            if (card(c)->text() == QStringLiteral(u"小"))
                kanjiOf小 = c;
            if (card(c)->text() == QStringLiteral(u"こ"))
                readingこ = c;
        }
        QVERIFY(kanjiOf小 >= 1 && kanjiOf小 <= 6 && readingこ > 6);
        pressCard(readingこ);
        pressCard(kanjiOf小);
        const auto lines = find<ui::PrintPanel>(QStringLiteral("picsetumei"))->printedLines();
        QVERIFY(!lines.isEmpty());
        QVERIFY2(lines.first().text.startsWith(QStringLiteral(u"それも")), qPrintable(lines.first().text));
        QCOMPARE(lines.last().text, QStringLiteral(u"がんばれ"));
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const auto &l) { return l.text == QStringLiteral(u"にがてを"); }));
        press("lblend");
        QVERIFY(nigateFile().contains(",1,5,miss\r\n")); // 子, the pair of the reading, missed
    }
};

QTEST_MAIN(NigateScreenTest)
#include "tst_nigatescreen.moc"
