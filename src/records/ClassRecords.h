#pragma once

#include "play/Levels.h"

#include <QDateTime>
#include <QList>
#include <QString>
#if QT_CONFIG(thread)
#include <QThreadPool>
#endif
#include <QtGlobal>

// What the teacher's record shows, read from a folder of learner files without changing any of
// them and without the folder lock: every write of the learner files replaces a file whole, so a
// file read while another copy writes is the old one or the new one.
namespace records {

enum class RecordState {
    Readable,
    Missing,      // no record file
    Damaged,      // not two numbers, a page outside the test or a level that cannot time a page
    CannotOpen,   // there, but not a file this user may read (its permissions, a folder of that name)
    UnusableName, // a name from a list edited by hand that cannot be a file name: nothing opened
};

struct KanjiCount {
    QString kanji;
    int count = 0;
    bool operator==(const KanjiCount &) const = default;
};

struct LearnerRow {
    QString name;
    RecordState state = RecordState::Missing;
    int pagesPassed = -1;      // the page the next test begins on, 0 to 87, when readable
    int secondsPerPage = 0;  // the level's seconds, when readable
    int timeFactor = 1;      // 2 where the teacher gives the learner twice the level's time
    QDateTime saved;      // when the record file was last written: the record itself holds no date
    int wrongPairs = 0;   // lines of the mistake log that are the program's own
    int skippedLines = 0; // lines that are not: damaged, cut, or from something else
    // The mistake log is there but cannot be read (its permissions, a folder of that name): its
    // wrong pairs and kanji are not known, which is not the same as none.
    bool mistakesUnreadable = false;
    QList<KanjiCount> topKanji; // the five kanji missed most, most first
    // にがて: pairs the learner still has to learn, and pairs once にがて that have been learnt,
    // worked out from the mistake log and the にがて file as the learner's own screen does.
    int nigateToLearn = 0;
    int nigateLearnt = 0;
    // One of the two files is there but cannot be read: the boxes are not known.
    bool nigateUnreadable = false;
};

struct ClassRecord {
    QString folder;
    // For the whole folder: the list cannot be found or read. Empty when all is well.
    QString problem;
    QList<LearnerRow> learners;
    QList<KanjiCount> classKanji; // the kanji missed most over the whole class, most first
    int unreadableLogs = 0;       // learners whose mistake log could not be read: classKanji lacks them
};

inline constexpr int kTopKanji = 5;
inline constexpr int kClassKanji = 10;
inline constexpr int kPages = play::kBankPages;

// Safe to call from any thread: it uses the folder's path, never the current folder.
ClassRecord readFolder(const QString &folder);

// The threads the record is read on, readFolder's own and those of a caller that reads in the
// background. Never Qt's global pool: the raster paint engine fills with those threads and waits
// for them, so a window would hang in its first paint until the reading gave them back. (A toolkit
// without threads, the browser's, reads on the one it has.)
#if QT_CONFIG(thread)
QThreadPool &readingThreads();
#endif

// 初級, 中級, 上級, or the seconds of any other level ("12秒"); with twice the time, "初級（じかん２ばい）".
QString levelText(int secondsPerPage, int timeFactor = 1);
QString unreadableText();
// The wrong pairs' cell of a learner whose mistake log cannot be read.
QString unreadableLogText();
// Under the class's most-missed kanji when some logs could not be read; empty when all were.
QString classKanjiIncompleteText(int unreadableLogs);
QString kanjiText(const QList<KanjiCount> &kanji);
// 「のこり3・済5」: short, for a column beside six others, and without a slash, which a
// spreadsheet would take for a date.
QString nigateText(int toLearn, int learnt);

} // namespace records
