/*
 * Draws the class chart both on screen and into an image for printing, through one draw routine
 * that takes the area, the exposed rectangle and a bar width. setRows stores pointers to the rows
 * and asks for new geometry and a repaint, so those rows must outlive the next paint. The size
 * hints, hit testing and labels all come from the same constants and from namesHeight, so the bar
 * under the mouse is the bar drawn. On screen bars are never thinner than kMinBar; the printed
 * image lets them shrink to one pixel so every learner fits.
 */
#include "screens/records/ClassChart.h"

#include "bank/QuestionBank.h"
#include "board/LevelLook.h"
#include "kit/Fonts.h"
#include "records/RecordTable.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace records {

namespace {

// Narrowest bar on screen; the size hints reserve this much per learner, so 30 learners ask for 44
// + 8 + 540 = 592 pixels across.
constexpr int kMinBar = 18;
// Room left of the plot for the grade captions and the page count, drawn right-aligned into kLeft
// - 4 pixels.
constexpr int kLeft = 44;
// Room above the plot for the legend row, drawn from top + 6 to top + 18.
constexpr int kTop = 26;
constexpr int kRight = 8;
// Plot height for minimumSizeHint; sizeHint asks for twice this.
constexpr int kMinPlot = 150;
// Room for the names under the bars: as long as the longest name, up to this many full-width
// characters (a child's full name in kana with a space, やまだ　はなこ, takes 7); a longer name is
// cut with "…" and shown whole in the bar's tool tip.
constexpr int kNameCharacters = 10;
// Space above and below the turned names, so namesHeight adds 2 * kNameGap to the text length.
constexpr int kNameGap = 4;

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
    // The size hints depend on the row count and the longest name, so the scroll area must be
    // told; update alone would leave the old size.
    updateGeometry();
    update();
}

int ClassChart::namesHeight(const QFontMetrics &metrics) const
{
    // The cap: the width of kNameCharacters full-width characters in this font.
    const int most = metrics.horizontalAdvance(QString(kNameCharacters, QChar(0x3042)));
    int longest = 0;
    for (const LearnerRow *row : m_rows) {
        longest = qMax(longest, metrics.horizontalAdvance(row->name));
        // Once a name reaches the cap nothing longer can raise the result, so the scan stops
        // early.
        if (longest >= most)
            break;
    }
    // Example: longest name 60 px, cap 90 px gives 60 + 8 = 68 pixels of room.
    return qMin(longest, most) + 2 * kNameGap;
}

QString ClassChart::labelText(int i) const
{
    const QFontMetrics metrics = fontMetrics();
    // Elided to the same width draw uses for nameRoom, so this matches the label painted.
    return metrics.elidedText(m_rows.at(i)->name, Qt::ElideRight, namesHeight(metrics) - 2 * kNameGap);
}

QSize ClassChart::sizeHint() const
{
    return QSize(kLeft + kRight + int(m_rows.size()) * kMinBar, kTop + 2 * kMinPlot + namesHeight(fontMetrics()));
}

QSize ClassChart::minimumSizeHint() const
{
    return QSize(kLeft + kRight + int(m_rows.size()) * kMinBar, kTop + kMinPlot + namesHeight(fontMetrics()));
}

int ClassChart::barWidth(int width) const
{
    if (m_rows.isEmpty())
        return kMinBar;
    // Example: 900 px wide with 30 rows gives (900 - 52) / 30 = 28 px; 3 rows give 282, capped at
    // 60; 100 rows give 8, raised to kMinBar.
    return qMax(kMinBar, qMin(60, (width - kLeft - kRight) / int(m_rows.size())));
}

int ClassChart::barAt(const QPoint &pos) const
{
    const int bar = barWidth(width());
    if (pos.x() < kLeft)
        return -1;
    // Bars follow one another from kLeft with no gap, so the index is plain division: x = 100 with
    // 28-px bars gives (100 - 44) / 28 = 2.
    const int i = (pos.x() - kLeft) / bar;
    return i < m_rows.size() ? i : -1;
}

