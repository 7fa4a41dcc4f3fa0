/*
 * Finds pictures among the resources, makes cursors from them and draws them into images shared
 * across threads. drawn and prepare share one map from file, size, stretch mode and ratio to a
 * future image: the first caller for a key registers its promise under the mutex and draws, and
 * later callers on any thread wait on that future; prepare starts the drawing on the global thread
 * pool ahead of need.
 */
#include "ui/Pictures.h"

#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QThreadPool>
#include <future>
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
    // A missing or invalid drawing falls back to the system pointing hand.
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
    // The hotspot comes from a "hotspot: x y" text in the SVG, in view-box units, scaled to cursor
    // pixels: a 0 0 64 64 view box with hotspot 16 8 at size 32 gives 8, 4. Without it the hot
    // point is the top-left corner.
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

namespace {

using Key = std::tuple<QString, int, int, bool, qreal>;

// Drawing into an image needs no display, so it may run on any thread.
QImage draw(const QString &fileName, QSize size, bool stretched, qreal ratio)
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

struct Drawings {
    QMutex mutex;
    std::map<Key, std::shared_future<QImage>> images;

    // The drawing for this key, and a promise to keep when it is not there yet.
    std::shared_future<QImage> find(const Key &key, std::promise<QImage> *toKeep)
    {
        QMutexLocker lock(&mutex);
        auto it = images.find(key);
        if (it != images.end())
            return it->second;
        // Stored before the drawing exists, so another caller for the same key waits on this
        // future; the caller must then keep the promise.
        std::shared_future<QImage> f = toKeep->get_future().share();
        images.emplace(key, f);
        return {};
    }
};

Drawings &drawings()
{
    static Drawings d;
    return d;
}

} // namespace

QImage drawn(const QString &fileName, QSize size, bool stretched, qreal ratio)
{
    if (size.isEmpty())
        return {};
    std::promise<QImage> promise;
    const std::shared_future<QImage> ready = drawings().find({fileName, size.width(), size.height(), stretched, ratio}, &promise);
    // Valid only when another caller already claimed the key; get() blocks until that drawing is
    // done.
    if (ready.valid())
        return ready.get();
    QImage image = draw(fileName, size, stretched, ratio);
    promise.set_value(image);
    return image;
}

void prepare(const QString &fileName, QSize size, bool stretched, qreal ratio)
{
    if (size.isEmpty())
        return;
    // Shared so the promise outlives this call and the pool task can keep it.
    auto promise = std::make_shared<std::promise<QImage>>();
    if (drawings().find({fileName, size.width(), size.height(), stretched, ratio}, promise.get()).valid())
        return;
    QThreadPool::globalInstance()->start([promise, fileName, size, stretched, ratio] {
        promise->set_value(draw(fileName, size, stretched, ratio));
    });
}

} // namespace ui::pictures
