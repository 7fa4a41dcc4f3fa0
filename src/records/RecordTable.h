#pragma once

#include "records/ClassRecords.h"

#include <QString>
#include <QVariant>

namespace records {

enum Column { Name, Level, Page, Saved, WrongPairs, Kanji, ColumnCount };

QString columnTitle(int column);
// What a cell says, the same in the window, the CSV and the printout.
QString cellText(const LearnerRow &row, int column);
// What a column sorts by: an unreadable record below every readable one.
QVariant sortKey(const LearnerRow &row, int column);
bool isReadable(const LearnerRow &row);
// Why a row says 「きろくが　よめません」, for the tooltip.
QString unreadableReason(const LearnerRow &row);

} // namespace records
