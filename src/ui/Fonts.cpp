/*
 * Registers fallback families for the two Japanese font names and builds or resizes fonts by point
 * size, keeping family and weight when only the size changes.
 */
#include "ui/Fonts.h"

#include <QWidget>

namespace ui {

void installFontSubstitutes()
{
    QFont::insertSubstitutions(kGothic, {QStringLiteral("BIZ UDGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(kMincho, {QStringLiteral("BIZ UDMincho"), QStringLiteral("IPAMincho")});
}

QFont font(const QString &family, qreal points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void setPointSize(QWidget *widget, qreal points)
{
    QFont f = widget->font();
    f.setPointSizeF(points);
    widget->setFont(f);
}

} // namespace ui