bool ClassChart::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int i = barAt(help->pos());
        // Off any bar the old tip is hidden; returning true stops QWidget from showing a tip of
        // its own.
        if (i < 0) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QToolTip::showText(help->globalPos(), barText(*m_rows.at(i)), this);
        return true;
    }
    return QWidget::event(event);
}

QString ClassChart::barText(const LearnerRow &row)
{
    if (row.state != RecordState::Readable)
        return QStringLiteral("%1\n%2").arg(row.name, unreadableText());
    // pagesPassed + 1 is the page the learner is on: 11 passed shows 12 / kPages.
    return QStringLiteral("%1\n%2　%3 / %4").arg(row.name, levelText(row.secondsPerPage)).arg(row.pagesPassed + 1).arg(kPages);
}

void ClassChart::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    draw(painter, rect(), event->rect(), barWidth(width()));
}

QImage ClassChart::image(const QSize &size, qreal scale) const
{
    // The picture has size times scale pixels, but the device pixel ratio lets draw work in the
    // chart's own units.
    QImage picture(size * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The widget's font, so names are measured and cut as on screen.
    painter.setFont(font());
    // Every learner on the page, however thin the bars become.
    const int bar = m_rows.isEmpty() ? kMinBar : qMax(1, qMin(60, (size.width() - kLeft - kRight) / int(m_rows.size())));
    draw(painter, QRect(QPoint(0, 0), size), QRect(QPoint(0, 0), size), bar);
    return picture;
}

void ClassChart::draw(QPainter &painter, const QRect &area, const QRect &exposed, int bar) const
{
    // Measured with the painter's font, so one routine serves both the widget and the image.
    const QFontMetrics metrics(painter.font());
    const int names = namesHeight(metrics);
    const QRect plot(area.left() + kLeft, area.top() + kTop, area.width() - kLeft - kRight,
                     area.height() - kTop - names);
    // An area too short for the legend and the names draws nothing.
    if (plot.height() <= 0)
        return;
    // Maps pages to y, 0 at the plot's bottom and kPages at its top: a 300-px plot puts 44 of 88
    // pages 150 px up.
    const auto yFor = [&plot](int pages) { return plot.bottom() - plot.height() * pages / kPages; };

    // The legend.
    int x = plot.left();
    // Each level's swatch and caption follow one another along the top row, x advancing by each
    // caption's width.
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
        // A grade whose first page has no index falls back to 0, putting its line on the base
        // line.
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
    const int nameRoom = names - 2 * kNameGap;
    for (int i = from; i < to; ++i) {
        const LearnerRow &row = *m_rows.at(i);
        const int left = plot.left() + i * bar;
        if (row.state == RecordState::Readable) {
            // The bar covers left + 1 to left + bar - 2, leaving a gap between neighbours; its top
            // is at the page reached.
            const QRect barRect(QPoint(left + 1, yFor(row.pagesPassed + 1)), QPoint(left + bar - 2, plot.bottom()));
            painter.fillRect(barRect, levelColour(row.secondsPerPage));
        } else {
            painter.setPen(QColor(192, 0, 0));
            painter.drawText(QRect(left, plot.bottom() - bar, bar, bar), Qt::AlignCenter, QStringLiteral(u"×"));
        }
        // Names only when a bar is at least a line high, or turned names would overlap; very thin
        // printed bars go without.
        if (bar >= metrics.height()) {
            painter.save();
            painter.setPen(Qt::black);
            // Turned a quarter clockwise, the line's box from its ascent above the base line to
            // its descent below runs from `descent` left of the origin to `ascent` right of it:
            // its middle goes under the middle of the bar, which covers left + 1 to left + bar - 1.
            const qreal middle = left + bar / 2.0;
            painter.translate(QPointF(middle - (metrics.ascent() - metrics.descent()) / 2.0, plot.bottom() + kNameGap));
            painter.rotate(90);
            // Cut to nameRoom, the width namesHeight reserved, so no name runs past the chart's
            // bottom.
            painter.drawText(QPointF(0, 0), metrics.elidedText(row.name, Qt::ElideRight, nameRoom));
            painter.restore();
        }
    }
}

} // namespace records
