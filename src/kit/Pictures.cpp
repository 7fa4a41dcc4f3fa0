#include "kit/Pictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgRenderer>
#include <map>
#include <tuple>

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

qreal aspectRatio(const QString &fileName)
{
    static std::map<QString, qreal> known;
    auto it = known.find(fileName);
    if (it == known.end()) {
        const QSvgRenderer renderer(path(fileName));
        const QSizeF size = renderer.isValid() ? renderer.viewBoxF().size() : QSizeF();
        it = known.emplace(fileName, size.height() > 0 ? size.width() / size.height() : 0.0).first;
    }
    return it->second;
}

namespace {

using Key = std::tuple<QString, int, int, bool, qreal>;

QImage render(const QString &fileName, QSize size, bool stretched, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path(fileName));
    if (renderer.isValid()) {
        renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
        QPainter p(&image);
        renderer.render(&p, stretched ? QRectF(QPointF(0, 0), QSizeF(size)) : QRectF(QPointF(0, 0), renderer.defaultSize()));
    }
    return image;
}

QString &diskCacheFolder()
{
    static QString folder;
    return folder;
}

// A drawing kept on disk is named after the picture's own bytes, the size and the toolkit's
// version, so a changed picture or a new renderer never brings back an old drawing. The pixels are
// stored as they are: reading them back costs a copy, where decoding a compressed image would
// cost about as much as drawing the picture again.
QString cacheFile(const QString &fileName, QSize size, bool stretched, qreal ratio)
{
    QFile svg(path(fileName));
    if (diskCacheFolder().isEmpty() || !svg.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(svg.readAll());
    hash.addData(QByteArray(qVersion()));
    hash.addData(QStringLiteral("%1x%2:%3:%4").arg(size.width()).arg(size.height()).arg(stretched).arg(ratio).toUtf8());
    return diskCacheFolder() + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".pixels");
}

constexpr quint32 kMagic = 0x6b6f746f; // "koto"

QImage readCached(const QString &file, QSize pixels, qreal ratio)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    quint32 header[3] = {};
    const qint64 bytes = image.sizeInBytes();
    if (f.read(reinterpret_cast<char *>(header), sizeof header) != qint64(sizeof header) || header[0] != kMagic
        || header[1] != quint32(pixels.width()) || header[2] != quint32(pixels.height())
        || f.size() != qint64(sizeof header) + bytes
        || f.read(reinterpret_cast<char *>(image.bits()), bytes) != bytes)
        return {};
    image.setDevicePixelRatio(ratio);
    return image;
}

// Best effort: a cache that cannot be written only means drawing again next time.
void writeCached(const QString &file, const QImage &image)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile f(file);
    const quint32 header[3] = {kMagic, quint32(image.width()), quint32(image.height())};
    if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(header), sizeof header) != qint64(sizeof header)
        || f.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes()
        || !f.flush())
        return;
    f.commit();
}

QImage draw(const QString &fileName, QSize size, bool stretched, qreal ratio)
{
    const QString cached = cacheFile(fileName, size, stretched, ratio);
    if (!cached.isEmpty()) {
        QImage image = readCached(cached, size * ratio, ratio);
        if (!image.isNull())
            return image;
    }
    QImage image = render(fileName, size, stretched, ratio);
    if (!cached.isEmpty())
        writeCached(cached, image);
    return image;
}

// Every drawing of the run; the program draws only on the user-interface thread.
std::map<Key, QImage> &drawings()
{
    static std::map<Key, QImage> d;
    return d;
}

} // namespace

void setDiskCache(const QString &folder)
{
    diskCacheFolder() = folder;
}

void forgetDrawings()
{
    drawings().clear();
}

QImage drawn(const QString &fileName, QSize size, bool stretched, qreal ratio)
{
    if (size.isEmpty())
        return {};
    const Key key{fileName, size.width(), size.height(), stretched, ratio};
    auto it = drawings().find(key);
    if (it == drawings().end())
        it = drawings().emplace(key, draw(fileName, size, stretched, ratio)).first;
    return it->second;
}

} // namespace ui::pictures
