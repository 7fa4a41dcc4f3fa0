#include "screens/records/ClassChart.h"

#include "bank/QuestionBank.h"
#include "board/LevelLook.h"
#include "kit/Fonts.h"

#include <QPaintEvent>
#include <QPainter>

namespace records {

namespace {

constexpr int kMinBar = 18;
constexpr int kLeft = 44;
constexpr int kTop = 26;
constexpr int kNames = 90;
constexpr int kRight = 8;

} // namespace

ClassChart::ClassChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chart"));
    setAccessibleName(QStringLiteral(u"クラスの　すすんだページ"));
    setAccessibleDescription(QStringLiteral(u"学習者ごとに、すすんだページを　レベルの色の　ぼうで　しめします。"));
    setFont(ui::font(ui::kGothic, 9));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

QColor ClassChart::levelColour(int secondsPerPage)
{
    return ui::levelColor(play::levelOf(secondsPerPage));
}

void ClassChart::setRows(QList<const LearnerRow *> rows)
{
    m_rows = std::move(rows);
    updateGeometry();
    update();
}

QSize ClassChart::sizeHint() const
{
    return QSize(kLeft + kRight + int(m_rows.size()) * kMinBar, 260);
}

QSize ClassChart::minimumSizeHint() const
{
    return QSize(kLeft + kRight + int(m_rows.size()) * kMinBar, 200);
}

int ClassChart::barWidth(int width) const
{
    if (m_rows.isEmpty())
        return kMinBar;
    return qMax(kMinBar, qMin(60, (width - kLeft - kRight) / int(m_rows.size())));
}

void ClassChart::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    draw(painter, rect(), event->rect(), barWidth(width()));
}

QImage ClassChart::image(const QSize &size) const
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font());
    // Every learner on the page, however thin the bars become.
    const int bar = m_rows.isEmpty() ? kMinBar : qMax(1, qMin(60, (size.width() - kLeft - kRight) / int(m_rows.size())));
    draw(painter, QRect(QPoint(0, 0), size), QRect(QPoint(0, 0), size), bar);
    return picture;
}

void ClassChart::draw(QPainter &painter, const QRect &area, const QRect &exposed, int bar) const
{
    const QRect plot(area.left() + kLeft, area.top() + kTop, area.width() - kLeft - kRight,
                     area.height() - kTop - kNames);
    if (plot.height() <= 0)
        return;
    const auto yFor = [&plot](int pages) { return plot.bottom() - plot.height() * pages / kPages; };

    // The legend.
    int x = plot.left();
    const QFontMetrics metrics(painter.font());
    for (const play::LevelTime &level : play::kLevels) {
        const int seconds = level.secondsPerPage;
        painter.fillRect(QRect(x, area.top() + 6, 12, 12), levelColour(seconds));
        x += 16;
        const QString text = levelText(seconds);
        painter.setPen(Qt::black);
        painter.drawText(x, area.top() + 17, text);
        x += metrics.horizontalAdvance(text) + 14;
    }

    // The first page of each grade, across the chart.
    painter.setPen(QColor(200, 200, 200));
    for (int g = 1; g <= bank::kGradeCount; ++g) {
        const int first = bank::sequenceIndex(g, 1).value_or(0);
        const int y = yFor(first);
        painter.setPen(QColor(210, 210, 210));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(QColor(96, 96, 96));
        painter.drawText(QRect(area.left(), y - metrics.height(), kLeft - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignBottom, bank::gradeCaption(g));
    }
    painter.setPen(Qt::black);
    painter.drawLine(plot.left(), yFor(kPages), plot.right(), yFor(kPages));
    painter.drawText(QRect(area.left(), yFor(kPages) - metrics.height() / 2, kLeft - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(kPages));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());

    // Only the bars in sight: a school may list a thousand learners.
    const int from = qMax(0, (exposed.left() - plot.left()) / bar - 1);
    const int to = qMin(int(m_rows.size()), (exposed.right() - plot.left()) / bar + 2);
    for (int i = from; i < to; ++i) {
        const LearnerRow &row = *m_rows.at(i);
        const int left = plot.left() + i * bar;
        if (row.state == RecordState::Readable) {
            const QRect barRect(QPoint(left + 1, yFor(row.pagesPassed + 1)), QPoint(left + bar - 2, plot.bottom()));
            painter.fillRect(barRect, levelColour(row.secondsPerPage));
        } else {
            painter.setPen(QColor(192, 0, 0));
            painter.drawText(QRect(left, plot.bottom() - bar, bar, bar), Qt::AlignCenter, QStringLiteral(u"×"));
        }
        if (bar >= metrics.height()) {
            painter.save();
            painter.setPen(Qt::black);
            painter.translate(left + (bar + metrics.ascent() - metrics.descent()) / 2, plot.bottom() + 4);
            painter.rotate(90);
            painter.drawText(QRect(0, -metrics.ascent(), kNames - 8, metrics.height()), Qt::AlignLeft,
                             metrics.elidedText(row.name, Qt::ElideRight, kNames - 8));
            painter.restore();
        }
    }
}

} // namespace records
