#pragma once

#include "learnerfiles/FolderLock.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The mistake log of a learner: `<name>.mis` beside the record, CP932 with CR LF, one line per
// wrong pair of the test, so that a teacher can see which kanji a child keeps getting wrong.
// Older copies of the program do not know the file and leave it alone; the record stays the one
// source of where a learner stands.
namespace mistakes {

// One wrong pair: the page's place in the test's sequence, and for each of the two cards the kanji
// it belongs to and the caption of the card it was paired with. Card 0 is the one chosen first.
struct Mistake {
    QDate date;
    int pagesPassed = 0;
    QString kanji[2];
    QString pairedWith[2];
    bool operator==(const Mistake &) const = default;
};

QString fileName(const QString &learnerName);

// The line without its line end: "2026-12-13,5,山,かわ,川,山". Nothing when a field could not be
// read back as it was (a comma, a line end, a character outside CP932).
std::optional<QByteArray> lineOf(const Mistake &mistake);
// Nothing for a line that is not one of ours: a damaged one, a cut one, one from something else.
std::optional<Mistake> parseLine(const QByteArray &line);
// The same for a line already decoded, for a reader that decodes a whole log at once: the text
// of a line whose bytes were not CP932 holds U+FFFD and is refused.
std::optional<Mistake> parseText(const QString &line);
// A whole log's lines, decoded in one go; a character cut at the very end is not lost silently.
QStringList textLinesOf(const QByteArray &bytes);
// `existing` with the line added at its end, every byte of it kept as it was. A last line without
// its line end (a write cut short by an older tool) is ended first, so the new line stands alone.
QByteArray appended(const QByteArray &existing, const QByteArray &line);

// Adds the line to the log of `learnerName` in `folder`, under the folder lock, written whole like the
// other learner files (a temporary file synced, then renamed over the old one). False, and the old
// file as it was, when the name cannot be a file name, the log exists but cannot be read, or any
// step of the write fails.
// `problem`, when given, says why the folder lock could not be had (None for any other failure).
bool append(const QString &folder, const QString &learnerName, const Mistake &mistake, FolderProblem *problem = nullptr);

// Adds the lines at the end of the file at `path` in one write under the lock of `folder`, every
// byte that was there kept (a damaged line too): the mistake log's and the にがて file's append.
// False, and the file as it was, when the file is there but cannot be read or the write fails.
bool appendLines(const QString &folder, const QString &path, const QList<QByteArray> &lines,
                 FolderProblem *problem = nullptr);

// The screen's way in: the same append, on the learner files' writer
// thread (writelater), so that a slow disk, a network folder or another copy holding the lock
// never holds up the game. `notKept` hears of a write that failed, with the folder's problem, on the
// application's thread, unless `context` has gone by then.
void appendLater(const QString &folder, const QString &learnerName, const Mistake &mistake, QObject *context = nullptr,
                 std::function<void(FolderProblem)> notKept = {});

} // namespace mistakes
