#include "records/ClassRecords.h"

#include "bank/QuestionBank.h"
#include "learnerfiles/ExtraTime.h"
#include "learnerfiles/LearnerList.h"
#include "learnerfiles/LearnerName.h"
#include "learnerfiles/LearnerRecord.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/NigateLog.h"
#include "learnerfiles/TextFiles.h"
#include "records/NigateBoxes.h"

#include <QDir>
#include <QFileInfo>
#if QT_CONFIG(thread)
#include <QtConcurrent/QtConcurrentMap>
#endif
#include <QHash>
#include <algorithm>
#include <array>

namespace records {

namespace {

constexpr int kPlaces = bank::kPageCount * bank::kPairsPerPage;

// Every place of the test (page by page, in the order of the page) and the kanji it shows: the
// same kanji may stand on more than one page, and is counted once over all of them.
struct KanjiPlaces {
    std::array<int, kPlaces> kanjiAt{}; // an index into `kanji`
    QStringList kanji;
};

const KanjiPlaces &kanjiPlaces()
{
    static const KanjiPlaces places = [] {
        KanjiPlaces p;
        QHash<QString, int> index;
        for (int place = 0; place < kPlaces; ++place) {
            const QString kanji = QString::fromUtf16(bank::kPages[place / bank::kPairsPerPage].pairs[place % bank::kPairsPerPage].kanji);
            const auto found = index.constFind(kanji);
            p.kanjiAt[place] = found != index.cend() ? *found : int(p.kanji.size());
            if (found == index.cend()) {
                index.insert(kanji, int(p.kanji.size()));
                p.kanji.append(kanji);
            }
        }
        return p;
    }();
    return places;
}

// How often each place's kanji was missed: counted by place, a thousand learners' hundred
// thousand lines cost no more than adding numbers.
struct Tally {
    std::array<int, kPlaces> atPlace{};

    void add(int place) { ++atPlace[place]; }
    void add(const Tally &other)
    {
        for (int place = 0; place < kPlaces; ++place)
            atPlace[place] += other.atPlace[place];
    }
    // Most missed first; equal counts in the order of the test, by the kanji's earliest place.
    QList<KanjiCount> top(int n) const
    {
        const KanjiPlaces &places = kanjiPlaces();
        QList<int> counts(places.kanji.size(), 0);
        QList<int> inOrder; // kanji by their earliest place
        for (int place = 0; place < kPlaces; ++place) {
            if (atPlace[place] == 0)
                continue;
            const int kanji = places.kanjiAt[place];
            if (counts[kanji] == 0)
                inOrder.append(kanji);
            counts[kanji] += atPlace[place];
        }
        std::stable_sort(inOrder.begin(), inOrder.end(), [&counts](int a, int b) { return counts[a] > counts[b]; });
        QList<KanjiCount> most;
        for (qsizetype i = 0; i < qMin<qsizetype>(n, inOrder.size()); ++i)
            most.append({places.kanji[inOrder[i]], counts[inOrder[i]]});
        return most;
    }
};

// `events` gets the test's misses, for the にがて boxes; the practice is added after them.
void readMistakes(const QString &path, LearnerRow &row, Tally &tally, std::vector<play::nigate::Event> &events)
{
    // No log is no wrong pair yet; a log that is there but cannot be read is not known.
    const std::optional<QByteArray> bytes = textfiles::readBytes(path);
    if (!bytes) {
        // Asked only once the read has failed: a thousand learners' files are read with as few
        // calls to the file system as can be, which on a school's server each cost a round trip.
        row.mistakesUnreadable = textfiles::isThere(path);
        return;
    }
    const MistakeLines lines = countedMistakesOf(*bytes);
    row.skippedLines = lines.skipped;
    row.wrongPairs = int(lines.counted.size());
    for (const CountedMistake &m : lines.counted) {
        for (const int pair : m.pairs)
            tally.add(m.page * bank::kPairsPerPage + pair);
    }
    events = testEventsOf(lines);
}

void readPractice(const QString &path, LearnerRow &row, std::vector<play::nigate::Event> &events)
{
    const std::optional<QByteArray> bytes = textfiles::readBytes(path);
    if (!bytes) {
        row.nigateUnreadable = textfiles::isThere(path);
        return;
    }
    std::vector<play::nigate::Event> practice = practiceEventsOf(*bytes);
    events.insert(events.end(), practice.begin(), practice.end());
}

void readRecord(const QString &path, LearnerRow &row)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        row.state = RecordState::Missing;
        return;
    }
    const std::optional<QByteArray> bytes = textfiles::readBytes(path);
    if (!bytes) {
        row.state = RecordState::CannotOpen;
        return;
    }
    const record::Read record = record::parse(*bytes);
    // The test recovers what it can from such a record; the teacher is told it is not as written.
    if (!record.pagesPassed || !record.secondsPerPage || *record.pagesPassed < 0 || *record.pagesPassed >= kPages
        || *record.secondsPerPage <= 0) {
        row.state = RecordState::Damaged;
        return;
    }
    row.state = RecordState::Readable;
    row.pagesPassed = *record.pagesPassed;
    row.secondsPerPage = *record.secondsPerPage;
    row.saved = info.lastModified();
}

} // namespace

