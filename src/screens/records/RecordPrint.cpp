#include "screens/records/RecordPrint.h"

#include "kit/Fonts.h"
#include "records/RecordTable.h"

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
            html += QStringLiteral("<td>%1</td>").arg(text);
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

void printReport(QPrinter &printer, const ClassRecord &record, const QList<LearnerRow> &rows, const QImage &chart)
{
    QTextDocument document;
    document.setDefaultFont(ui::font(ui::kGothic, 9));
    QString html = reportHtml(record, rows, QDateTime::currentDateTime());
    if (!chart.isNull()) {
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart.png")), chart);
        // In the document's own pixels, which the print scales onto the page's width.
        html += QStringLiteral("<p><img src=\"chart.png\" width=\"600\"></p>");
    }
    html += QStringLiteral("</body></html>");
    document.setHtml(html);
    document.print(&printer);
}

} // namespace records
