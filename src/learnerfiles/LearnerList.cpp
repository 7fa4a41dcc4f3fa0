#include "learnerfiles/LearnerList.h"

#include "learnerfiles/Fields.h"
#include "learnerfiles/TextFiles.h"

namespace learners {

namespace {

// A name that an older copy of the program let in (a leading blank, a comma) would not read back
// as the same name from a bare line; in quotes it does, for that program too.
QString listLine(const QString &name)
{
    if (fields::firstField(name) == name || name.contains(QLatin1Char('"')))
        return name;
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

QString listFileName()
{
    return QStringLiteral("so7siyou.dat");
}

QString listFileBaseName()
{
    return QStringLiteral("so7siyou");
}

std::optional<ListEntry> entryFor(const QString &name)
{
    const std::optional<QByteArray> line = textfiles::toCp932(listLine(name));
    if (!line)
        return std::nullopt;
    return ListEntry{name, *line};
}

QList<ListEntry> entriesFromBytes(const QByteArray &bytes)
{
    const QList<QByteArray> lines = textfiles::byteLines(bytes);
    if (lines.isEmpty())
        return {};
    const std::optional<qint16> count = fields::NumberReader(textfiles::fromCp932(lines.first())).next();
    const qsizetype wanted = (count && *count >= 0) ? qsizetype(*count) : lines.size() - 1;
    QList<ListEntry> entries;
    for (qsizetype i = 1; i <= wanted && i < lines.size(); ++i) {
        const QString name = fields::firstField(textfiles::fromCp932(lines.at(i)));
        // An empty line names nobody; choosing it would only lead to "名前を書いてね。".
        if (!name.isEmpty())
            entries.append({name, lines.at(i)});
    }
    return entries;
}

QByteArray bytesFromEntries(const QList<ListEntry> &entries)
{
    QByteArray bytes = fields::printForm(int(entries.size())).toLatin1() + "\r\n";
    for (const ListEntry &entry : entries)
        bytes += entry.line + "\r\n";
    return bytes;
}

QStringList namesOf(const QList<ListEntry> &entries)
{
    QStringList names;
    for (const ListEntry &entry : entries)
        names.append(entry.name);
    return names;
}

std::optional<QList<ListEntry>> readEntries(const QString &folder)
{
    const std::optional<QByteArray> bytes = textfiles::readBytes(textfiles::inFolder(folder, listFileName()));
    if (!bytes)
        return std::nullopt;
    return entriesFromBytes(*bytes);
}

std::optional<QStringList> readList(const QString &folder)
{
    const std::optional<QList<ListEntry>> entries = readEntries(folder);
    if (!entries)
        return std::nullopt;
    return namesOf(*entries);
}

bool writeEntries(const QString &folder, const QList<ListEntry> &entries)
{
    return textfiles::writeBytes(textfiles::inFolder(folder, listFileName()), bytesFromEntries(entries));
}

} // namespace learners
