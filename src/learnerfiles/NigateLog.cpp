#include "learnerfiles/NigateLog.h"

#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerName.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/SharedFolder.h"
#include "learnerfiles/TextFiles.h"
#include "learnerfiles/WriteLater.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace nigatelog {

namespace {

const QByteArray kClean("ok");
const QByteArray kMiss("miss");

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A number in the only form written: digits, no sign, no blank, no leading zero.
std::optional<int> numberIn(const QByteArray &field, int lowest, int highest)
{
    if (field.isEmpty() || field.size() > 2 || field.front() == '0')
        return std::nullopt;
    int n = 0;
    for (const char c : field) {
        if (!isDigit(c))
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < lowest || n > highest)
        return std::nullopt;
    return n;
}

std::optional<QDate> dateIn(const QByteArray &field)
{
    // Four digits of a year from 1000 on, as a date is written.
    if (field.size() != 10 || field[0] == '0' || field[4] != '-' || field[7] != '-')
        return std::nullopt;
    for (const int at : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(field[at]))
            return std::nullopt;
    }
    const QDate date(field.mid(0, 4).toInt(), field.mid(5, 2).toInt(), field.mid(8, 2).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

bool exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

QString fileName(const QString &learnerName)
{
    return learnerName + QStringLiteral(".nig");
}

std::optional<QByteArray> lineOf(const Entry &e)
{
    // Four-digit years only, so that the line reads back as it was written.
    if (!e.date.isValid() || e.date.year() < 1000 || e.date.year() > 9999 || e.page < 1 || e.page > kPages
        || e.pair < 1 || e.pair > kPairs)
        return std::nullopt;
    return e.date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + ',' + QByteArray::number(e.page) + ','
           + QByteArray::number(e.pair) + ',' + (e.clean ? kClean : kMiss);
}

std::optional<Entry> parseLine(const QByteArray &line)
{
    const QList<QByteArray> fields = line.split(',');
    if (fields.size() != 4)
        return std::nullopt;
    const std::optional<QDate> date = dateIn(fields[0]);
    const std::optional<int> page = numberIn(fields[1], 1, kPages);
    const std::optional<int> pair = numberIn(fields[2], 1, kPairs);
    if (!date || !page || !pair || (fields[3] != kClean && fields[3] != kMiss))
        return std::nullopt;
    return Entry{*date, *page, *pair, fields[3] == kClean};
}

Read parse(const QByteArray &bytes)
{
    Read read;
    for (const QByteArray &line : textfiles::byteLines(bytes)) {
        if (line.isEmpty())
            continue;
        if (const std::optional<Entry> e = parseLine(line))
            read.entries.append(*e);
        else
            ++read.skippedLines;
    }
    return read;
}

std::optional<Read> read(const QString &folder, const QString &learnerName)
{
    if (!learners::canBeFileName(learnerName))
        return std::nullopt;
    const QString path = QDir(folder).absoluteFilePath(fileName(learnerName));
    if (!exists(path))
        return Read{};
    const std::optional<QByteArray> bytes = textfiles::readBytes(path);
    if (!bytes)
        return std::nullopt;
    return parse(*bytes);
}

bool append(const QString &folder, const QString &learnerName, const QList<Entry> &entries)
{
    if (!learners::canBeFileName(learnerName) || entries.isEmpty())
        return false;
    QList<QByteArray> lines;
    for (const Entry &e : entries) {
        const std::optional<QByteArray> line = lineOf(e);
        if (!line)
            return false;
        lines.append(*line);
    }
    const QString path = QDir(folder).absoluteFilePath(fileName(learnerName));
    FolderLock lock(folder);
    if (!lock.acquire())
        return false;
    QByteArray bytes;
    if (exists(path)) {
        // One that is there but cannot be read may hold months of practice: never write over it.
        const std::optional<QByteArray> existing = shared::readForChange(path);
        if (!existing)
            return false;
        bytes = *existing;
    }
    for (const QByteArray &line : lines)
        bytes = mistakes::appended(bytes, line);
    return textfiles::writeBytes(path, bytes);
}

void appendLater(const QString &learnerName, const QList<Entry> &entries)
{
    const QString folder = QDir::currentPath();
    writelater::run([folder, learnerName, entries] { append(folder, learnerName, entries); });
}

} // namespace nigatelog
