#include "kit/Pictures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSaveFile>
#include <map>
#include <optional>
#include <tuple>

#if KOTONOHA_SVG_PICTURES
#include <QSvgRenderer>
#endif

namespace ui::pictures {

namespace {

// A picture as it was drawn up, read the way this build reads pictures: the SVG itself where the
// toolkit can draw SVG, else the large drawing of it made at build time.
class Source
{
public:
    explicit Source(const QString &fileName);
    bool isValid() const { return m_viewBox.isValid(); }
    QRectF viewBox() const { return m_viewBox; }
    QSize defaultSize() const { return m_defaultSize; }
    // Noted in the picture as <!-- hotspot: X Y -->, in the units of its view box.
    std::optional<QPointF> hotspot() const { return m_hotspot; }
    void render(QImage &into, QSize pixels) const;

private:
    QRectF m_viewBox;
    QSize m_defaultSize;
    std::optional<QPointF> m_hotspot;
#if KOTONOHA_SVG_PICTURES
    QByteArray m_svg;
#else
    QImage m_large;
#endif
};

std::optional<QPointF> parsePoint(const QString &text)
{
    const QStringList parts = text.simplified().split(QLatin1Char(' '));
    bool x = false, y = false;
    if (parts.size() == 2) {
        const QPointF point(parts[0].toDouble(&x), parts[1].toDouble(&y));
        if (x && y)
            return point;
    }
    return std::nullopt;
}

#if KOTONOHA_SVG_PICTURES

Source::Source(const QString &fileName)
{
    QFile file(path(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_svg = file.readAll();
    const QSvgRenderer renderer(m_svg);
    if (!renderer.isValid())
        return;
    m_viewBox = renderer.viewBoxF();
    m_defaultSize = renderer.defaultSize();
    static const QRegularExpression hotspot(QStringLiteral(R"(hotspot:\s*([\d.]+\s+[\d.]+))"));
    const auto m = hotspot.match(QString::fromUtf8(m_svg));
    if (m.hasMatch())
        m_hotspot = parsePoint(m.captured(1));
}

void Source::render(QImage &into, QSize pixels) const
{
    QSvgRenderer renderer(m_svg);
    renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
    QPainter p(&into);
    renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(pixels)));
}

#else

Source::Source(const QString &fileName)
    : m_large(path(fileName))
{
    readLargeDrawing(m_large, m_viewBox, m_defaultSize);
    m_hotspot = parsePoint(m_large.text(QStringLiteral("hotspot")));
}

void Source::render(QImage &into, QSize pixels) const
{
    QPainter p(&into);
    p.drawImage(0, 0, scaleLargeDrawing(m_large, pixels));
}

#endif

} // namespace

QString path(const QString &fileName)
{
#if KOTONOHA_SVG_PICTURES
    return QStringLiteral(":/pictures/") + fileName;
#else
    return QStringLiteral(":/pictures/") + QFileInfo(fileName).completeBaseName() + QStringLiteral(".png");
#endif
}

bool readLargeDrawing(const QImage &large, QRectF &viewBox, QSize &defaultSize)
{
    const QStringList box = large.text(QStringLiteral("viewBox")).simplified().split(QLatin1Char(' '));
    const std::optional<QPointF> size = parsePoint(large.text(QStringLiteral("defaultSize")));
    if (large.isNull() || box.size() != 4 || !size)
        return false;
    viewBox = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
    defaultSize = QSize(qRound(size->x()), qRound(size->y()));
    return viewBox.isValid();
}

QImage scaleLargeDrawing(const QImage &large, QSize pixels)
{
    // Qt's smooth scaling averages every source pixel under a target pixel when it shrinks, so
    // thin lines stay as dark as the SVG draws them, where a plain bilinear sample would skip them.
    return large.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QCursor cursor(const QString &fileName, int size)
{
    const Source source(fileName);
    if (!source.isValid())
        return QCursor(Qt::PointingHandCursor);

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    source.render(image, image.size());
    const QRectF box = source.viewBox();
    QPointF hot(0, 0);
    if (const auto h = source.hotspot())
        hot = QPointF((h->x() - box.x()) * size / box.width(), (h->y() - box.y()) * size / box.height());
    return QCursor(QPixmap::fromImage(image), qRound(hot.x()), qRound(hot.y()));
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
        const Source source(fileName);
        const QSizeF size = source.isValid() ? source.viewBox().size() : QSizeF();
        it = known.emplace(fileName, size.height() > 0 ? size.width() / size.height() : 0.0).first;
    }
    return it->second;
}

namespace {

using Key = std::tuple<QString, int, int, bool, qreal>;

QImage render(const QString &fileName, QSize size, bool stretched, qreal ratio)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const Source source(fileName);
    if (source.isValid())
        source.render(image, (stretched ? size : source.defaultSize()) * ratio);
    // Only now: the source draws in the image's own pixels.
    image.setDevicePixelRatio(ratio);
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
