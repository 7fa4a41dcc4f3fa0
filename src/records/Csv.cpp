#include "records/Csv.h"

#include "learnerfiles/TextFiles.h"
#include "records/RecordTable.h"

namespace records {

namespace {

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
    QString cell = startsAFormula(text) ? QLatin1Char('\'') + text : text;
    if (cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) || cell.contains(QLatin1Char('\r'))
        || cell.contains(QLatin1Char('\n'))) {
        cell.replace(QLatin1Char('"'), QLatin1String("\"\""));
        cell = QLatin1Char('"') + cell + QLatin1Char('"');
    }
    return cell;
}

QByteArray csvBytes(const QList<LearnerRow> &rows)
{
    QByteArray bytes("\xEF\xBB\xBF");
    const auto line = [&bytes](const QStringList &cells) {
        QStringList safe;
        for (const QString &cell : cells)
            safe.append(csvCell(cell));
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

} // namespace records
