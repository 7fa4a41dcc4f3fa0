#include "kit/Fonts.h"

#include <QFontDatabase>
#include <QWidget>

namespace ui {

void installFontSubstitutes()
{
    QFont::insertSubstitutions(kGothic, {QStringLiteral("BIZ UDGothic"), QStringLiteral("IPAGothic")});
    QFont::insertSubstitutions(kMincho, {QStringLiteral("BIZ UDMincho"), QStringLiteral("IPAMincho")});
}

QString installedFamily(const QString &family)
{
    if (QFontDatabase::hasFamily(family))
        return family;
    for (const QString &substitute : QFont::substitutes(family))
        if (QFontDatabase::hasFamily(substitute))
            return substitute;
    return family;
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
