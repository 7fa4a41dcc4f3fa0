#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

enum class FolderProblem;

// The learner record `record`: one line in the program's folder, named after the learner,
// holding the page the next test begins on and the learner's seconds per page.
namespace record {

struct Record {
    qint16 pagesPassed = 0;      // sequence index of the page, 0 to 87
    qint16 secondsPerPage = 0; // the level as seconds per page: 10, 8 or 6
    bool operator==(const Record &) const = default;
};

QString fileName(const QString &learnerName);

// The bytes of a new learner's record: "0,<seconds>" CR LF.
QByteArray createdForm(qint16 secondsPerPage);
// The bytes `save` writes: both numbers in their print form, the second straight after the
// first (" 5  10 " CR LF), not padded to the next print zone.
QByteArray savedForm(const Record &record);
// What a record holds, read number by number, so that one damaged number does not cost the
// other: each is there when it keeps to the reading rules. Either written form reads whole.
struct Read {
    std::optional<qint16> pagesPassed;
    std::optional<qint16> secondsPerPage;
    bool operator==(const Read &) const = default;
};
// Values are not checked against the pages or the levels here.
Read parse(const QByteArray &bytes);

// No file is opened for a name that cannot be a file name (one read from a damaged list).
// Each replaces the record whole (a temporary file synced, then renamed over it); false leaves it
// as it was. `create` is for a caller that holds the folder lock; `save` takes it itself, and says
// in `problem` when it could not.
bool create(const QString &folder, const QString &learnerName, qint16 secondsPerPage);
bool save(const QString &folder, const QString &learnerName, const Record &record, FolderProblem *problem = nullptr);
// Nothing of either number when the record is missing or unreadable, or the name cannot be a
// file name.
Read read(const QString &folder, const QString &learnerName);

} // namespace record
