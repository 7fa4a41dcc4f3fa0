/*
 * Turns learner rows into a spreadsheet file and a printable report. csvBytes runs every header
 * title and cell through csvCell and writes the result as UTF-8, and writeCsv hands those bytes to
 * the text-file writer. reportHtml builds the report as HTML and leaves the body open. printReport
 * appends the chart to that body, closes it and prints. Both outputs take each cell's words from
 * cellText and each column's title from columnTitle.
 */
#include "records/RecordExport.h"

#include "learnerfiles/TextFiles.h"
#include "records/RecordModel.h"
#include "ui/Fonts.h"

#include <QDir>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

namespace records {

namespace {

// True when the text's first character is one of the formula-starting characters, in either
// half-width or full-width form.
bool startsAFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    static const QString starts = QStringLiteral(u"=+-@\t\r＝＋－＠");
    return starts.contains(text.front());
}

} // namespace

QString csvCell(const QString &text)
{
    // A leading apostrophe keeps the text from being read as a formula, so "=A1" becomes "'=A1";
    // the apostrophe is added before quoting so it ends up inside the quotes.
    QString cell = startsAFormula(text) ? QLatin1Char('\'') + text : text;
    if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\r'))
        || cell.contains(QLatin1Char('\n'))) {
        // Inner quotes are doubled and the whole cell is wrapped in quotes, so a"b becomes "a""b".
        cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
        cell = QLatin1Char('"') + cell + QLatin1Char('"');
    }
    return cell;
}

QByteArray csvBytes(const QList<LearnerRow> &rows)
{
    // The UTF-8 byte order mark comes first, before the header line.
    QByteArray bytes("\xEF\xBB\xBF");
    const auto line = [&bytes](const QStringList &cells) {
        QStringList safe;
        for (const QString &cell : cells)
            safe.append(csvCell(cell));
        // Every line, the header included, ends in CR LF.
        bytes += safe.join(QLatin1Char(',')).toUtf8() + "\r\n";
    };
    QStringList header;
    for (int c = 0; c < ColumnCount; ++c)
        header.append(columnTitle(c));
    line(header);
    for (const LearnerRow &row : rows) {
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c)
            cells.append(cellText(row, c));
        line(cells);
    }
    return bytes;
}

bool writeCsv(const QString &fileName, const QList<LearnerRow> &rows)
{
    return textfiles::writeBytes(fileName, csvBytes(rows));
}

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
            // Only readable rows get the total number of pages, because cellText leaves their Page
            // cell empty otherwise.
            if (c == Page && isReadable(row))
                text += QStringLiteral(" / %1").arg(kPages);
            html += QStringLiteral("<td>%1</td>").arg(text);
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    // With no class kanji, a placeholder sentence stands in for the list.
    html += QStringLiteral(u"<h3>クラスで　よくまちがえる漢字</h3><p>%1</p>")
                .arg(record.classKanji.isEmpty() ? QStringLiteral(u"まだ　ありません")
                                                 : kanjiText(record.classKanji).toHtmlEscaped());
    return html;
}

void printReport(QPrinter &printer, const ClassRecord &record, const QList<LearnerRow> &rows, const QImage &chart)
{
    QTextDocument document;
    document.setDefaultFont(ui::font(ui::kGothic, 9));
    // The HTML comes back with its body still open, so the chart can be added before it is closed
    // below.
    QString html = reportHtml(record, rows, QDateTime::currentDateTime());
    if (!chart.isNull()) {
        // The image is registered under the same name the img tag uses, before setHtml, so the tag
        // finds it.
        document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("chart.png")), chart);
        // In the document's own pixels, which the print scales onto the page's width.
        html += QStringLiteral("<p><img src=\"chart.png\" width=\"600\"></p>");
    }
    html += QStringLiteral("</body></html>");
    document.setHtml(html);
    document.print(&printer);
}

} // namespace records
