#pragma once

#include "play/Levels.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

// What the teacher's record shows, read from a folder of learner files without changing any of
// them and without the folder lock: every write of the learner files replaces a file whole, so a
// file read while another copy writes is the old one or the new one.
namespace records {

enum class RecordState {
    Readable,
    Missing,      // no record file
    Damaged,      // not two numbers, a page outside the test or a level that cannot time a page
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
    QDateTime saved;      // when the record file was last written: the record itself holds no date
    int wrongPairs = 0;   // lines of the mistake log that are the program's own
    int skippedLines = 0; // lines that are not: damaged, cut, or from something else
    QList<KanjiCount> topKanji; // the five kanji missed most, most first
};

struct ClassRecord {
    QString folder;
    // For the whole folder: the list cannot be found or read. Empty when all is well.
    QString problem;
    QList<LearnerRow> learners;
    QList<KanjiCount> classKanji; // the kanji missed most over the whole class, most first
};

inline constexpr int kTopKanji = 5;
inline constexpr int kClassKanji = 10;
inline constexpr int kPages = play::kBankPages;

// Safe to call from any thread: it uses the folder's path, never the current folder.
ClassRecord readFolder(const QString &folder);

// 初級, 中級, 上級, or the seconds of any other level ("12秒").
QString levelText(int secondsPerPage);
QString unreadableText();
QString kanjiText(const QList<KanjiCount> &kanji);

} // namespace records
