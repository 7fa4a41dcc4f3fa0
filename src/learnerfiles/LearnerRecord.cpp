/*
 * Makes, writes and reads a learner's record, the file named after the learner with ".dat" in the
 * given folder. Every entry point first passes the name through canBeFileName, so no file is
 * touched for a name that fails it. save holds a FolderLock for its write alone; create takes none
 * and relies on its caller's.
 */
#include "learnerfiles/LearnerRecord.h"

#include "learnerfiles/Fields.h"
#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerName.h"
#include "learnerfiles/TextFiles.h"

namespace record {

QString fileName(const QString &learnerName)
{
    return learnerName + QStringLiteral(".dat");
}

QByteArray createdForm(qint16 secondsPerPage)
{
    // Seconds of 10 give "0,10" CR LF.
    return "0," + QByteArray::number(secondsPerPage) + "\r\n";
}

QByteArray savedForm(const Record &record)
{
    return (fields::printForm(record.pagesPassed) + fields::printForm(record.secondsPerPage)).toLatin1() + "\r\n";
}

Read parse(const QByteArray &bytes)
{
    fields::NumberReader reader(textfiles::fromCp932(bytes));
    Read read;
    // The numbers are taken in file order: the first is the page, the second the seconds.
    read.pagesPassed = reader.next();
    read.secondsPerPage = reader.next();
    return read;
}

bool create(const QString &folder, const QString &learnerName, qint16 secondsPerPage)
{
    return learners::canBeFileName(learnerName)
           && textfiles::writeBytes(textfiles::inFolder(folder, fileName(learnerName)), createdForm(secondsPerPage));
}

bool save(const QString &folder, const QString &learnerName, const Record &record, FolderProblem *problem)
{
    if (!learners::canBeFileName(learnerName))
        return false;
    // The lock lives until the function returns, so it covers the write and its destructor
    // releases it afterwards.
    FolderLock lock(folder);
    if (!lock.acquire()) {
        // Set only when the lock cannot be had; a failed write leaves `problem` untouched.
        if (problem)
            *problem = lock.problem();
        return false;
    }
    return textfiles::writeBytes(textfiles::inFolder(folder, fileName(learnerName)), savedForm(record));
}

Read read(const QString &folder, const QString &learnerName)
{
    // An empty Read: neither number is there.
    if (!learners::canBeFileName(learnerName))
        return {};
    const std::optional<QByteArray> bytes = textfiles::readBytes(textfiles::inFolder(folder, fileName(learnerName)));
    if (!bytes)
        return {};
    return parse(*bytes);
}

} // namespace record
