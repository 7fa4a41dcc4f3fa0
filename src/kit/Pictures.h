#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

namespace ui::pictures {

// Resource path of a compiled-in picture, by the file name of its SVG.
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

// A build whose toolkit cannot draw SVG (Windows) carries each picture as a large PNG drawn from
// it at build time (tools/picturepng), with the SVG's view box and size noted in the PNG's text.
// Reads those notes; false when they are missing.
bool readLargeDrawing(const QImage &large, QRectF &viewBox, QSize &defaultSize);
// The large drawing at a size of the screen, in pixels.
QImage scaleLargeDrawing(const QImage &large, QSize pixels);

} // namespace ui::pictures
