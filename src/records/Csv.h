#pragma once

#include "records/ClassRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace records {

// A cell as a spreadsheet must take it: one that would start a formula (= + - @, their
// full-width forms, a tab or a CR) gets an apostrophe in front, which spreadsheets show as text;
// one holding a comma, a double quote or a line end is quoted.
QString csvCell(const QString &text);
// The table as CSV: UTF-8 with a byte-order mark, so that spreadsheet programs in Japanese open it
// as is, a header line, then one line per learner in the order given, each ended by CR LF.
QByteArray csvBytes(const QList<LearnerRow> &rows);
// Written whole like the learner files: a failed write leaves no half file in place of an old one.
bool writeCsv(const QString &fileName, const QList<LearnerRow> &rows);

} // namespace records
