#pragma once

#include <QString>

// `<name>.jkn`: a teacher's setting for one learner, beside the learner's record: the test gives
// this learner twice the page time of the level (the level itself, its password and the record
// stay as they are). One line, "2" CR LF; no file, or anything else in it, is the usual time.
// Older copies of the program neither read nor remove it.
namespace extratime {

QString fileName(const QString &learnerName);

// The factor of the learner's page time in the test: 2 with the setting, 1 without.
int factor(const QString &folder, const QString &learnerName);
// Writes the file, or removes it, under the folder lock; false leaves it as it was. Nothing is
// written for a name that cannot be a file name.
bool setDoubled(const QString &folder, const QString &learnerName, bool doubled);

// The factor as read from a file's bytes.
int parse(const QByteArray &bytes);

} // namespace extratime
