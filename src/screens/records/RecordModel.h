#pragma once

#include "records/RecordTable.h"

#include <QAbstractTableModel>
#include <array>

namespace records {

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
