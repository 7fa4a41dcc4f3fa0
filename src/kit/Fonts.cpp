#include "kit/Fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QWidget>

namespace ui {

void addFontsIn(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
        QFontDatabase::addApplicationFont(dir.filePath(name));
}

#ifdef _WIN32

namespace {

// BIZ UD comes with Windows 10 from 1809 on and is made for children's reading, so it goes
// before the MS faces even where those are installed (every Japanese Windows), and a Windows PC
// shows what a Linux one does. Yu Gothic and Yu Mincho come last: their half-width blank is not
// half an ideographic one, and the help panels' columns are aligned with blanks.
QStringList preferredFamilies(const QString &family)
{
    if (family == kGothic)
        return {QStringLiteral("BIZ UDGothic"), kGothic, QStringLiteral("MS Gothic"), QStringLiteral("Yu Gothic")};
    if (family == kMincho)
        return {QStringLiteral("BIZ UDMincho"), kMincho, QStringLiteral("MS Mincho"), QStringLiteral("Yu Mincho")};
    return {family};
}

} // namespace

void installFontSubstitutes()
{
}

QString installedFamily(const QString &family)
{
    for (const QString &candidate : preferredFamilies(family))
        if (QFontDatabase::hasFamily(candidate))
            return candidate;
    return family;
}

QFont font(const QString &family, qreal points, bool bold)
{
    QFont f;
    f.setFamilies(preferredFamilies(family));
#else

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
#endif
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
