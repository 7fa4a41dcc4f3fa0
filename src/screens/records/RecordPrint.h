#pragma once

#include "records/ClassRecords.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

class QPrinter;

namespace records {

// The printout: the table, then the kanji missed most over the class and the chart when given.
QString reportHtml(const ClassRecord &record, const QList<LearnerRow> &rows, const QDateTime &printedAt);
void printReport(QPrinter &printer, const ClassRecord &record, const QList<LearnerRow> &rows,
                 const QImage &chart = QImage());

} // namespace records
