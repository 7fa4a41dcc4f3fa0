/*
 * Serves a class record to views as a flat table, one row per learner in list order, with text,
 * tool tips, colours and alignment per column and a ready-made sort key for the proxy. setRecord
 * replaces the record inside a model reset and builds one array of keys per learner, so keys and
 * rows share row numbers and data reads both by the same index. Row pointers handed out through
 * kRowRole point into the held record and stop being valid at the next setRecord.
 */
#include "screens/records/RecordModel.h"

#include <QColor>

namespace records {

void RecordModel::setRecord(ClassRecord record)
{
    // Begun before the record changes, so views let go of their indexes and row pointers before
    // the old rows are destroyed.
    beginResetModel();
    m_record = std::move(record);
    m_sortKeys.clear();
    m_sortKeys.reserve(m_record.learners.size());
    // Names sort by a rank worked out over the whole list at once, not by their text; every other
    // column takes its key from sortKey.
    const QList<int> nameRank = nameRanks(m_record.learners);
    for (qsizetype r = 0; r < m_record.learners.size(); ++r) {
        std::array<QVariant, ColumnCount> keys;
        for (int c = 0; c < ColumnCount; ++c)
            keys[c] = c == Name ? QVariant(nameRank.at(r)) : sortKey(m_record.learners.at(r), c);
        m_sortKeys.append(std::move(keys));
    }
    endResetModel();
}

int RecordModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_record.learners.size());
}

int RecordModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecordModel::data(const QModelIndex &index, int role) const
{
    // Rows past the record's end give an empty value rather than reading out of range.
    if (!index.isValid() || index.row() >= m_record.learners.size())
        return {};
    const LearnerRow &row = m_record.learners.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // The bar's delegate writes the page itself.
        return cellText(row, index.column());
    case kSortRole:
        return m_sortKeys.at(index.row())[index.column()];
    case kRowRole:
        // Points into m_record; the chart and the page bar read through it until the next
        // setRecord.
        return QVariant::fromValue(&row);
    case Qt::ToolTipRole:
        // A long name or a long list of kanji may be cut with "…" in its column.
        if (index.column() == Name)
            return row.name;
        if (index.column() == Kanji && !row.topKanji.isEmpty())
            return kanjiText(row.topKanji);
        // For an unreadable learner the Level column's tip gives the reason.
        if (!isReadable(row) && index.column() == Level)
            return unreadableReason(row);
        if (index.column() == WrongPairs || index.column() == Nigate) {
            const QString note = index.column() == WrongPairs ? mistakesNote(row) : nigateNote(row);
            // An empty note gives no tip at all rather than an empty one.
            return note.isEmpty() ? QVariant() : QVariant(note);
        }
        return {};
    case Qt::ForegroundRole:
        // Red marks the cells whose data could not be read.
        if ((!isReadable(row) && index.column() == Level) || (row.mistakesUnreadable && index.column() == WrongPairs)
            || (row.nigateUnreadable && index.column() == Nigate))
            return QColor(192, 0, 0);
        return {};
    case Qt::TextAlignmentRole:
        if (index.column() == WrongPairs)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return columnHeading(section);
    // Vertical headers and other roles keep the base class's defaults.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace records
