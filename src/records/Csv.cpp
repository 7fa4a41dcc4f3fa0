#include "records/Csv.h"

#include "learnerfiles/LearnerList.h"
#include "learnerfiles/LearnerRecord.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/NigateLog.h"
#include "learnerfiles/TextFiles.h"
#include "records/RecordTable.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace records {

namespace {

bool startsAFormula(const QString &text)
{
    if (text.isEmpty())
        return false;
    static const QString starts = QStringLiteral(u"=+-@\t\r＝＋－＠");
    return starts.contains(text.front());
}

// The path with its folder's links resolved, the last part as written: what a rename onto it
// replaces. The path itself when its folder does not exist.
QString placeOf(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

QString canonicalOrAbsolute(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// A Windows share or a USB stick does not tell case apart: SO7SIYOU.DAT is the list there too.
bool endsWith(const QString &name, const QString &suffix)
{
    return name.endsWith(suffix, Qt::CaseInsensitive);
}

bool learnerFileName(const QString &name)
{
    const QString list = learners::listFileName();
    const QString listBase = list.left(list.lastIndexOf(QLatin1Char('.')) + 1); // "so7siyou."
    const QString recordSuffix = record::fileName(QString());                  // ".dat"
    const QString logSuffix = mistakes::fileName(QString());                    // ".mis"
    const QString nigateSuffix = nigatelog::fileName(QString());                // ".nig"
    return name.startsWith(listBase, Qt::CaseInsensitive) || endsWith(name, recordSuffix) || endsWith(name, logSuffix)
           || endsWith(name, nigateSuffix) || textfiles::isStrayTemporary(name);
}

// `place` is a path with its folder resolved (placeOf).
QString problemWith(const QString &place, const QString &folder, const QString &asGiven)
{
    const QFileInfo info(place);
    if (place == folder)
        return QStringLiteral(u"「%1」は　学習者の　ファイルの　フォルダです。CSV は　ファイルの　名前で　書いてください。")
            .arg(QDir::toNativeSeparators(asGiven));
    if (info.absolutePath() != folder)
        return QString();
    const bool isCsv = endsWith(info.fileName(), QStringLiteral(".csv"));
    if (learnerFileName(info.fileName()) || ((info.exists() || info.isSymLink()) && !isCsv))
        return QStringLiteral(u"「%1」は　学習者の　フォルダの　ファイルなので、CSV を　書きこみません。"
                              u"べつの　名前か　フォルダを　えらんでください。")
            .arg(QDir::toNativeSeparators(asGiven));
    return QString();
}

} // namespace

QString csvTargetProblem(const QString &fileName, const QString &dataFolder)
{
    const QString folder = canonicalOrAbsolute(dataFolder);
    // The folder itself, by any name ("CLASS/", "CLASS/sub/..", a link to it).
    if (QFileInfo(fileName).isDir() && canonicalOrAbsolute(fileName) == folder)
        return problemWith(folder, folder, fileName);
    const QString place = placeOf(fileName);
    QString problem = problemWith(place, folder, fileName);
    // What a link leads to, too: the data folder by another way, or a learner file through a link.
    if (problem.isEmpty() && QFileInfo(place).isSymLink()) {
        const QString target = QFileInfo(place).symLinkTarget();
        if (!target.isEmpty())
            problem = problemWith(placeOf(target), folder, fileName);
    }
    return problem;
}

QString csvCell(const QString &text)
{
    QString cell = startsAFormula(text) ? QLatin1Char('\'') + text : text;
    // Calc's import splits on tab, comma and semicolon unless asked otherwise; Excel in some
    // countries on the semicolon: a cell holding any of them is quoted, as are quotes and line ends.
    static const QString needsQuotes = QStringLiteral(",;\t\"\r\n");
    const bool quoted = std::any_of(cell.cbegin(), cell.cend(), [](QChar c) { return needsQuotes.contains(c); });
    if (quoted) {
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
