#pragma once

#include "records/ClassRecords.h"

#include <QDateTime>
#include <QSize>
#include <QList>
#include <QString>

class QPrinter;

namespace records {

class ClassChart;

// A printed document's pixel: the print lays the page out in 1/96 inch.
inline constexpr int kDocumentDpi = 96;
// The chart is drawn this many times finer than the document's pixels, for a sharp print.
inline constexpr int kChartScale = 4;

// The printout: the table, then the kanji missed most over the class, then the chart when given
// (on a page of its own, its names at their size on screen).
QString reportHtml(const ClassRecord &record, const QList<LearnerRow> &rows, const QDateTime &printedAt);
void printReport(QPrinter &printer, const ClassRecord &record, const QList<LearnerRow> &rows,
                 const ClassChart *chart = nullptr);
// The chart's size on the page, in the document's pixels.
QSize chartPrintSize(const QPrinter &printer);

} // namespace records
