// The cover screen offscreen: its scaled layout, menu, notices, key watch and hand-over.
#include "Fakes.h"
#include "screens/cover/CoverScreen.h"
#include "screens/cover/KeyWatch.h"
#include "kit/Maker.h"
#include "app/ProgramStyle.h"
#include "app/Screens.h"
#include "kit/PictureBox.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

// Looks the control up by object name anywhere under the screen. A missing name gives an empty
// QRect, so the comparison that follows fails instead of dereferencing null.
QRect geometryOf(QWidget *screen, const char *name)
{
    auto *w = screen->findChild<QWidget *>(QString::fromLatin1(name));
    return w ? w->geometry() : QRect();
}

// Each letter goes to the target as its own key click. A letter typed on a child control then has
// to reach the key watch from that control.
void typeLetters(QWidget *target, const QString &letters)
{
    for (QChar c : letters)
        QTest::keyClicks(target, QString(c));
}

} // namespace

class CoverScreenTest : public QObject
{
    Q_OBJECT
private slots:
    // Upper-case letters enter the buffer in lower case, lower-case letters never enter it, and X
    // and the blank empty it. Trace of "MOKUTAA": after A the buffer is "mokuta" and shows once;
    // the next A pushes the M off, giving "okutaa", with no second show. Trace of "AAAAMOKUTA":
    // only the last six letters stay, so the buffer ends as "mokuta".
    void keyBufferKeepsTheLastSixWatchedLetters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("buffer");
        QTest::addColumn<int>("shows");
        QTest::newRow("the word") << "MOKUTA" << "mokuta" << 1;
        QTest::newRow("X empties first") << "XMOKUTA" << "mokuta" << 1;
        QTest::newRow("extra A shows once") << "MOKUTAA" << "okutaa" << 1;
        QTest::newRow("lower case never") << "mokuta" << "" << 0;
        QTest::newRow("a blank empties") << "MOKU TA" << "ta" << 0;
        QTest::newRow("spelled twice") << "MOKUTAMOKUTA" << "mokuta" << 2;
        QTest::newRow("shift keeps the tail") << "AAAAMOKUTA" << "mokuta" << 1;
    }
    // Drives the pure key-watch function with no screen, so each row checks the buffer rule alone.
    void keyBufferKeepsTheLastSixWatchedLetters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, buffer);
        QFETCH(int, shows);
        QString b;
        int shown = 0;
        for (QChar c : typed)
            shown += keywatch::feed(b, c);
        QCOMPARE(b, buffer);
        QCOMPARE(shown, shows);
    }

    // 361 is half of 722, so every rectangle and font in the second row is the first one halved.
    // For example 350 becomes 175 and 40 points becomes 20.
    void placementsFollowTheClientHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("oprensyu");
        QTest::addColumn<QRect>("picrensyu");
        QTest::addColumn<QRect>("imgawase");
        QTest::addColumn<QRect>("label2");
        QTest::addColumn<float>("bigFont");
        QTest::addColumn<float>("smallFont");
        QTest::newRow("722") << 722 << QRect(100, 50, 350, 100) << QRect(100, 200, 800, 400)
                             << QRect(450, 20, 300, 300) << QRect(450, 320, 300, 50) << 40.0f << 20.0f;
        QTest::newRow("361") << 361 << QRect(50, 25, 175, 50) << QRect(50, 100, 400, 200)
                             << QRect(225, 10, 150, 150) << QRect(225, 160, 150, 25) << 20.0f << 10.0f;
    }
    void placementsFollowTheClientHeight()
    {
        QFETCH(int, height);
        QFETCH(QRect, oprensyu);
        QFETCH(QRect, picrensyu);
        QFETCH(QRect, imgawase);
        QFETCH(QRect, label2);
        QFETCH(float, bigFont);
        QFETCH(float, smallFont);
        FakeProgram fake;
        CoverScreen cover(fake.program);
        // Called with a height directly, so the expected rectangles do not depend on the display
        // the test runs on.
        cover.layoutFor(height);
        QCOMPARE(geometryOf(&cover, "oprensyu"), oprensyu);
        QCOMPARE(geometryOf(&cover, "picrensyu"), picrensyu);
        QCOMPARE(geometryOf(&cover, "imgawase"), imgawase);
        QCOMPARE(geometryOf(&cover, "Label2"), label2);
        // The matching picture is the left one, each caption right under its picture.
        QVERIFY(geometryOf(&cover, "imgmekuri").right() < geometryOf(&cover, "imgawase").left());
        // QRect::bottom() is top + height - 1, so the +1 puts the caption on the first row below
        // the picture with no gap or overlap.
        QCOMPARE(geometryOf(&cover, "Label1").top(), geometryOf(&cover, "imgmekuri").bottom() + 1);
        // pointSizeF returns qreal, so it is cast to float to compare with the float columns.
        for (const char *name : {"oprensyu", "opsiken"})
            QCOMPARE(float(cover.findChild<QWidget *>(name)->font().pointSizeF()), bigFont);
        for (const char *name : {"Label1", "Label2"})
            QCOMPARE(float(cover.findChild<QWidget *>(name)->font().pointSizeF()), smallFont);
    }

    void opensFullScreenWithItsCaptionsAndPracticeSelected()
    {
        FakeProgram fake;
        // Registers every screen with the navigator, which is how show() below can build the
        // cover.
        registerScreens(fake.program);
        // The cast gives null if the navigator hands back anything other than a CoverScreen, and
        // QVERIFY then stops the test.
        auto *cover = qobject_cast<CoverScreen *>(fake.program.navigator.show(ui::ScreenId::Cover));
        QVERIFY(cover);
        QCOMPARE(cover->objectName(), QStringLiteral("frmkhyosi"));
        QCOMPARE(cover->windowTitle(), QStringLiteral(u"ことのは丸　Ver 3"));
        QVERIFY(cover->isFullScreen());
        QCOMPARE(cover->geometry(), cover->screen()->geometry());
        QVERIFY(cover->findChild<QPushButton *>("oprensyu")->isChecked());
        QVERIFY(!cover->findChild<QPushButton *>("opsiken")->isChecked());
        QCOMPARE(cover->findChild<QLabel *>("Label1")->text(), QStringLiteral(u"漢字と読み仮名合わせ"));
        QCOMPARE(cover->findChild<QLabel *>("Label2")->text(), QStringLiteral(u"カードめくり"));
        // Laid out for the client area, which is the display less the menu bar.
        const int client = cover->centralWidget()->height();
        QVERIFY(client < cover->height());
        // The scale is client height over 722. With a client height of 700, k is about 0.9695 and
        // 400 × k is 387.8, which rounds to 388.
        const float k = client / 722.0f;
        QCOMPARE(geometryOf(cover, "picrensyu").height(), int(std::nearbyint(k * 400)));
        // The navigator's screens are top-level windows, so the test deletes the cover itself.
        delete cover;
    }

    // The pointer over the pictures is made once the cover has painted; a fault would leave the
    // pictures with the plain arrow for good.
    void picturesGetTheirPointerOnceTheCoverHasPainted()
    {
        FakeProgram fake;
        registerScreens(fake.program);
        auto *cover = qobject_cast<CoverScreen *>(fake.program.navigator.show(ui::ScreenId::Cover));
        QVERIFY(cover);
        // The pointer is set only after the first paint, so the window must be exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(cover));
        for (const char *name : {"imgmekuri", "imgawase"}) {
            auto *picture = cover->findChild<ui::PictureBox *>(name);
            // QTRY_VERIFY spins the event loop until its timeout, giving the cover time to set the
            // pointer after painting.
            QTRY_VERIFY(picture->testAttribute(Qt::WA_SetCursor));
            // BitmapCursor means a cursor made from a picture, not one of Qt's built-in shapes.
            QCOMPARE(picture->cursor().shape(), Qt::BitmapCursor);
        }
        delete cover;
    }

    // The menu bar's overflow arrow is fetched late, but when it is drawn it must be the style's
    // own arrow, and every other standard icon must come straight from the style.
    void overflowArrowIsTheStylesOwnWhenDrawn_data()
    {
        // The enum is carried as an int and turned back into QStyle::StandardPixmap below.
        QTest::addColumn<int>("icon");
        QTest::newRow("overflow arrow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("vertical overflow arrow") << int(QStyle::SP_ToolBarVerticalExtensionButton);
        QTest::newRow("another icon") << int(QStyle::SP_DialogOkButton);
    }

    void overflowArrowIsTheStylesOwnWhenDrawn()
    {
        QFETCH(int, icon);
        // ProgramStyle is compared with its baseStyle(), so any icon it changes or fetches late
        // must still match the base style's icon.
        ProgramStyle style;
        const auto which = QStyle::StandardPixmap(icon);
        const QIcon ours = style.standardIcon(which);
        const QIcon own = style.baseStyle()->standardIcon(which);
        QCOMPARE(ours.isNull(), own.isNull());
        // Checks two sizes, and compares both the reported size and the pixels, so a scaled or
        // substituted picture would not pass.
        for (const int size : {16, 24}) {
            QCOMPARE(ours.actualSize(QSize(size, size)), own.actualSize(QSize(size, size)));
            QCOMPARE(ours.pixmap(size).toImage(), own.pixmap(size).toImage());
        }
    }

    // The fake records each message box instead of showing it, so the test reads the title, text
    // and question flag from fake.boxes.
    void testModeNoticeHasItsTenLines()
    {
        FakeProgram fake;
        CoverScreen cover(fake.program);
        cover.findChild<QAction *>("mnusiken")->trigger();
        QCOMPARE(fake.boxes.shown.size(), 1);
        const auto &box = fake.boxes.shown.first();
        QCOMPARE(box.title, QStringLiteral(u"パスワードを手に入れよう。"));
        QVERIFY(!box.question);
        // Lines end with CR alone, never LF. Splitting ten CR-ended lines gives 11 parts, the last
        // one empty.
        QVERIFY(!box.text.contains(QLatin1Char('\n')));
        const QStringList lines = box.text.split(QLatin1Char('\r'));
        QCOMPARE(lines.size(), 11); // ten lines, each ended by CR
        QCOMPARE(lines[0], QStringLiteral(u"試験モードで最後のページをクリアすると"));
        QCOMPARE(lines[4], QString());
        QCOMPARE(lines[5], maker::kContactAddress);
        QCOMPARE(lines[9], QStringLiteral(u"ホームページ上で紹介をしたいと思います。"));
        QCOMPARE(lines[10], QString());
    }

    // fake.ends counts requests to end the program. No recorded box means it ends without asking.
    void menuEndEndsTheProgramWithoutAQuestion()
    {
        FakeProgram fake;
        CoverScreen cover(fake.program);
        QMenu *file = cover.findChild<QMenu *>("mnufile");
        QVERIFY(file);
        QCOMPARE(file->title(), QStringLiteral(u"えらぶ"));
        cover.findChild<QAction *>("mnuend")->trigger();
        QCOMPARE(fake.ends, 1);
        QVERIFY(fake.boxes.shown.isEmpty());
    }

    // Catches a key filter that sees only the window, or counts a key twice on its way up.
    void typedWordShowsCreditsWhicheverControlHasFocus()
    {
        FakeProgram fake;
        CoverScreen cover(fake.program);
        cover.layoutFor(722);
        cover.show();
        QLabel *label = cover.findChild<QLabel *>("Label1");
        typeLetters(label, QStringLiteral("MOK"));
        typeLetters(&cover, QStringLiteral("UTA"));
        QCOMPARE(fake.boxes.shown.size(), 1);
        QCOMPARE(fake.boxes.shown.first().title, QStringLiteral(u"制作"));
        QCOMPARE(fake.boxes.shown.first().text, maker::kCredits);
        // The buffer is kept in the shared program state, not in the screen.
        QCOMPARE(fake.program.state.coverKeyBuffer, QStringLiteral("mokuta"));
        // With "mokuta" already in the buffer, six more letters complete the word again and show a
        // second box.
        typeLetters(&cover, QStringLiteral("MOKUTA"));
        QCOMPARE(fake.boxes.shown.size(), 2);
    }

    // The first cover is destroyed after "MOKU". A new cover finishing with "TA" still shows the
    // credits, because the buffer lives in fake.program.state.
    void keyBufferOutlivesTheScreen()
    {
        FakeProgram fake;
        {
            CoverScreen cover(fake.program);
            typeLetters(&cover, QStringLiteral("MOKU"));
        }
        CoverScreen again(fake.program);
        typeLetters(&again, QStringLiteral("TA"));
        QCOMPARE(fake.boxes.shown.size(), 1);
    }

    // Each row pairs a cover control with the screen id it must open.
    void picturesAndTestModeHandOverToTheirScreens_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("screen");
        QTest::newRow("left picture") << "imgmekuri" << int(ui::ScreenId::Matching);
        QTest::newRow("right picture") << "imgawase" << int(ui::ScreenId::CardFlip);
        QTest::newRow("test mode") << "opsiken" << int(ui::ScreenId::Learners);
    }
    void picturesAndTestModeHandOverToTheirScreens()
    {
        QFETCH(QString, control);
        QFETCH(int, screen);
        FakeProgram fake;
        registerScreens(fake.program);
        QWidget *opened = nullptr;
        // Registered after registerScreens, so this factory replaces the one for that id. It keeps
        // the widget it makes so the test can check it.
        fake.program.navigator.registerScreen(ui::ScreenId(screen), [&opened] {
            opened = new QWidget;
            opened->setObjectName(QStringLiteral("next"));
            opened->show();
            return opened;
        });
        // A QPointer becomes null once the cover is deleted, which is what the QTRY_VERIFY below
        // waits for.
        QPointer<QWidget> cover = fake.program.navigator.show(ui::ScreenId::Cover);
        QTest::mouseClick(cover->findChild<QWidget *>(control), Qt::LeftButton);
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
        QCOMPARE(fake.program.navigator.current(), opened);
        // The cover screen closed after the next one was shown, and goes away.
        QVERIFY(cover->isHidden());
        // The cover is hidden at once but deleted later, so the check polls the event loop until
        // the deferred delete runs.
        QTRY_VERIFY(cover.isNull());
        delete opened;
    }

    // The test is skipped once both CardFlip and Test are registered. Learners gets an empty
    // factory, so that id cannot open a screen here either.
    void screensNotYetAvailableLeaveTheCoverAsItWas()
    {
        FakeProgram fake;
        registerScreens(fake.program);
        for (ui::ScreenId id : {ui::ScreenId::CardFlip, ui::ScreenId::Test})
            if (fake.program.navigator.hasScreen(id))
                QSKIP("every screen is available");
        QWidget *cover = fake.program.navigator.show(ui::ScreenId::Cover);
        fake.program.navigator.registerScreen(ui::ScreenId::Learners, {});
        // imgawase asks for CardFlip, which is not available. The cover must stay the current
        // screen and stay visible.
        QTest::mouseClick(cover->findChild<QWidget *>("imgawase"), Qt::LeftButton);
        QCOMPARE(fake.program.navigator.current(), cover);
        QVERIFY(cover->isVisible());
        delete cover;
    }

    // Showing the cover a second time builds a new widget rather than reusing the first. The
    // test-mode choice made on the first one is therefore not carried over.
    void returningMakesAFreshCoverInPracticeMode()
    {
        FakeProgram fake;
        registerScreens(fake.program);
        auto *first = fake.program.navigator.show(ui::ScreenId::Cover);
        first->findChild<QPushButton *>("opsiken")->setChecked(true);
        auto *second = fake.program.navigator.show(ui::ScreenId::Cover);
        QVERIFY(second != first);
        QVERIFY(second->findChild<QPushButton *>("oprensyu")->isChecked());
        delete second;
    }
};

QTEST_MAIN(CoverScreenTest)
#include "tst_coverscreen.moc"
