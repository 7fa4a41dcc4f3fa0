#pragma once

#include "records/ClassRecords.h"

#if QT_CONFIG(thread)
#include <QFutureWatcher>
#endif
#include <QWidget>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSortFilterProxyModel;
class QTableView;

namespace ui {
class MessageBoxes;
}

namespace records {

class ClassChart;
class RecordModel;

// きろく: for the teacher, every learner of a folder's list with the page reached, the level, the
// last save, the wrong pairs and the kanji missed most, sortable, with a chart of the class below.
// It only reads the learner files, on a worker thread so that a large school folder never holds
// the window up, and writes nothing but the CSV or the printout asked for.
class RecordWindow : public QWidget
{
    Q_OBJECT
public:
    RecordWindow(const QString &folder, ui::MessageBoxes &boxes, QWidget *parent = nullptr);
    ~RecordWindow() override;

    // Reads the folder afresh; `loaded` follows when the table shows it.
    void reload();
    bool loading() const;

    const ClassRecord &record() const;
    // The learners in the order the table shows them.
    QList<LearnerRow> shownRows() const;

    bool exportCsv(const QString &fileName);
    void printTo(QPrinter &printer);

    QTableView *table() const { return m_table; }
    ClassChart *chart() const { return m_chart; }

signals:
    void loaded();

private:
    void showRecord(ClassRecord record);
    void refreshChart();
    void askCsv();
    void askPrint();
    // While the folder is read: the reading is shown, and nothing can be written or printed.
    void setReading(bool reading);
    void fitColumns();
    // The window's width that shows every column whole, without a scroll bar across.
    int neededWidth() const;

    QString m_folder;
    ui::MessageBoxes &m_boxes;
    RecordModel *m_model;
    QSortFilterProxyModel *m_sorted;
    QTableView *m_table;
    ClassChart *m_chart;
    QScrollArea *m_chartArea;
    QLabel *m_problem;
    QLabel *m_classKanji;
    QPushButton *m_csv;
    QPushButton *m_print;
    QPushButton *m_reload;
#if QT_CONFIG(thread)
    QFutureWatcher<ClassRecord> m_reading;
#endif
    bool m_readingShown = false;
    bool m_fitted = false; // the columns were fitted to a reading, and the window to them
};

} // namespace records
