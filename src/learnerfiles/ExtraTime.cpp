/*
 * Reads and writes the one-line file that doubles a learner's page time, named after the learner.
 * Reading takes no lock, while writing or removing the file takes the folder lock first.
 */
#include "learnerfiles/ExtraTime.h"

#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerName.h"
#include "learnerfiles/SharedFolder.h"
#include "learnerfiles/TextFiles.h"

namespace extratime {

QString fileName(const QString &learnerName)
{
    return learnerName + QStringLiteral(".jkn");
}

int parse(const QByteArray &bytes)
{
    const QList<QByteArray> lines = textfiles::byteLines(bytes);
    // Only a first line of "2", with blanks around it ignored, doubles the time; an empty file
    // gives 1.
    return !lines.isEmpty() && lines.first().trimmed() == "2" ? 2 : 1;
}

int factor(const QString &folder, const QString &learnerName)
{
    if (!learners::canBeFileName(learnerName))
        return 1;
    const std::optional<QByteArray> bytes = textfiles::readBytes(textfiles::inFolder(folder, fileName(learnerName)));
    // A file that cannot be read counts as no setting.
    return bytes ? parse(*bytes) : 1;
}

bool setDoubled(const QString &folder, const QString &learnerName, bool doubled)
{
    if (!learners::canBeFileName(learnerName))
        return false;
    FolderLock lock(folder);
    if (!lock.acquire())
        return false;
    const QString path = textfiles::inFolder(folder, fileName(learnerName));
    if (doubled)
        return textfiles::writeBytes(path, "2\r\n");
    // Over SMB a file another PC is reading cannot be deleted until it has closed it.
    return shared::retried([&] { return textfiles::remove(path); });
}

} // namespace extratime
