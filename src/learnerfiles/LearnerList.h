#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The learner list file "so7siyou.dat": a count line, then one name per line in list order.
namespace learners {

QString listFileName();
// The list file's name without ".dat": a learner of that name would have the list as its record.
QString listFileBaseName();

// One learner's line as it stands in the file. Writing the list back puts the line's own bytes
// again, so a line this copy cannot read cleanly (bytes that are not CP932) survives every add
// and delete of other learners unchanged, as a teacher or an older copy may still read it.
struct ListEntry {
    QString name;
    QByteArray line; // without its line end
    bool operator==(const ListEntry &) const = default;
};

// The line of a new name; nothing when the name cannot be held in CP932.
std::optional<ListEntry> entryFor(const QString &name);
// The learners of a list file's bytes. CR LF, a lone CR and a lone LF all end a line. A count
// that is not a number, or one larger than the lines that follow, still gives every name there;
// lines past the count and empty names are no learners.
QList<ListEntry> entriesFromBytes(const QByteArray &bytes);
// The count line, then every entry's line, each ended by CR LF.
QByteArray bytesFromEntries(const QList<ListEntry> &entries);
QStringList namesOf(const QList<ListEntry> &entries);

// The list file of the learners' folder; nothing when it is missing or cannot be read.
std::optional<QList<ListEntry>> readEntries(const QString &folder);
std::optional<QStringList> readList(const QString &folder);
// Rewrite the list file whole; on false it is as it was.
bool writeEntries(const QString &folder, const QList<ListEntry> &entries);

} // namespace learners
