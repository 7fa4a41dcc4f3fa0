// The Windows build draws each picture from a large PNG made at build time, where the Linux build
// draws the SVG itself. Both must show the same picture at the sizes the screens ask for.
#include "kit/Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>
#include <cmath>

namespace {

QImage largeDrawing(const QString &svgName)
{
    return QImage(QDir(QStringLiteral(PICTURE_PNGS)).filePath(QFileInfo(svgName).completeBaseName()
                                                             + QStringLiteral(".png")));
}

// Per channel, premultiplied, over every pixel: how far the two drawings are apart on average, and
// the share of pixels that differ visibly anywhere.
struct Difference {
    double mean = 0;
    double visibleShare = 0;
};

Difference difference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    qint64 visible = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d[4] = {qRed(p[col]) - qRed(q[col]), qGreen(p[col]) - qGreen(q[col]),
                              qBlue(p[col]) - qBlue(q[col]), qAlpha(p[col]) - qAlpha(q[col])};
            int largest = 0;
            for (int c : d) {
                sum += std::abs(c);
                largest = std::max(largest, std::abs(c));
            }
            if (largest > 64)
                ++visible;
        }
    }
    const double pixels = double(x.width()) * x.height();
    return {sum / (4 * pixels), visible / pixels};
}

} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    // Catches a drawing scaled with a sampling filter that drops thin lines, a stretched or
    // cropped picture, and a PNG left over from an older SVG.
    void largeDrawingLooksLikeTheSvg_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("icon, menu size") << QStringLiteral("icon.svg") << QSize(32, 32);
        QTest::newRow("pointer, cursor size") << QStringLiteral("pointer.svg") << QSize(32, 32);
        QTest::newRow("cheering, as on a small screen") << QStringLiteral("cheering.svg") << QSize(240, 180);
        QTest::newRow("signboard, full HD") << QStringLiteral("signboard.svg") << QSize(900, 620);
        QTest::newRow("owl, stretched out of shape") << QStringLiteral("owl.svg") << QSize(400, 120);
    }
    void largeDrawingLooksLikeTheSvg()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const QImage large = largeDrawing(file);
        QRectF viewBox;
        QSize defaultSize;
        QVERIFY2(ui::pictures::readLargeDrawing(large, viewBox, defaultSize), qPrintable(file));
        QCOMPARE(viewBox.width() / viewBox.height(), ui::pictures::aspectRatio(file));

        const QImage fromSvg = ui::pictures::drawn(file, size, true);
        const QImage fromPng = ui::pictures::scaleLargeDrawing(large, size);
        QCOMPARE(fromPng.size(), fromSvg.size());
        const Difference d = difference(fromSvg, fromPng);
        QVERIFY2(d.mean < 3 && d.visibleShare < 0.005,
                 qPrintable(QStringLiteral("mean %1, visibly different %2 %").arg(d.mean).arg(100 * d.visibleShare)));
    }

    // A pointer's hot spot is where its click lands: it must travel with the drawing.
    void largeDrawingKeepsTheHotSpot()
    {
        for (const QString &file : {QStringLiteral("pointer.svg"), QStringLiteral("grade_pointer.svg"),
                                    QStringLiteral("card_pointer.svg")}) {
            const QImage large = largeDrawing(file);
            QVERIFY2(!large.text(QStringLiteral("hotspot")).isEmpty(), qPrintable(file));
        }
    }
};

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
