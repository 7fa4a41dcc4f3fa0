#include "learnerfiles/NigateLog.h"

#include "learnerfiles/Fields.h"
#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerName.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/SharedFolder.h"
#include "learnerfiles/TextFiles.h"
#include "learnerfiles/WriteLater.h"

#include <QDir>
#include <array>
#include <memory>

namespace nigatelog {

namespace {

const QByteArray kClean("ok");
const QByteArray kMiss("miss");

// A number in the only form written: digits, no sign, no blank, no leading zero.
std::optional<int> numberIn(QByteArrayView field, int lowest, int highest)
{
    const std::optional<int> n = field.startsWith('0') ? std::nullopt : fields::digitsOf(field, 2);
    if (!n || *n < lowest || *n > highest)
        return std::nullopt;
    return n;
}

// Four digits of a year from 1000 on, as a date is written.
std::optional<QDate> dateIn(QByteArrayView field)
{
    return field.startsWith('0') ? std::nullopt : fields::dateOf(field);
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

// Read without copying a byte: a class folder's にがて files hold a hundred thousand lines, all
// read whenever the teacher's record opens.
std::optional<Entry> parseLine(QByteArrayView line)
{
    const std::optional<std::array<QByteArrayView, 4>> split = fields::commaFields<4>(line);
    if (!split)
        return std::nullopt;
    const std::array<QByteArrayView, 4> &parts = *split;
    const std::optional<QDate> date = dateIn(parts[0]);
    const std::optional<int> page = numberIn(parts[1], 1, kPages);
    const std::optional<int> pair = numberIn(parts[2], 1, kPairs);
    if (!date || !page || !pair || (parts[3] != kClean && parts[3] != kMiss))
        return std::nullopt;
    return Entry{*date, *page, *pair, parts[3] == kClean};
}

Read parse(const QByteArray &bytes)
{
    Read read;
    textfiles::forEachLine(bytes, [&read](QByteArrayView line) {
        if (line.isEmpty())
            return;
        if (const std::optional<Entry> e = parseLine(line))
            read.entries.append(*e);
        else
            ++read.skippedLines;
    });
    return read;
}

std::optional<Read> read(const QString &folder, const QString &learnerName)
{
    if (!learners::canBeFileName(learnerName))
        return std::nullopt;
    const QString path = QDir(folder).absoluteFilePath(fileName(learnerName));
    if (!textfiles::isThere(path))
        return Read{};
    const std::optional<QByteArray> bytes = textfiles::readBytes(path);
    if (!bytes)
        return std::nullopt;
    return parse(*bytes);
}

bool append(const QString &folder, const QString &learnerName, const QList<Entry> &entries, FolderProblem *problem)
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
    // One that is there but cannot be read may hold months of practice: it is never written over.
    return mistakes::appendLines(folder, QDir(folder).absoluteFilePath(fileName(learnerName)), lines, problem);
}

void appendLater(const QString &folder, const QString &learnerName, const QList<Entry> &entries, QObject *context,
                 std::function<void(FolderProblem)> notKept)
{
    auto problem = std::make_shared<FolderProblem>(FolderProblem::None);
    writelater::run([folder, learnerName, entries, problem] { return append(folder, learnerName, entries, problem.get()); },
                    context, [problem, notKept = std::move(notKept)](bool written) {
                        if (!written && notKept)
                            notKept(*problem);
                    });
}

} // namespace nigatelog
