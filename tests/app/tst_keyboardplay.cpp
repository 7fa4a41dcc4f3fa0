// The three game screens played with the keyboard alone, offscreen, as a child without a mouse
// plays them: keys go to whatever has the focus, and nothing else. The screens' services are faked
// and the timers ticked by hand.
#include "Fakes.h"
#include "Files.h"

#include "screens/cover/CoverScreen.h"
#include "screens/learners/LearnerSelection.h"
#include "screens/cardflip/CardFlipScreen.h"
#include "screens/matching/MatchingScreen.h"
#include "screens/test/TestScreen.h"
#include "board/BoardViews.h"
#include "kit/AccessibleViews.h"
#include "board/CardBoard.h"
#include "kit/Countdown.h"
#include "kit/LabelButton.h"
#include "learnerfiles/WriteLater.h"
#include "kit/Look.h"
#include "kit/Palette.h"
#include "play/Shuffle.h"

#include <QAccessible>
#include <QLineEdit>
#include <QApplication>
#include <QMenu>
#include <QLayout>
#include <QDir>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>

#include <QTest>
#include <cmath>
#include <memory>
#include <optional>

using ui::qbColor;
using ui::look::background;

namespace {

play::shuffle::RandomFactory numbered(int &shuffles, double step)
{
    return [&shuffles, step] {
        const double r = std::fmod(step * ++shuffles, 1.0);
        return play::shuffle::Random([r] { return r; });
    };
}

QWidget *focused()
{
    return QApplication::focusWidget();
}

QString focusedName()
{
    return focused() ? focused()->objectName() : QStringLiteral("<none>");
}

// A key pressed and released where the focus is; card clicks reach the rules through the queue.
void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = focused();
    QVERIFY2(target, "no control has the focus");
    QTest::keyClick(target, k, modifiers);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// What a child sees: the card in each slot, and where its partner lies.
int partnerSlot(const ui::CardBoard &board, int slot)
{
    const int c = board.cardAt(slot);
    return board.slotOf(c <= 6 ? c + 6 : c - 6);
}

// Walks the mark to a slot with the arrows alone.
void arrowTo(ui::CardBoard &board, int slot)
{
    while (board.currentSlot() != slot) {
        const int from = board.currentSlot() - 1, to = slot - 1;
        if (to / 4 < from / 4)
            key(Qt::Key_Up);
        else if (to / 4 > from / 4)
            key(Qt::Key_Down);
        else if (to % 4 < from % 4)
            key(Qt::Key_Left);
        else
            key(Qt::Key_Right);
    }
}

// Clears a face-up page: for each slot still holding a card, Enter there and at its partner.
void clearFaceUpPage(ui::CardBoard &board)
{
    for (int slot = 1; slot <= 12; ++slot) {
        if (!board.clickable(board.cardAt(slot)))
            continue;
        const int partner = partnerSlot(board, slot);
        arrowTo(board, slot);
        key(Qt::Key_Return);
        arrowTo(board, partner);
        key(Qt::Key_Space);
        // The mark stays where the pair left.
        QCOMPARE(board.currentSlot(), partner);
        QVERIFY(!board.clickable(board.cardAt(partner)));
    }
}

// Tabs round the whole ring once, from the focus as it is, and lists the stops by name.
QStringList tabRing(int most = 30)
{
    QStringList stops;
    QWidget *start = focused();
    for (int i = 0; i < most; ++i) {
        key(Qt::Key_Tab);
        stops.append(focusedName());
        if (focused() == start)
            break;
    }
    return stops;
}

QAccessibleInterface *accessible(QObject *o)
{
    return QAccessible::queryAccessibleInterface(o);
}


// WCAG's relative luminance and contrast ratio of two colours.
double luminance(QRgb rgb)
{
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the focus mark changes on a screenshot of the window, with the mark hidden and shown, round
// the control at `control` (window coordinates). Empty when it is as WCAG 2.2's focus appearance
// (2.4.13) asks: the pixels that change by 3:1 or more cover at least a 2 px ring round the
// control, and across each side the mark holds a colour of 3:1 against the control there and one
// of 3:1 against what surrounds the mark; the control's inside stays as it was.
QString markProblem(const QImage &without, const QImage &with, const QRect &control)
{
    QStringList problems;
    int changed = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (contrast(without.pixel(x, y), with.pixel(x, y)) >= 3.0)
                ++changed;
        }
    }
    const int ring = (control.width() + 4) * (control.height() + 4) - control.width() * control.height();
    if (changed < ring)
        problems.append(QStringLiteral("%1 pixels changed by 3:1, less than a 2 px ring's %2").arg(changed).arg(ring));

