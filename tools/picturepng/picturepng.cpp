// Draws a picture's SVG as a large PNG at build time, for a build whose toolkit has no SVG
// renderer (Windows): that build scales the PNG down to the screen. The SVG's view box, its own
// size and a pointer's hot spot go into the PNG's text, so the drawing keeps what the SVG says.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: picturepng PICTURE.svg LONGEST-SIDE OUT.png\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    const int longest = QString::fromLatin1(argv[2]).toInt();
    if (!file.open(QIODevice::ReadOnly) || longest <= 0)
        return 1;
    const QByteArray svg = file.readAll();
    QSvgRenderer renderer(svg);
    const QRectF box = renderer.viewBoxF();
    if (!renderer.isValid() || box.isEmpty())
        return 1;
    const qreal scale = longest / std::max(box.width(), box.height());
    QImage image(qMax(1, qRound(box.width() * scale)), qMax(1, qRound(box.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    const auto number = [](qreal v) { return QString::number(v, 'g', 10); };
    image.setText(QStringLiteral("viewBox"),
                  QStringList{number(box.x()), number(box.y()), number(box.width()), number(box.height())}.join(' '));
    image.setText(QStringLiteral("defaultSize"), QStringLiteral("%1 %2").arg(renderer.defaultSize().width())
                                                     .arg(renderer.defaultSize().height()));
    static const QRegularExpression hotspot(QStringLiteral(R"(hotspot:\s*([\d.]+\s+[\d.]+))"));
    const auto m = hotspot.match(QString::fromUtf8(svg));
    if (m.hasMatch())
        image.setText(QStringLiteral("hotspot"), m.captured(1).simplified());
    return image.save(QString::fromLocal8Bit(argv[3]), "PNG", 9) ? 0 : 1;
}
