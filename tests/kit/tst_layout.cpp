// The grid unit, the scaled fonts and the cover scale, with the worked numbers the screens rely on.
#include "kit/Layout.h"
#include "kit/LayoutTable.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace {

// Run as a child process of the test below: lays out a screen with one slip in it, which must
// stop the program whatever the build type.
int layOutWithASlip(const QByteArray &slip)
{
    using namespace ui::lengths;
    // The screen's name and both child names must appear in the error the child process prints.
    QWidget screen;
    screen.setObjectName(QStringLiteral("frmslip"));
    (new QWidget(&screen))->setObjectName(QStringLiteral("lbltime"));
    (new QWidget(&screen))->setObjectName(QStringLiteral("lblten"));
    // The second row names "lbltme", which no child has, so the row names no control.
    const ui::Placement misnamed[] = {{"lbltime", M(0), M(0), M(1), M(1)}, {"lbltme", M(1), M(0), M(1), M(1)}};
    // lblten is left out, so one control is never placed.
    const ui::Placement oneLeftOut[] = {{"lbltime", M(0), M(0), M(1), M(1)}};
    // Uses a cell of 50 on an 800×600 client.
    ui::applyLayout(&screen, slip == "row" ? std::span<const ui::Placement>(misnamed) : oneLeftOut, 50, {800, 600});
    ui::checkEveryControlPlaced(&screen);
    // Reached only if the slip did not stop the program; the parent then sees a normal exit and
    // fails.
    return 0;
}

} // namespace

class LayoutTest : public QObject
{
    Q_OBJECT
private slots:
    // Catches qRound/std::round sneaking in: halves must go to the even neighbour.
    void cellRoundsHalfToEvenOrTruncates_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("halfEven");
        QTest::addColumn<int>("truncated");
        QTest::newRow("600") << 600 << 50 << 50;
        QTest::newRow("768") << 768 << 64 << 64;
        QTest::newRow("1050 (87.5)") << 1050 << 88 << 87;
        QTest::newRow("1014 (84.5)") << 1014 << 84 << 84;
        QTest::newRow("1080") << 1080 << 90 << 90;
        QTest::newRow("1061") << 1061 << 88 << 88;
    }
    void cellRoundsHalfToEvenOrTruncates()
    {
        QFETCH(int, height);
        QFETCH(int, halfEven);
        QFETCH(int, truncated);
        QCOMPARE(ui::cell(height, ui::CellRounding::HalfToEven), halfEven);
        QCOMPARE(ui::cell(height, ui::CellRounding::Truncate), truncated);
    }

    // The rows fit base × height / 600 with the fraction dropped: 22 × 768 / 600 = 28.16 gives 28,
    // and 24 × 1050 / 600 = 42.
    void scaledFontTakesTheWholePart_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("points");
        QTest::newRow("16 at 600") << 16.0 << 600 << 16;
        QTest::newRow("100 at 768") << 100.0 << 768 << 128;
        QTest::newRow("22 at 768 (28.16)") << 22.0 << 768 << 28;
        QTest::newRow("40 at 1050 (70)") << 40.0 << 1050 << 70;
        QTest::newRow("24 at 1050") << 24.0 << 1050 << 42;
    }
    void scaledFontTakesTheWholePart()
    {
        QFETCH(double, base);
        QFETCH(int, height);
        QFETCH(int, points);
        QCOMPARE(ui::scaledFontPoints(base, height), points);
    }

    void layoutRowsPlaceFractionsWithoutGaps()
    {
        using namespace ui::lengths;
        QWidget root;
        for (const char *name : {"a", "b", "c"})
            (new QWidget(&root))->setObjectName(QLatin1String(name));
        // 0.2 cell at 88 px is 17.6 px: neighbouring edges must meet exactly.
        const ui::Placement rows[] = {
            {"a", M(0.2), M(7.2), M(3.6), M(0.5)},
            {"b", M(0.2), M(7.7), M(3.6), M(0.5)},
        };
        // a ends at 7.2 + 0.5 = 7.7 cells, 677.6 px, exactly where b starts, so both edges must
        // round that same value.
        ui::applyLayout(&root, rows, 88, QSize(1408, 1056));
        const QRect a = root.findChild<QWidget *>("a")->geometry();
        const QRect b = root.findChild<QWidget *>("b")->geometry();
        QCOMPARE(a.bottom() + 1, b.top());
        const ui::Placement whole[] = {{"c", M(3), M(6), M(3), M(3)}};
        ui::applyLayout(&root, whole, 50, QSize(800, 600));
        // At a cell of 50, 3 cells is 150 px and 6 is 300, with nothing to round.
        QCOMPARE(root.findChild<QWidget *>("c")->geometry(), QRect(150, 300, 150, 150));
    }

    // The scale is clientHeight / 722. At 361 that is 0.5, so 25 gives 12.5, which goes to the
    // even 12, and 75 gives 37.5, which goes to 38. At 1045, 800 × 1045 / 722 is about 1157.9,
    // which gives 1158.
    void coverPlacesFollowTheScale_data()
    {
        QTest::addColumn<int>("clientHeight");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("placed");
        QTest::newRow("722 keeps base") << 722 << 350 << 350;
        QTest::newRow("361 halves") << 361 << 350 << 175;
        QTest::newRow("361, 25 -> 12.5 -> 12") << 361 << 25 << 12;
        QTest::newRow("361, 75 -> 37.5 -> 38") << 361 << 75 << 38;
        QTest::newRow("1045") << 1045 << 800 << 1158;
    }
    void coverPlacesFollowTheScale()
    {
        QFETCH(int, clientHeight);
        QFETCH(int, base);
        QFETCH(int, placed);
        QCOMPARE(ui::coverPlace(ui::coverScale(clientHeight), base), placed);
    }

    // Catches a slip in a layout table that goes unseen outside a debug build: a row that names no
    // control, or a control that no row places, stops the screen with both names.
    void layoutSlipsStopTheScreen_data()
    {
        QTest::addColumn<QByteArray>("slip");
        QTest::addColumn<QString>("named");
        QTest::newRow("a row naming no control") << QByteArray("row") << QStringLiteral("lbltme");
        QTest::newRow("a control no row places") << QByteArray("control") << QStringLiteral("lblten");
    }
    void layoutSlipsStopTheScreen()
    {
        QFETCH(QByteArray, slip);
        QFETCH(QString, named);
        // Reruns this same executable with LAYOUT_SLIP set; main then lays out a screen with a
        // slip instead of running the tests.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LAYOUT_SLIP"), QString::fromLatin1(slip));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        // A crash exit and not a return code, so the slip stops the program even where checks are
        // compiled out.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QString said = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("frmslip")) && said.contains(named), qPrintable(said));
    }

    void coverFontsAreUnrounded()
    {
        QCOMPARE(ui::coverFontPoints(ui::coverScale(722), 40), 40.0f);
        // A scale of 0.5 halves 20 to exactly 10.
        QCOMPARE(ui::coverFontPoints(ui::coverScale(361), 20), 10.0f);
        // 20 × 745 / 722, kept unrounded.
        QCOMPARE(ui::coverFontPoints(ui::coverScale(745), 20), 20.637119f);
    }
};

int main(int argc, char **argv)
{
    // A QApplication is needed before any QWidget is made, both in the child and in the tests.
    QApplication app(argc, argv);
    // A set LAYOUT_SLIP marks this process as the child started by layoutSlipsStopTheScreen.
    if (const QByteArray slip = qgetenv("LAYOUT_SLIP"); !slip.isEmpty())
        return layOutWithASlip(slip);
    LayoutTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_layout.moc"