    // Across each side at a quarter, the middle and three quarters: from outside in.
    const QRect bounds = with.rect();
    struct Side { QPoint edge; QPoint inward; const char *name; };
    QList<Side> sides;
    for (const double t : {0.25, 0.5, 0.75}) {
        const int x = control.left() + int(control.width() * t), y = control.top() + int(control.height() * t);
        sides.append({QPoint(x, control.top()), QPoint(0, 1), "top"});
        sides.append({QPoint(x, control.bottom()), QPoint(0, -1), "bottom"});
        sides.append({QPoint(control.left(), y), QPoint(1, 0), "left"});
        sides.append({QPoint(control.right(), y), QPoint(-1, 0), "right"});
    }
    constexpr int kReach = 16;
    for (const Side &side : sides) {
        QList<QPoint> line; // from kReach outside the edge to kReach inside
        for (int d = -kReach; d <= kReach; ++d) {
            const QPoint p = side.edge + side.inward * d;
            if (bounds.contains(p))
                line.append(p);
        }
        int first = -1, last = -1;
        for (int i = 0; i < line.size(); ++i) {
            if (with.pixel(line[i]) != without.pixel(line[i])) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        const QString where = QStringLiteral("%1 side at (%2,%3)").arg(side.name).arg(side.edge.x()).arg(side.edge.y());
        if (first < 0) {
            problems.append(where + QStringLiteral(": no mark"));
            continue;
        }
        const QRgb inside = without.pixel(line[qMin(last + 1, int(line.size()) - 1)]);
        const QRgb outside = without.pixel(line[qMax(first - 1, 0)]);
        bool againstControl = false, againstSurroundings = false;
        for (int i = first; i <= last; ++i) {
            againstControl = againstControl || contrast(with.pixel(line[i]), inside) >= 3.0;
            againstSurroundings = againstSurroundings || contrast(with.pixel(line[i]), outside) >= 3.0;
        }
        if (!againstControl || !againstSurroundings)
            problems.append(where + QStringLiteral(": no colour of 3:1 against the %1 (%2)")
                                        .arg(againstControl ? "surroundings" : "control",
                                             QColor(againstControl ? outside : inside).name()));
    }
    const QRect deep = control.adjusted(8, 8, -8, -8);
    if (deep.isValid() && with.copy(deep) != without.copy(deep))
        problems.append(QStringLiteral("the control's inside changed"));
    return problems.join(QStringLiteral("; "));
}

// The screenshot of the focused control with and without its mark, kept for a look in
// screenshots/ beside the tests, then judged.
QString focusMarkProblem(QWidget *window, const QString &kind)
{
    QWidget *control = focused();
    auto *mark = window->findChild<QWidget *>(QStringLiteral("focusMark"));
    if (!control || !mark || !mark->isVisible())
        return QStringLiteral("no mark shown");
    const auto *area = dynamic_cast<const ui::FocusArea *>(control);
    const QRect inside = area ? area->focusRect() : control->rect();
    const QRect rect(control->mapTo(window, inside.topLeft()), inside.size());
    mark->hide();
    window->grab(); // a first drawing lays text out
    const QImage without = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    mark->show();
    const QImage with = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    if (QDir().mkpath(shots))
        with.save(shots + QStringLiteral("/focusmark-%1.png").arg(kind));
    const QString problem = markProblem(without, with, rect);
    return problem.isEmpty() ? problem : kind + QStringLiteral(": ") + problem;
}
} // namespace

class KeyboardPlayTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeProgram> fake;
    QPointer<QWidget> screen;
    int shuffles = 0;

    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        T *w = screen->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    ui::CardBoard &board() const { return *find<ui::CardBoard>(QStringLiteral("picmain")); }

    template <typename Screen>
    Screen *openActive(QSize size = QSize(800, 600))
    {
        auto *s = new Screen(fake->program, numbered(shuffles, 0.137));
        s->open(QRect(QPoint(0, 0), size));
        s->show();
        QApplication::setActiveWindow(s);
        screen = s;
        return s;
    }

private slots:
    void init()
    {
        fake = std::make_unique<FakeProgram>();
        shuffles = 0;
    }
    void cleanup()
    {
        delete screen.data();
        fake.reset();
    }

    // Catches a focus mark that shows to a mouse player, or one that changes what it is drawn over.
    // Runs first: the mark shows from the program's first key press on, until a mouse press.
    void focusMarkShowsFromTheFirstKeyOverWhatItSurrounds()
    {
        openActive<MatchingScreen>();
        QCOMPARE(focusedName(), QStringLiteral("lblgakunen(1)"));
        auto hasMark = [this] {
            auto *mark = screen->findChild<QWidget *>(QStringLiteral("focusMark"));
            return mark && mark->isVisible();
        };
        QVERIFY(!hasMark());
        key(Qt::Key_1);
        QCOMPARE(focusedName(), QStringLiteral("picmain"));
        QVERIFY(hasMark());

        // Round slot 6: white, black, the card's edge, white; the card's own colours within untouched.
        arrowTo(board(), 6);
        auto *mark = screen->findChild<QWidget *>(QStringLiteral("focusMark"));
        const QRect slot(board().mapTo(screen, board().slotRect(6).topLeft()), board().slotRect(6).size());
        QCOMPARE(mark->geometry(), slot.adjusted(-5, -5, 5, 5));
        mark->hide();
        screen->grab(); // the first drawing of the page lays its text out
        const QImage without = screen->grab().toImage();
        mark->show();
        const QImage withMark = screen->grab().toImage();
        const auto colour = [&](int x, int y) { return QColor(withMark.pixel(x, y)).name(); };
        const int middle = slot.center().y();
        QCOMPARE(colour(slot.left() - 5, middle), QStringLiteral("#ffffff"));
        QCOMPARE(colour(slot.left() - 3, middle), QStringLiteral("#000000"));
        QCOMPARE(colour(slot.left() - 1, middle), QStringLiteral("#000000"));
        QCOMPARE(colour(slot.left(), middle), QStringLiteral("#ffffff"));
        QCOMPARE(colour(slot.left() + 1, middle), QStringLiteral("#ffffff"));
        QCOMPARE(colour(slot.right() + 2, middle), QStringLiteral("#000000"));
        QCOMPARE(colour(slot.center().x(), slot.top() - 2), QStringLiteral("#000000"));
        const QRect inside = slot.adjusted(2, 2, -2, -2);
        QCOMPARE(withMark.copy(inside), without.copy(inside));

        QTest::mouseClick(find<QWidget>(QStringLiteral("picsetumei")), Qt::LeftButton);
        QVERIFY(!hasMark());
        key(Qt::Key_Right);
        QVERIFY(hasMark());
    }


    // Catches a focus mark a child can miss: on each kind of control the program has (white cards,
    // the green backs of card flip, the cyan grade labels and options, the coloured command
    // labels, the cover's pictures and words), at the board's corners too, on a screen of a PC's
    // size, judged on screenshots by WCAG 2.2's focus appearance.
    void focusMarkStandsOutOnEveryKindOfControl()
    {
        QStringList problems;
        const auto judge = [&problems, this](const QString &kind) {
            const QString problem = focusMarkProblem(screen, kind);
            if (!problem.isEmpty())
                problems.append(problem);
        };
        auto *matching = openActive<MatchingScreen>(QSize(1024, 768));
        key(Qt::Key_Tab);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        judge(QStringLiteral("grade-label"));
        for (int i = 0; i < 6; ++i)
            key(Qt::Key_Tab);
        judge(QStringLiteral("option"));
        for (int i = 0; i < 6; ++i)
            key(Qt::Key_Tab);
        judge(QStringLiteral("chooser-command"));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        key(Qt::Key_1);
        QCOMPARE(matching->state().grade, 1);
        for (const int slot : {1, 4, 6, 9, 12}) {
            arrowTo(board(), slot);
            judge(QStringLiteral("card-%1").arg(slot));
        }
        // A cleared page: every command label can be pressed, each in its own colour.
        clearFaceUpPage(board());
        key(Qt::Key_Tab);
        for (int stop = 0; focusedName() != QStringLiteral("picmain") && stop < 10; ++stop) {
            judge(QStringLiteral("command-") + focusedName());
            key(Qt::Key_Tab);
        }
        delete screen.data();

        auto *cardflip = openActive<CardFlipScreen>(QSize(1024, 768));
        key(Qt::Key_2);
        QCOMPARE(cardflip->state().grade, 2);
        for (const int slot : {1, 9, 12}) {
            arrowTo(board(), slot);
            judge(QStringLiteral("back-%1").arg(slot));
        }
        delete screen.data();

        auto *cover = new CoverScreen(fake->program);
        screen = cover;
        cover->open();
        cover->resize(1024, 768);
        cover->layout()->activate();
        cover->layoutFor(cover->centralWidget()->height());
        QApplication::setActiveWindow(cover);
        for (int stop = 0; stop < 4; ++stop) {
            judge(QStringLiteral("cover-") + focusedName());
            key(Qt::Key_Tab);
        }
        QCOMPARE(problems.join(QLatin1Char('\n')), QString());
    }

    // Catches a matching page that cannot be played from the keyboard, a mark that jumps when a
    // pair leaves, or a page set-up that leaves the focus off the board's first slot.
    void matchingPagePlayedWithKeysOnly()
    {
        auto *s = openActive<MatchingScreen>();
        QCOMPARE(focusedName(), QStringLiteral("lblgakunen(1)"));
        key(Qt::Key_Return);
        QCOMPARE(s->state().grade, 1);
        QCOMPARE(focusedName(), QStringLiteral("picmain"));
        QCOMPARE(board().currentSlot(), 1);

        clearFaceUpPage(board());
        QCOMPARE(s->state().pairsFound, 6);
        QCOMPARE(s->state().tries, 6);

        // Tab from the board: the enabled command labels from top to bottom, then the board.
        QCOMPARE(tabRing(), (QStringList{"lbltugi", "lblyarinaosi", "lblsaisyo", "lblhoka", "lblend", "lblhelp",
                                         "picmain"}));
        key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("lbltugi"));
        QTest::keyPress(focused(), Qt::Key_Space);
        // The pressed look of a mouse press, while the key is down.
        QVERIFY(!ui::look::hasBorder(find<ui::LabelButton>(QStringLiteral("lbltugi"))));
        QCOMPARE(ui::look::textColor(find<QWidget>(QStringLiteral("lbltugi"))), qbColor(7));
        QTest::keyRelease(focused(), Qt::Key_Space);
        QCOMPARE(s->state().pageInGrade, 1);
        // A new page, shuffled: the mark is back on the first slot.
        QCOMPARE(focusedName(), QStringLiteral("picmain"));
        QCOMPARE(board().currentSlot(), 1);
        QCOMPARE(tabRing(), (QStringList{"lblend", "picmain"}));

        // Mid-page the board holds the focus through a redo as well.
        arrowTo(board(), 12);
        key(Qt::Key_Return);
        s->countdown().tick();
        for (int t = 0; t < 20; ++t)
            s->countdown().tick();
        QCOMPARE(fake->boxes.shown.size(), 1); // the time-up box
        key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("lblyarinaosi"));
        key(Qt::Key_Enter);
        QCOMPARE(focusedName(), QStringLiteral("picmain"));
        QCOMPARE(board().currentSlot(), 1);
    }

    // Catches a digit that chooses the wrong grade or none.
    void digitChoosesItsGrade_data()
    {
        QTest::addColumn<int>("digit");
        for (int g = 1; g <= 6; ++g)
            QTest::addRow("%d", g) << g;
    }
    void digitChoosesItsGrade()
    {
        QFETCH(int, digit);
        auto *s = openActive<MatchingScreen>();
        key(Qt::Key_Tab); // anywhere on the chooser
        key(Qt::Key(Qt::Key_0 + digit));
        QCOMPARE(s->state().grade, digit);
        QVERIFY(!find<QWidget>(QStringLiteral("pichyosi"))->isVisible());
    }

    // Catches keys that reach the board or the command labels through the cover panel, and
    // controls of the chooser that Tab skips.
    void keysUnderTheCoverPanelReachNothing()
    {
        auto *s = openActive<MatchingScreen>();
        const QStringList ring = tabRing();
        QCOMPARE(ring, (QStringList{"lblgakunen(2)", "lblgakunen(3)", "lblgakunen(4)", "lblgakunen(5)",
                                    "lblgakunen(6)", "Option1", "Option2", "Option3", "Option4", "Optionnasi",
                                    "Option5", "Option6", "cmd2he", "cmdend", "lblgakunen(1)"}));
        // The arrows on a grade label reach neither the board beneath nor another control.
        for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up})
            key(k);
        QCOMPARE(focusedName(), QStringLiteral("lblgakunen(1)"));
        QCOMPARE(board().currentSlot(), 1);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusedName(), QStringLiteral("cmdend"));
        // Space on an option is its click: 15 seconds.
        for (int i = 0; i < 6; ++i)
            key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusedName(), QStringLiteral("Option3"));
        key(Qt::Key_Space);
        QCOMPARE(fake->program.state.secondsPerPage, 15);
        QCOMPARE(s->state().grade, 1);
        QCOMPARE(s->state().pairsFound, 0);
    }

    // Catches a key that chooses a card while the board waits after a wrong pair.
    void keysDuringThePauseChooseNoCard()
    {
        auto *s = openActive<MatchingScreen>();
        key(Qt::Key_1);
        const int first = board().cardAt(1);
        int wrongSlot = 2;
        while (partnerSlot(board(), 1) == wrongSlot)
            ++wrongSlot;
        int otherSlot = wrongSlot + 1;
        while (otherSlot == partnerSlot(board(), 1))
            ++otherSlot;
        bool paused = false;
        fake->pause.during = [&] {
            paused = true;
            arrowTo(board(), otherSlot);
            key(Qt::Key_Return);
            QCOMPARE(background(board().card(board().cardAt(otherSlot))), qbColor(15));
        };
        key(Qt::Key_Return);
        arrowTo(board(), wrongSlot);
        key(Qt::Key_Return);
        QVERIFY(paused);
        QCOMPARE(s->state().tries, 1);
        QCOMPARE(s->state().choosing, 0);
        QCOMPARE(background(board().card(first)), qbColor(15));
        QCOMPARE(background(board().card(board().cardAt(otherSlot))), qbColor(15));
    }

    // Catches a help panel that keys cannot put away, or that leaves the focus under itself.
    void helpPanelPutAwayByKeys_data()
    {
        QTest::addColumn<int>("away");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void helpPanelPutAwayByKeys()
    {
        QFETCH(int, away);
        openActive<MatchingScreen>();
        key(Qt::Key_1);
        clearFaceUpPage(board());
        for (int i = 0; i < 6; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("lblhelp"));
        key(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("pichelp"));
        QCOMPARE(tabRing(), QStringList{"pichelp"});
        const int slot = board().currentSlot();
        key(Qt::Key_Left);
        QCOMPARE(board().currentSlot(), slot);
        key(Qt::Key(away));
        QVERIFY(!find<QWidget>(QStringLiteral("pichelp"))->isVisible());
        QCOMPARE(focusedName(), QStringLiteral("lblhelp"));
    }

    // Catches a card-flip page that keys cannot turn, or turns from an empty or face-up slot.
    void cardFlipPagePlayedWithKeysOnly()
    {
        auto *s = openActive<CardFlipScreen>();
        QCOMPARE(focusedName(), QStringLiteral("lblgakunen(1)"));
        key(Qt::Key_2);
        QCOMPARE(s->state().grade, 2);
        QCOMPARE(focusedName(), QStringLiteral("picmain"));
        for (int slot = 1; slot <= 12; ++slot) {
            if (!board().clickable(board().cardAt(slot)))
                continue;
            arrowTo(board(), slot);
            key(Qt::Key_Return);
            // Enter again on the card now face up turns nothing.
            key(Qt::Key_Return);
            QCOMPARE(s->state().choosing, 1);
            arrowTo(board(), partnerSlot(board(), slot));
            key(Qt::Key_Space);
        }
        QCOMPARE(s->state().pairsFound, 6);
        QCOMPARE(s->state().tries, 6);
        QCOMPARE(fake->sound.played.last(), QStringLiteral("meijin.wav"));
        // Tab: the board, then the command labels top to bottom.
        QCOMPARE(tabRing(), (QStringList{"lblyarinaosi", "lblsaisyo", "lbltugi", "lblhoka", "lblend", "lblhelp",
                                         "picmain"}));
    }

    // Catches a test page that keys cannot play, and an おわり whose question keys cannot reach.
    void testPagePlayedWithKeysOnlyThenSaved()
    {
        QTemporaryDir dir, settings;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.filePath(QStringLiteral("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, settings.filePath(QStringLiteral("system")));
        QVERIFY(QDir::setCurrent(dir.path()));
        fake->program.learnersFolder = dir.path();
        const QString record = QStringLiteral(u"たろう.dat");
        putFile(record, QByteArray("0,10\r\n"));
        fake->program.state.learnerName = QStringLiteral(u"たろう");
        fake->program.state.secondsPerPage = 10;
        QWidget coverStandIn;
        fake->program.navigator.registerScreen(ui::ScreenId::Cover, [&] { return &coverStandIn; });
        fake->program.navigator.registerScreen(ui::ScreenId::Test, [this] {
            auto *t = new TestScreen(fake->program, numbered(shuffles, 0.291));
            t->open(QRect(0, 0, 800, 600));
            t->show();
            QApplication::setActiveWindow(t);
            return t;
        });
        screen = fake->program.navigator.show(ui::ScreenId::Test);
        QCOMPARE(focusedName(), QStringLiteral("picmain"));
        clearFaceUpPage(board());
        key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("lbltugi"));
        key(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("picmain"));
        QCOMPARE(board().currentSlot(), 1);

        fake->boxes.answers = {true};
        key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("lblend"));
        key(Qt::Key_Return);
        QCOMPARE(fake->boxes.shown.size(), 1);
        QCOMPARE(fake->boxes.shown[0].text, QStringLiteral(u"記録を保存しますか。"));
        // Saved on the writer thread.
        writelater::waitForAll();
        QCOMPARE(fileBytes(record), QByteArray(" 1  10 \r\n"));
        delete screen.data();
        QDir::setCurrent(QDir::tempPath());
    }

    // Catches the cover screen opening with no focus, or its pictures out of the Tab ring.
    void coverOpensOnTheLeftPictureAndTabsThroughAll()
    {
        auto *cover = new CoverScreen(fake->program);
        screen = cover;
        cover->open();
        QApplication::setActiveWindow(cover);
        QCOMPARE(focusedName(), QStringLiteral("imgmekuri"));
        QCOMPARE(tabRing(), (QStringList{"imgawase", "oprensyu", "opsiken", "imgmekuri"}));
        int opened = 0;
        fake->program.navigator.registerScreen(ui::ScreenId::Matching, [&] {
            ++opened;
            return new QWidget;
        });
        key(Qt::Key_Space);
        QCOMPARE(opened, 1);
    }

    // Catches a new learner that cannot be made without a mouse: the name box out of reach, or
    // Enter in it not pressing はじめる.
    void newLearnerEnteredWithKeysOnly()
    {
        QTemporaryDir dir;
        QVERIFY(QDir::setCurrent(dir.path()));
        fake->program.learnersFolder = dir.path();
        int tests = 0;
        fake->program.navigator.registerScreen(ui::ScreenId::Test, [&] {
            ++tests;
            return new QWidget;
        });
        auto *selection = new LearnerSelection(fake->program);
        screen = selection;
        selection->open();
        QApplication::setActiveWindow(selection);
        QCOMPARE(focusedName(), QStringLiteral("Option2"));
        key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("Option3"));
        key(Qt::Key_Space);
        QCOMPARE(focusedName(), QStringLiteral("Text1"));
        QTest::keyClicks(focused(), QStringLiteral("hana"));
        QCOMPARE(find<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("hana"));
        QCOMPARE(accessible(find<QWidget>(QStringLiteral("Text1")))->text(QAccessible::Name),
                 QStringLiteral(u"あたらしい名前の入力"));
        QCOMPARE(accessible(find<QWidget>(QStringLiteral("List1")))->text(QAccessible::Name),
                 QStringLiteral(u"学習者の名前"));
        key(Qt::Key_Return);
        QTRY_COMPARE(tests, 1);
        QCOMPARE(fileBytes(QStringLiteral("hana.dat")), QByteArray("0,10\r\n"));
        delete fake->program.navigator.current();
        QDir::setCurrent(QDir::tempPath());
    }

    // Catches a teacher's item (the record, the doubled time) that only a mouse can reach: F10
    // opens the menu bar's first menu, the arrows move in it, Escape closes it.
    void menuBarOpensWithF10()
    {
        QTemporaryDir dir;
        QVERIFY(QDir::setCurrent(dir.path()));
        fake->program.learnersFolder = dir.path();
        int records = 0;
        fake->program.navigator.registerScreen(ui::ScreenId::Records, [&records] {
            ++records;
            return nullptr;
        });
        auto *selection = new LearnerSelection(fake->program);
        screen = selection;
        selection->open();
        QApplication::setActiveWindow(selection);
        key(Qt::Key_F10);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("mnufile"));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        key(Qt::Key_F10);
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // 学習をする, then きろくを見る.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("mnukiroku"));
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(records, 1);
        delete fake->program.navigator.current();
        QDir::setCurrent(QDir::tempPath());
    }

    // Catches a screen reader that hears a face-down card's face, a chosen card not reported as
    // chosen, or counters and panels that say nothing.
    void screenReaderHearsTheBoardButNeverAHiddenFace()
    {
        auto *s = openActive<CardFlipScreen>();
        key(Qt::Key_1);
        QAccessibleInterface *b = accessible(&board());
        QCOMPARE(b->childCount(), 12);
        const QString faceDown = QStringLiteral(u"うらむきのカード　１だんめ　２ばんめ");
        QCOMPARE(b->child(1)->text(QAccessible::Name), faceDown);
        QCOMPARE(b->child(1)->role(), QAccessible::Button);
        // No name, description or value anywhere under the board carries a hidden face.
        auto nothingHidden = [&] {
            for (int i = 0; i < 12; ++i) {
                const int c = board().cardAt(i + 1);
                if (board().card(c)->isHidden()) {
                    const QString face = board().card(c)->text();
                    for (QObject *o : {static_cast<QObject *>(board().card(c)), static_cast<QObject *>(board().cover(c))}) {
                        for (auto t : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
                            QVERIFY(!accessible(o)->text(t).contains(face));
                    }
                }
            }
        };
        nothingHidden();
        key(Qt::Key_Return);
        const int c = board().cardAt(1);
        QAccessibleInterface *up = b->child(0);
        QCOMPARE(up->text(QAccessible::Name), board().card(c)->text());
        QVERIFY(up->state().checked);
        QVERIFY(up->state().focused);
        nothingHidden();
        Q_UNUSED(s);

        ui::installAccessibleViews();
        ui::installBoardViews();
        QCOMPARE(accessible(find<QWidget>(QStringLiteral("lblhelp")))->role(), QAccessible::Button);
        QCOMPARE(accessible(find<QWidget>(QStringLiteral("lblhelp")))->text(QAccessible::Description),
                 QStringLiteral(u"このソフトの使い方がわかるよ"));
        QCOMPARE(accessible(find<QWidget>(QStringLiteral("lblgakunen(3)")))->role(), QAccessible::Button);
        QCOMPARE(accessible(find<QWidget>(QStringLiteral("lblgakunen(3)")))->text(QAccessible::Name),
                 QStringLiteral(u"３年"));
        QVERIFY(accessible(find<QWidget>(QStringLiteral("picsetumei")))->text(QAccessible::Name)
                    .contains(QStringLiteral(u"すごいよ")));
        // The chooser and its tool panel are panels of the window, not frames a reader takes for
        // windows of their own; the chooser's name carries its prompt.
        QCOMPARE(accessible(find<QWidget>(QStringLiteral("pichyosi")))->role(), QAccessible::Grouping);
        QCOMPARE(accessible(find<QWidget>(QStringLiteral("pictool")))->role(), QAccessible::Grouping);
        QCOMPARE(accessible(find<QWidget>(QStringLiteral("pichyosi")))->text(QAccessible::Name),
                 QStringLiteral(u"カードめくり　学習する学年をえらんでね。"));
    }

    // Catches counters read as bare digits, a time bar that is not a progress bar, a chosen card
    // not reported as chosen, a pair that leaves without becoming an empty place, and unnamed
    // pictures. (The events a reader is sent are heard in the real-window check: offscreen, Qt has
    // no reader to send them to.)
    void screenReaderHearsCountersBarAndPictures()
    {
        auto *s = openActive<MatchingScreen>();
        key(Qt::Key_1);
        s->countdown().tick();
        const QString seconds = find<QLabel>(QStringLiteral("lbltime"))->text();
        QCOMPARE(accessible(find<QWidget>(QStringLiteral("lbltime")))->text(QAccessible::Name),
                 QStringLiteral(u"のこり %1 びょう").arg(seconds));
        QAccessibleInterface *bar = accessible(find<QWidget>(QStringLiteral("jikan")));
        QCOMPARE(bar->role(), QAccessible::ProgressBar);
        QCOMPARE(bar->text(QAccessible::Name), QStringLiteral(u"じかん"));
        // Read as seconds when asked, never as a value a reader turns into a percentage.
        QCOMPARE(bar->text(QAccessible::Description), QStringLiteral(u"のこり %1 びょう").arg(seconds));
        QVERIFY(!bar->valueInterface());
        // The board is never the focus itself: its current place is.
        QVERIFY(!accessible(&board())->state().focused);
        QVERIFY(accessible(&board())->state().focusable);
        QCOMPARE(accessible(&board())->focusChild(), accessible(&board())->child(0));

        const int partner = partnerSlot(board(), 1);
        key(Qt::Key_Return);
        QAccessibleInterface *chosen = accessible(&board())->child(0);
        const QString face = board().card(board().cardAt(1))->text();
        QCOMPARE(chosen->text(QAccessible::Name), face + QStringLiteral(u"　えらんだ"));
        QCOMPARE(ui::lastAnnouncement(s), face + QStringLiteral(u"　えらんだ"));
        QVERIFY(chosen->state().selected);
        QVERIFY(chosen->state().checked);
        arrowTo(board(), partner);
        key(Qt::Key_Return);
        QCOMPARE(ui::lastAnnouncement(s), QStringLiteral(u"できた！　１かい"));
        QCOMPARE(accessible(find<QWidget>(QStringLiteral("lblten")))->text(QAccessible::Name), QStringLiteral(u"1 かい"));
        // J says the seconds and the tries.
        key(Qt::Key_J);
        QCOMPARE(ui::lastAnnouncement(s), QStringLiteral(u"のこり %1 びょう　1 かい").arg(seconds));
        QAccessibleInterface *empty = accessible(&board())->child(partner - 1);
        QCOMPARE(empty->object(), board().cover(board().cardAt(partner)));
        const int k = partner - 1;
        QCOMPARE(empty->text(QAccessible::Name), QStringLiteral(u"あいたばしょ　%1だんめ　%2ばんめ")
                                                     .arg(QChar(u'１' + k / 4)).arg(QChar(u'１' + k % 4)));
        QVERIFY(empty->state().focused);

        clearFaceUpPage(board());
        QVERIFY(ui::lastAnnouncement(s).startsWith(QStringLiteral(u"できたね　")));
        QAccessibleInterface *cleared = accessible(find<QWidget>(QStringLiteral("imgten")));
        QCOMPARE(cleared->role(), QAccessible::Graphic);
        QCOMPARE(cleared->text(QAccessible::Name), QStringLiteral(u"できたね"));
        QVERIFY(!cleared->state().invisible);
        QCOMPARE(accessible(find<QWidget>(QStringLiteral("imgten2")))->text(QAccessible::Name), QStringLiteral(u"ざんねん"));
    }
};

QTEST_MAIN(KeyboardPlayTest)
#include "tst_keyboardplay.moc"
