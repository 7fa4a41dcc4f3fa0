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

std::optional<Record> parse(const QByteArray &bytes)
{
    fields::NumberReader reader(textfiles::fromCp932(bytes));
    const std::optional<qint16> tuusan = reader.next();
    if (!tuusan)
        return std::nullopt;
    const std::optional<qint16> seigenjikan = reader.next();
    if (!seigenjikan)
        return std::nullopt;
    return Record{*tuusan, *seigenjikan};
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

std::optional<Record> yomikomi(const QString &namae)
{
    if (!learners::canBeFileName(namae))
        return std::nullopt;
    const std::optional<QByteArray> bytes = textfiles::readBytes(fileName(namae));
    if (!bytes)
        return std::nullopt;
    return parse(*bytes);
}

} // namespace kiroku
