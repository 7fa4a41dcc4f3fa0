#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The learner list file "so7siyou.dat": a count line, then one name per line in list order.
namespace learners {

QString listFileName();
// The list file's name without ".dat": a learner of that name would have the list as its record.
QString listFileBaseName();

// The lines of the file for these names, count line first.
QStringList listFileLines(const QStringList &names);
// The names of a list file's lines. A count that is not a number, or one larger than the names
// that follow, still gives every name that is there.
QStringList namesFromListLines(const QStringList &lines);

// The names in the list file of the current folder; nothing when there is no such file.
std::optional<QStringList> readList();
// Rewrites the list file whole; on false it is as it was.
bool writeList(const QStringList &names);

} // namespace learners