ClassRecord readFolder(const QString &folder)
{
    ClassRecord result;
    result.folder = folder;
    const QDir dir(folder);
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists()) {
        result.problem = QStringLiteral(u"フォルダ「%1」が　見つかりません。").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    if (!folderInfo.isDir()) {
        result.problem = QStringLiteral(u"「%1」は　ファイルで、フォルダでは　ありません。").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    const QString listPath = dir.filePath(learners::listFileName());
    if (!QFileInfo(listPath).exists()) {
        result.problem = folderInfo.isReadable()
                             ? QStringLiteral(u"フォルダ「%1」には　学習者の　リスト（%2）が　ありません。")
                                   .arg(QDir::toNativeSeparators(folder), learners::listFileName())
                             : QStringLiteral(u"フォルダ「%1」を　よめません。").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    const std::optional<QByteArray> listBytes = textfiles::readBytes(listPath);
    if (!listBytes) {
        result.problem = QStringLiteral(u"学習者の　リスト「%1」を　よめません。").arg(QDir::toNativeSeparators(listPath));
        return result;
    }

    // Each learner's files are read apart from the others', on every core: a school's folder holds
    // a thousand learners with a hundred thousand lines, often on a server that answers slowly.
    struct Read {
        LearnerRow row;
        Tally tally;
    };
    const QList<learners::ListEntry> entries = learners::entriesFromBytes(*listBytes);
    const auto readOne = [&dir](const learners::ListEntry &entry) {
        Read r;
        LearnerRow &row = r.row;
        // Bytes that are not CP932 come out of the decoder as U+001A, a control character that a
        // spreadsheet shows as nothing: shown as U+FFFD, the sign of a character that was lost.
        row.name = QString(entry.name).replace(QChar(0x1A), QChar::ReplacementCharacter);
        // The list can be edited by anyone: "../x" or "so7siyou" must not open a file.
        if (!learners::canBeFileName(entry.name)) {
            row.state = RecordState::UnusableName;
            return r;
        }
        readRecord(dir.filePath(record::fileName(entry.name)), row);
        if (const std::optional<QByteArray> extra = textfiles::readBytes(dir.filePath(extratime::fileName(entry.name))))
            row.timeFactor = extratime::parse(*extra);
        std::vector<play::nigate::Event> events;
        readMistakes(dir.filePath(mistakes::fileName(entry.name)), row, r.tally, events);
        readPractice(dir.filePath(nigatelog::fileName(entry.name)), row, events);
        if (row.mistakesUnreadable)
            row.nigateUnreadable = true;
        if (!row.nigateUnreadable) {
            const play::nigate::Boxes boxes = play::nigate::replay(std::move(events));
            row.nigateToLearn = boxes.toLearn();
            row.nigateLearnt = boxes.learnt();
        }
        row.topKanji = r.tally.top(kTopKanji);
        return r;
    };
#if QT_CONFIG(thread)
    const QList<Read> read = QtConcurrent::blockingMapped(&readingThreads(), entries, readOne);
#else
    QList<Read> read;
    read.reserve(entries.size());
    for (const learners::ListEntry &entry : entries)
        read.append(readOne(entry));
#endif

    Tally classTally;
    result.learners.reserve(read.size());
    for (const Read &r : read) {
        classTally.add(r.tally);
        if (r.row.mistakesUnreadable)
            ++result.unreadableLogs;
        result.learners.append(r.row);
    }
    result.classKanji = classTally.top(kClassKanji);
    return result;
}

#if QT_CONFIG(thread)
QThreadPool &readingThreads()
{
    static QThreadPool threads;
    return threads;
}
#endif

QString levelText(int secondsPerPage, int timeFactor)
{
    const QString extra = timeFactor == 2 ? QStringLiteral(u"（じかん２ばい）") : QString();
    const int level = play::levelIndex(play::levelOf(secondsPerPage));
    if (level >= 0)
        return QString::fromUtf16(play::kLevels[level].name) + extra;
    return QStringLiteral(u"%1秒").arg(secondsPerPage) + extra;
}

QString unreadableText()
{
    return QStringLiteral(u"きろくが　よめません");
}

QString unreadableLogText()
{
    return QStringLiteral(u"よめません");
}

QString classKanjiIncompleteText(int unreadableLogs)
{
    if (unreadableLogs <= 0)
        return QString();
    return QStringLiteral(u"%1人の　まちがいの　きろくが　よめないので、その人の　まちがいは　ふくまれていません。")
        .arg(unreadableLogs);
}

QString nigateText(int toLearn, int learnt)
{
    if (toLearn == 0 && learnt == 0)
        return QString();
    return QStringLiteral(u"のこり%1・済%2").arg(toLearn).arg(learnt);
}

QString kanjiText(const QList<KanjiCount> &kanji)
{
    QStringList parts;
    for (const KanjiCount &k : kanji)
        parts.append(QStringLiteral("%1(%2)").arg(k.kanji).arg(k.count));
    return parts.join(QLatin1Char(' '));
}

} // namespace records
