#pragma once

#include "learnerfiles/MistakeLog.h"
#include "play/Nigate.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

// A learner's にがて boxes, worked out afresh from what the folder holds: the mistake log of the
// test and the にがて file of practice, both read without the folder lock (every write replaces a
// file whole) and without changing either.
namespace records {

play::nigate::Day dayOf(const QDate &date);

// The kanji and the reading a pair shows, as in the bank.
play::nigate::Face faceOf(play::nigate::PairId pair);

// A line of a mistake log that counts, by the rule of pairsOfMistake.
struct CountedMistake {
    play::nigate::Day day = 0;
    int page = 0;              // the page's place in the test, 0 to 87
    std::array<int, 2> pairs{}; // the places on that page (0 to 5) of the two kanji, card 0's first
    bool operator==(const CountedMistake &) const = default;
};
struct MistakeLines {
    std::vector<CountedMistake> counted; // in the log's order
    int skipped = 0;                     // lines that do not count; empty lines are nothing
};
// Every line of a mistake log's bytes, by the rule of pairsOfMistake.
MistakeLines countedMistakesOf(const QByteArray &mistakeLog);
// A miss for each of the two pairs of every counted line, in the log's order.
std::vector<play::nigate::Event> testEventsOf(const MistakeLines &lines);

// The events of the two files' bytes: the test's misses of the mistake log's counted lines
// (testEventsOf), then the practice's. Other lines are skipped.
std::vector<play::nigate::Event> eventsOf(const QByteArray &mistakeLog, const QByteArray &nigateFile);
// The places on its page (0 to 5) of the two pairs of a mistake-log line, when the line is the
// program's own: a page of the test, two different kanji of that page and, for each, a caption
// of that page. The teacher's record counts by the same rule.
std::optional<std::array<int, 2>> pairsOfMistake(const mistakes::Mistake &m);
// The events of the にがて file alone.
std::vector<play::nigate::Event> practiceEventsOf(const QByteArray &nigateFile);

struct LearnerNigate {
    play::nigate::Boxes boxes;
    // The last page of the test the learner has met: the record's page, or a later one the mistake
    // log names. 0 when neither says.
    int pagesReached = 0;
};
// Nothing when the name cannot be a file name, or when the mistake log or the にがて file is there
// but cannot be read (then `unreadable`, when given, names it): what cannot be read is never taken
// for "nothing practised", which would bring back every pair already learnt. Missing files count as
// empty, so a learner without either has nothing to practise.
std::optional<LearnerNigate> readNigate(const QString &folder, const QString &learnerName,
                                        QString *unreadable = nullptr);

} // namespace records
