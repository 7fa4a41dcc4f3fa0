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

    // The chart drawn whole at the given size, for the printout: `size` in the chart's own pixels
    // (those its font is measured in), the picture `scale` times as fine.
    QImage image(const QSize &size, qreal scale = 1) const;
    // A bar's tool tip: the name whole, the level and the page reached.
    static QString barText(const LearnerRow &row);

    static QColor levelColour(int secondsPerPage);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The name under the i-th bar as the chart shows it: whole up to kNameCharacters full-width
    // characters' width, or cut with "…".
    QString labelText(int i) const;
    // The learner whose bar is under `pos`, or -1.
    int barAt(const QPoint &pos) const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void draw(QPainter &painter, const QRect &area, const QRect &exposed, int barWidth) const;
    int barWidth(int width) const;
    // The room under the bars for the names turned on their side.
    int namesHeight(const QFontMetrics &metrics) const;

    QList<const LearnerRow *> m_rows;
};

} // namespace records
