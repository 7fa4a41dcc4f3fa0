/*
 * ProgramStyle::standardIcon answers for the two toolbar extension icons with an icon on a
 * LaterIcon engine, and passes every other request straight through. Each engine call first runs
 * icon(), which asks the base style once and keeps the result. The engine holds the style through
 * a QPointer, so an engine that outlives its style yields an empty icon instead of a dangling
 * call.
 */
#include "app/ProgramStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>

namespace {

// Stands for the style's icon and asks the style for it at the first drawing.
class LaterIcon : public QIconEngine
{
public:
    LaterIcon(const ProgramStyle *style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }

    // A clone also copies whatever icon was already fetched.
    QIconEngine *clone() const override { return new LaterIcon(*this); }
    QString key() const override { return QStringLiteral("kotonohamaru.later"); }

private:
    const QIcon &icon()
    {
        if (!m_fetched && m_style) {
            // Qualified so that ProgramStyle's override, which would only hand out another
            // LaterIcon, is passed over.
            m_icon = m_style->QProxyStyle::standardIcon(m_which);
            m_fetched = true;
        }
        return m_icon;
    }

    QPointer<const ProgramStyle> m_style;
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
    bool m_fetched = false;
};

} // namespace

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
        return QIcon(new LaterIcon(this, icon));
    return QProxyStyle::standardIcon(icon, option, widget);
}
