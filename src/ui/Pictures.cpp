#include "ui/Pictures.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSvgRenderer>

namespace ui::pictures {

QString path(const QString &fileName)
{
    return QStringLiteral(":/pictures/") + fileName;
}

QCursor cursor(const QString &fileName, int size)
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return QCursor(Qt::PointingHandCursor);
    const QByteArray svg = file.readAll();
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return QCursor(Qt::PointingHandCursor);

    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        renderer.render(&p);
    }
    const QRectF box = renderer.viewBoxF();
    QPointF hot(0, 0);
    static const QRegularExpression hotspot(QStringLiteral(R"(hotspot:\s*([\d.]+)\s+([\d.]+))"));
    const auto m = hotspot.match(QString::fromUtf8(svg));
    if (m.hasMatch() && box.width() > 0 && box.height() > 0)
        hot = QPointF((m.captured(1).toDouble() - box.x()) * size / box.width(),
                      (m.captured(2).toDouble() - box.y()) * size / box.height());
    return QCursor(pixmap, qRound(hot.x()), qRound(hot.y()));
}

QIcon windowIcon()
{
    return QIcon(path(QStringLiteral("icon.svg")));
}

} // namespace ui::pictures
