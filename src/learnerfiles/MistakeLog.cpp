#include "learnerfiles/MistakeLog.h"

#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerName.h"
#include "learnerfiles/SharedFolder.h"
#include "learnerfiles/TextFiles.h"
#include "learnerfiles/WriteLater.h"
#include "play/Levels.h"

#include <QDeadlineTimer>
#include <QDir>
#include <memory>

namespace mistakes {

namespace {

constexpr int kFields = 6;
constexpr int kPages = play::kBankPages;
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

bool isNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 2)
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// A caption field must come back from the file as it went in.
bool fitsAField(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c == QLatin1Char(',') || c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

} // namespace

QString fileName(const QString &learnerName)
{
    return learnerName + QStringLiteral(".mis");
}

std::optional<QByteArray> lineOf(const Mistake &m)
{
    if (!m.date.isValid() || m.pagesPassed < 0 || m.pagesPassed >= kPages)
        return std::nullopt;
    QStringList fields{m.date.toString(kDateFormat), QString::number(m.pagesPassed)};
    for (int card = 0; card < 2; ++card) {
        if (!fitsAField(m.kanji[card]) || !fitsAField(m.pairedWith[card]))
            return std::nullopt;
        fields << m.kanji[card] << m.pairedWith[card];
    }
    return textfiles::toCp932(fields.join(QLatin1Char(',')));
}

std::optional<Mistake> parseLine(const QByteArray &line)
{
    const QString text = textfiles::fromCp932(line);
    // Bytes that do not come back the same (a character cut in two, bytes of another code page)
    // are not a line this program wrote.
    if (textfiles::toCp932(text) != line)
        return std::nullopt;
    return parseText(text);
}

std::optional<Mistake> parseText(const QString &text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != kFields)
        return std::nullopt;
    Mistake m;
    // Only the form this program writes, yyyy-MM-dd: a date of another shape is not ours.
    const QString &date = fields[0];
    if (date.size() != 10 || date[4] != QLatin1Char('-') || date[7] != QLatin1Char('-'))
        return std::nullopt;
    for (const int at : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (date[at] < QLatin1Char('0') || date[at] > QLatin1Char('9'))
            return std::nullopt;
    }
    m.date = QDate(QStringView(date).mid(0, 4).toInt(), QStringView(date).mid(5, 2).toInt(),
                   QStringView(date).mid(8, 2).toInt());
    if (!m.date.isValid() || !isNumber(fields[1]))
        return std::nullopt;
    m.pagesPassed = fields[1].toInt();
    if (m.pagesPassed >= kPages)
        return std::nullopt;
    for (int card = 0; card < 2; ++card) {
        m.kanji[card] = fields[2 + 2 * card];
        m.pairedWith[card] = fields[3 + 2 * card];
        if (!fitsAField(m.kanji[card]) || !fitsAField(m.pairedWith[card]))
            return std::nullopt;
    }
    return m;
}

QStringList textLinesOf(const QByteArray &bytes)
{
    // A lead byte at the very end would vanish in the decoding; before a line end it is seen.
    QByteArray ended = bytes;
    if (!ended.isEmpty() && !ended.endsWith('\n') && !ended.endsWith('\r'))
        ended += "\r\n";
    QString text = textfiles::fromCp932(ended);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray appended(const QByteArray &existing, const QByteArray &line)
{
    QByteArray bytes = existing;
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        bytes += "\r\n";
    bytes += line;
    bytes += "\r\n";
    return bytes;
}

bool append(const QString &folder, const QString &learnerName, const Mistake &mistake, FolderProblem *problem)
{
    if (!learners::canBeFileName(learnerName))
        return false;
    const std::optional<QByteArray> line = lineOf(mistake);
    if (!line)
        return false;
    return appendLines(folder, QDir(folder).absoluteFilePath(fileName(learnerName)), {*line}, problem);
}

bool appendLines(const QString &folder, const QString &path, const QList<QByteArray> &lines, FolderProblem *problem)
{
    const QDeadlineTimer deadline(FolderLock::kWaitMs);
    for (;;) {
        FolderLock lock(folder);
        if (!lock.acquire()) {
            if (problem)
                *problem = lock.problem();
            return false;
        }
        QByteArray bytes;
        if (textfiles::isThere(path)) {
            // One that is there but cannot be read may hold years of lines: never write over it.
            const std::optional<QByteArray> read = shared::readForChange(path);
            if (!read)
                return false;
            bytes = *read;
        }
        // Another copy's create of the lock may have written over this one's (two creates over SMB
        // can both seem to succeed): it may be appending to the same file, so the file is read and
        // the lines appended again under a lock taken anew.
        if (!lock.stillHeld()) {
            if (deadline.hasExpired())
                return false;
            continue;
        }
        for (const QByteArray &line : lines)
            bytes = appended(bytes, line);
        return textfiles::writeBytes(path, bytes);
    }
}

void appendLater(const QString &folder, const QString &learnerName, const Mistake &mistake, QObject *context,
                 std::function<void(FolderProblem)> notKept)
{
    auto problem = std::make_shared<FolderProblem>(FolderProblem::None);
    writelater::run([folder, learnerName, mistake, problem] { return append(folder, learnerName, mistake, problem.get()); },
                    context, [problem, notKept = std::move(notKept)](bool written) {
                        if (!written && notKept)
                            notKept(*problem);
                    });
}

} // namespace mistakes
