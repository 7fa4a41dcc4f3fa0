#pragma once

#include <QCursor>
#include <QIcon>
#include <QString>

namespace ui::pictures {

// Resource path of a compiled-in picture, by file name.
QString path(const QString &fileName);
// A mouse pointer drawn from a picture whose hot spot is noted in it as <!-- hotspot: X Y -->.
QCursor cursor(const QString &fileName, int size = 32);
QIcon windowIcon();

} // namespace ui::pictures
