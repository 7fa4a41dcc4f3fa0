#pragma once

#include <QFont>
#include <QString>

namespace ui {

inline const QString kGothic = QStringLiteral(u"ＭＳ ゴシック");
inline const QString kMincho = QStringLiteral(u"ＭＳ 明朝");

// Maps the two Japanese system font names onto fixed-pitch families that Debian ships, so that
// help texts aligned with blanks stay aligned.
void installFontSubstitutes();

QFont font(const QString &family, qreal points, bool bold = false);
void setPointSize(QWidget *widget, qreal points);

} // namespace ui
