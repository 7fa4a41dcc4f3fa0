#pragma once

#include <QFont>
#include <QString>

namespace ui {

inline const QString kGothic = QStringLiteral(u"ＭＳ ゴシック");
inline const QString kMincho = QStringLiteral(u"ＭＳ 明朝");

// Maps the two Japanese system font names onto fixed-pitch families that Debian ships, so that
// help texts aligned with blanks stay aligned. On Windows, font() asks for BIZ UD first instead.
void installFontSubstitutes();
// Makes the fonts in `folder` (*.ttf, *.otf) known to the toolkit: the browser has no system fonts,
// and its page ships BIZ UD beside the program. Nothing where there is no such folder.
void addFontsIn(const QString &folder);

// The family a name stands for on this system: the name itself where it is installed, else the first
// installed substitute. A font asked for by that family is found at the first try, where the name
// alone costs a failed search and a second list of fallbacks for each size.
QString installedFamily(const QString &family);

QFont font(const QString &family, qreal points, bool bold = false);
void setPointSize(QWidget *widget, qreal points);

} // namespace ui
