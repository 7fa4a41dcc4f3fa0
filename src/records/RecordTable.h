#pragma once

#include "records/ClassRecords.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace records {

enum Column { Name, Level, Page, Saved, WrongPairs, Nigate, Kanji, ColumnCount };

QString columnTitle(int column);
// The title on the window's header, where a long one takes two lines so that its column can be as
// narrow as what it holds.
QString columnHeading(int column);
// What a cell says, the same in the window, the CSV and the printout.
QString cellText(const LearnerRow &row, int column);
// What a column sorts by: an unreadable record below every readable one. Names sort by nameRanks.
QVariant sortKey(const LearnerRow &row, int column);
// Each row's place when the names are sorted as a Japanese reader expects (Japanese collation:
// hiragana and katakana together in 五十音 order, voiced after unvoiced, kanji after the kana,
// numbers by their value), equal names keeping the order given.
QList<int> nameRanks(const QList<LearnerRow> &rows);
bool isReadable(const LearnerRow &row);
// Why a row says 「きろくが　よめません」, for the tooltip.
QString unreadableReason(const LearnerRow &row);
// What the wrong pairs' tooltip says: a log that could not be read, lines not counted; or nothing.
QString mistakesNote(const LearnerRow &row);
// What the にがて tooltip says: what the two figures are, or why they are not known.
QString nigateNote(const LearnerRow &row);

} // namespace records
