#pragma once

#include "records/ClassRecords.h"

#include <QAbstractTableModel>
#include <array>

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

// The learners of a folder as table rows in list order; sorting is left to a proxy on top.
class RecordModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole + 1;
    // The whole row, for the page bar and the chart.
    static constexpr int kRowRole = Qt::UserRole + 2;

    using QAbstractTableModel::QAbstractTableModel;

    void setRecord(ClassRecord record);
    const ClassRecord &record() const { return m_record; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    ClassRecord m_record;
    // A sort asks for each row's key over and over; a date's key and the kanji column's text are
    // slow to make, so every key is made once.
    QList<std::array<QVariant, ColumnCount>> m_sortKeys;
};

} // namespace records

Q_DECLARE_METATYPE(const records::LearnerRow *)
