#include "screens/records/RecordPrint.h"

#include "kit/Fonts.h"
#include "records/RecordTable.h"
#include "screens/records/ClassChart.h"

#include <QDir>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

namespace records {

QString reportHtml(const ClassRecord &record, const QList<LearnerRow> &rows, const QDateTime &printedAt)
{
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral(u"<h2>きろく</h2><p>%1　%2</p>")
                .arg(QDir::toNativeSeparators(record.folder).toHtmlEscaped(),
                     printedAt.toString(QStringLiteral("yyyy/MM/dd HH:mm")));
    if (!record.problem.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(record.problem.toHtmlEscaped());
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\"><thead><tr>");
    for (int c = 0; c < ColumnCount; ++c)
        html += QStringLiteral("<th>%1</th>").arg(columnTitle(c).toHtmlEscaped());
    html += QStringLiteral("</tr></thead>");
    for (const LearnerRow &row : rows) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < ColumnCount; ++c) {
            QString text = cellText(row, c).toHtmlEscaped();
            if (c == Page && isReadable(row))
                text += QStringLiteral(" / %1").arg(kPages);
            // Short figures kept on one line: 「のこり6・済3」 broken after its 「・」 reads as two
            // things. Names and kanji lists wrap at their blanks as before.
            const bool oneLine = c != Name && c != Kanji;
            html += (oneLine ? QStringLiteral("<td style=\"white-space: nowrap\">%1</td>") : QStringLiteral("<td>%1</td>"))
                        .arg(text);
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    html += QStringLiteral(u"<h3>クラスで　よくまちがえる漢字</h3><p>%1</p>")
                .arg(record.classKanji.isEmpty() ? QStringLiteral(u"まだ　ありません")
                                                 : kanjiText(record.classKanji).toHtmlEscaped());
    const QString incomplete = classKanjiIncompleteText(record.unreadableLogs);
    if (!incomplete.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(incomplete.toHtmlEscaped());
    return html;
}

QSize chartPrintSize(const QPrinter &printer)
{
    // The page's printable area in the document's pixels (1/96 inch), less the 2 cm margins the
    // print leaves on each side, less a little for the heading above and rounding.
    const QSizeF inches = printer.pageLayout().paintRect(QPageLayout::Inch).size();
    const qreal margin = 2 * 2 / 2.54 * kDocumentDpi;
    const int width = int(inches.width() * kDocumentDpi - margin) - 16;
    const int height = int((inches.height() * kDocumentDpi - margin) * 0.8);
    return QSize(qMax(width, 200), qMax(height, 200));
}

void printReport(QPrinter &printer, const ClassRecord &record, const QList<LearnerRow> &rows, const ClassChart *chart)
{
    QTextDocument document;
    document.setDefaultFont(ui::font(ui::kGothic, 9));
    QString html = reportHtml(record, rows, QDateTime::currentDateTime());
    if (chart && !chart->rows().isEmpty()) {
        // On a page of its own, across the page's width, drawn at the print's scale: the chart's
        // 9-point names print at 9 points, not shrunk to fit beside the table.
        const QSize size = chartPrintSize(printer);
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart.png")),
                             chart->image(size, kChartScale));
        html += QStringLiteral(u"<h3 style=\"page-break-before: always\">クラスの　すすんだページ</h3>"
                               u"<p><img src=\"chart.png\" width=\"%1\" height=\"%2\"></p>")
                    .arg(size.width())
                    .arg(size.height());
    }
    html += QStringLiteral("</body></html>");
    document.setHtml(html);
    document.print(&printer);
}

} // namespace records
