#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

namespace ui::pictures {

// Resource path of a compiled-in picture, by file name.
QString path(const QString &fileName);
// A mouse pointer drawn from a picture whose hot spot is noted in it as <!-- hotspot: X Y -->.
QCursor cursor(const QString &fileName, int size = 32);
QIcon windowIcon();
// Width over height of a picture as it was drawn up; 0 when it cannot be read.
qreal aspectRatio(const QString &fileName);

// A picture drawn at a size, stretched to it or at its own size from the top-left corner. Each is
// drawn once and kept for the whole run: screens are made afresh at every opening, and their
// pictures are the same every time.
QImage drawn(const QString &fileName, QSize size, bool stretched, qreal ratio = 1.0);
// Keeps drawn pictures in this folder too, so the next run finds them drawn: the cover screen's
// pictures are then ready for its first frame. Set once at start-up, before any drawing.
void setDiskCache(const QString &folder);
// Forgets the drawings kept in memory (not those on disk), as a new run of the program starts.
void forgetDrawings();

} // namespace ui::pictures
