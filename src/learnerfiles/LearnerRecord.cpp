#include "learnerfiles/LearnerRecord.h"

#include "learnerfiles/Fields.h"
#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerName.h"
#include "learnerfiles/TextFiles.h"

namespace kiroku {

QString fileName(const QString &namae)
{
    return namae + QStringLiteral(".dat");
}

QByteArray createdForm(qint16 seigenjikan)
{
    return "0," + QByteArray::number(seigenjikan) + "\r\n";
}

QByteArray savedForm(const Record &record)
{
    return (fields::printForm(record.tuusan) + fields::printForm(record.seigenjikan)).toLatin1() + "\r\n";
}

Read parse(const QByteArray &bytes)
{
    fields::NumberReader reader(textfiles::fromCp932(bytes));
    Read read;
    read.tuusan = reader.next();
    read.seigenjikan = reader.next();
    return read;
}

bool create(const QString &namae, qint16 seigenjikan)
{
    return learners::canBeFileName(namae) && textfiles::writeBytes(fileName(namae), createdForm(seigenjikan));
}

bool hozon(const QString &namae, const Record &record)
{
    if (!learners::canBeFileName(namae))
        return false;
    FolderLock lock;
    return lock.acquire() && textfiles::writeBytes(fileName(namae), savedForm(record));
}

Read yomikomi(const QString &namae)
{
    if (!learners::canBeFileName(namae))
        return {};
    const std::optional<QByteArray> bytes = textfiles::readBytes(fileName(namae));
    if (!bytes)
        return {};
    return parse(*bytes);
}

} // namespace kiroku
