#pragma once

#include "records/ClassRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace records {

// A cell as a spreadsheet must take it: one that would start a formula (= + - @, their
// full-width forms, a tab or a CR) gets an apostrophe in front, which spreadsheets show as text;
// one holding a comma, a semicolon, a tab, a double quote or a line end is quoted (RFC 4180:
// the whole cell in double quotes, a double quote inside it doubled).
QString csvCell(const QString &text);
// The table as CSV: UTF-8 with a byte-order mark, so that spreadsheet programs in Japanese open it
// as is, a header line, then one line per learner in the order given, each ended by CR LF.
QByteArray csvBytes(const QList<LearnerRow> &rows);
// Written whole like the learner files: a failed write leaves no half file in place of an old one.
bool writeCsv(const QString &fileName, const QList<LearnerRow> &rows);

// Why the CSV must not be written to `fileName`, in one line; empty when it may. Refused: the
// learners' folder itself, and in it any name of the learner files, there yet or not (the list
// and every so7siyou.* beside it such as the lock, a record *.dat, a mistake log *.mis, a
// にがて log *.nig, a temporary file of a write), and any other file already there that is not a CSV (the program
// itself in a portable copy). A link is judged both as itself and by the file it leads to.
QString csvTargetProblem(const QString &fileName, const QString &dataFolder);

} // namespace records
