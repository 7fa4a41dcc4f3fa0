#pragma once

#include "records/ClassRecords.h"

#include <QImage>
#include <QList>
#include <QWidget>

namespace records {

// The class at a glance: one bar per learner, as high as the page reached of 88, coloured by the
// level, in the order of the table; the first page of each grade is marked across the chart.
class ClassChart : public QWidget
{
    Q_OBJECT
public:
    explicit ClassChart(QWidget *parent = nullptr);

    void setRows(QList<const LearnerRow *> rows);
    const QList<const LearnerRow *> &rows() const { return m_rows; }

    // The chart drawn whole at the given size, for the printout.
    QImage image(const QSize &size) const;

    static QColor levelColour(int secondsPerPage);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void draw(QPainter &painter, const QRect &area, const QRect &exposed, int barWidth) const;
    int barWidth(int width) const;

    QList<const LearnerRow *> m_rows;
};

} // namespace records
