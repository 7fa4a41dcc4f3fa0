// The game screens laid out for the screens people have, from a small laptop to a 4K monitor:
// text that a label's box or the label under it cuts off shows only at some sizes, because the
// boxes follow the layout unit while the fonts round to whole points.
#include "Fakes.h"
#include "ScreenTesting.h"

#include "screens/cardflip/CardFlipScreen.h"
#include "screens/matching/MatchingScreen.h"
#include "kit/Fonts.h"

#include <QLabel>
#include <QTest>
#include <memory>

namespace {

// Rows of the label's own drawing that hold its text, found by their dark pixels; empty when none.
std::pair<int, int> inkRows(QLabel *label)
{
    const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(row[x]) < 96) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

class ScreenSizesTest : public QObject
{
    Q_OBJECT

private slots:
    void pageTotalStandsWholeAbovePageCounter_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("family");
        const QList<QSize> sizes = {{1024, 768}, {1280, 1024}, {1366, 768}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
        for (const QString game : {QStringLiteral("matching"), QStringLiteral("cardflip")}) {
            for (const QSize &s : sizes) {
                // Grade 1's total has no trailing blanks; grade 2's has nine.
                for (int grade : {1, 2}) {
                    // The fonts the program maps its Gothic face to, the first found of them.
                    for (const QString family : {QStringLiteral("BIZ UDGothic"), QStringLiteral("IPAGothic")}) {
                        QTest::addRow("%s %dx%d grade %d %s", qPrintable(game), s.width(), s.height(), grade,
                                      qPrintable(family))
                            << game << s << grade << family;
                    }
                }
            }
        }
    }

    // Catches "全１０ページ" losing the foot of its letters under the orange page counter, which
    // overlaps its box by a tenth of the layout unit.
    void pageTotalStandsWholeAbovePageCounter()
    {
        QFETCH(QString, game);
        QFETCH(QSize, size);
        QFETCH(int, grade);
        QFETCH(QString, family);
        QFont::removeSubstitutions(ui::kGothic);
        QFont::insertSubstitution(ui::kGothic, family);
        if (QFontInfo(ui::font(ui::kGothic, 12)).family() != family)
            QSKIP("font not installed");
        FakeProgram fake;
        int deals = 0;
        std::unique_ptr<QWidget> screen;
        if (game == QLatin1String("matching")) {
            auto *s = new MatchingScreen(fake.program, constantPerDeal(deals, 0.31));
            s->open(QRect(QPoint(0, 0), size));
            screen.reset(s);
        } else {
            auto *s = new CardFlipScreen(fake.program, constantPerDeal(deals, 0.31));
            s->open(QRect(QPoint(0, 0), size));
            screen.reset(s);
        }
        screen->show();
        QTest::mouseClick(namedChild<QWidget>(screen.get(), QStringLiteral("lblgakunen(%1)").arg(grade)),
                          Qt::LeftButton);
        auto *total = namedChild<QLabel>(screen.get(), QStringLiteral("lblmondaisu"));
        auto *counter = namedChild<QLabel>(screen.get(), QStringLiteral("lblkai"));
        QVERIFY(total->isVisible());
        const auto [first, last] = inkRows(total);
        QVERIFY2(first >= 0, "no text drawn");
        QVERIFY2(first > 0, "the letters' tops are cut by the label's own box");
        QVERIFY2(last < total->height() - 1, "the letters' feet are cut by the label's own box");
        // A row of the label's ground between the letters and the counter's border.
        QVERIFY2(total->y() + last < counter->y() - 1,
                 qPrintable(QStringLiteral("the letters reach row %1, the page counter starts at row %2")
                                .arg(total->y() + last)
                                .arg(counter->y())));
    }
};

QTEST_MAIN(ScreenSizesTest)
#include "tst_screensizes.moc"
