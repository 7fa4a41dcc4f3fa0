#pragma once

#include "learnerfiles/FolderLock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The にがて file of a learner: `<name>.nig` beside the record, CR LF, one line per event of にがて
// practice, all in ASCII (so CP932 as the other files): the date, the bank's page 1 to 88 in the
// order of the test, the pair 1 to 6 in the bank's order of that page, then `ok` for a pair found
// without a wrong try involving it on that page or `miss` for a wrong pair involving it:
// "2026-12-13,12,3,ok". Together with the mistake log it is all that is kept of the にがて boxes,
// which are worked out afresh from both. Older copies of the program leave it alone.
namespace nigatelog {

struct Entry {
    QDate date;
    int page = 1; // 1 to 88
    int pair = 1; // 1 to 6
    bool clean = false;
    bool operator==(const Entry &) const = default;
};

inline constexpr int kPages = 88;
inline constexpr int kPairs = 6;

QString fileName(const QString &learnerName);

// The line without its line end; nothing for a date, page or pair it cannot hold.
std::optional<QByteArray> lineOf(const Entry &entry);
// Nothing for a line that is not exactly one this program writes: a damaged one, a cut one, a
// number with a leading zero or a blank, a line from something else.
std::optional<Entry> parseLine(QByteArrayView line);

struct Read {
    QList<Entry> entries;
    int skippedLines = 0; // lines that are not the program's own; empty lines are not counted
    bool operator==(const Read &) const = default;
};
// Every line of a file's bytes, in the file's order.
Read parse(const QByteArray &bytes);
// The file of `learnerName` in `folder`: empty when there is none, nothing when it is there but
// cannot be read or the name cannot be a file name.
std::optional<Read> read(const QString &folder, const QString &learnerName);

// Adds the lines at the end of the file, in one write, under the folder lock, written whole like
// the other learner files (a temporary file synced, then renamed over the old one); every byte
// that was there is kept, a damaged line too. False, and the old file as it was, when the name
// cannot be a file name, an entry cannot be written, the file is there but cannot be read, or any
// step of the write fails.
// `problem`, when given, says why the folder lock could not be had (None for any other failure).
bool append(const QString &folder, const QString &learnerName, const QList<Entry> &entries, FolderProblem *problem = nullptr);

// The screen's way in: the same append, on the learner files' writer
// thread (writelater), so that a slow disk, a network folder or another copy holding the lock
// never holds up the game. `notKept` hears of a write that failed, with the folder's problem, on the
// application's thread, unless `context` has gone by then.
void appendLater(const QString &folder, const QString &learnerName, const QList<Entry> &entries, QObject *context = nullptr,
                 std::function<void(FolderProblem)> notKept = {});

} // namespace nigatelog
