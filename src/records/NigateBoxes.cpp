#include "records/NigateBoxes.h"

#include "bank/QuestionBank.h"
#include "learnerfiles/Fields.h"
#include "learnerfiles/LearnerName.h"
#include "learnerfiles/LearnerRecord.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/NigateLog.h"
#include "learnerfiles/TextFiles.h"

#include <QDir>
#include <array>

namespace records {

namespace {

using play::nigate::Event;
using play::nigate::PairId;

// The place of `text` among a page's captions, or -1. A caption that CP932 cannot hold has no
// bytes, and is matched only as text.
template<typename Captions, typename Text>
int placeAmong(const Captions &captions, const Text &text)
{
    for (int i = 0; i < bank::kPairsPerPage; ++i) {
        if (!captions[i].isEmpty() && text == captions[i])
            return i;
    }
    return -1;
}

// The captions of every page, made once: a log may hold ten thousand lines. The bytes are
// those the log is written in, so that a line of the program's own is matched without decoding.
struct PageCaptions {
    std::array<QString, bank::kPairsPerPage> kanji;
    std::array<QString, bank::kPairsPerPage> reading;
    std::array<QByteArray, bank::kPairsPerPage> kanjiBytes;
    std::array<QByteArray, bank::kPairsPerPage> readingBytes;
    int kanjiIndex(const QString &text) const { return placeAmong(kanji, text); }
    bool isCaption(const QString &text) const { return placeAmong(kanji, text) >= 0 || placeAmong(reading, text) >= 0; }
    int kanjiIndex(QByteArrayView bytes) const { return placeAmong(kanjiBytes, bytes); }
    bool isCaption(QByteArrayView bytes) const
    {
        return placeAmong(kanjiBytes, bytes) >= 0 || placeAmong(readingBytes, bytes) >= 0;
    }
};

const std::array<PageCaptions, bank::kPageCount> &captions()
{
    static const std::array<PageCaptions, bank::kPageCount> all = [] {
        std::array<PageCaptions, bank::kPageCount> pages;
        for (int p = 0; p < bank::kPageCount; ++p) {
            for (int i = 0; i < bank::kPairsPerPage; ++i) {
                PageCaptions &page = pages[p];
                page.kanji[i] = QString::fromUtf16(bank::kPages[p].pairs[i].kanji);
                page.reading[i] = QString::fromUtf16(bank::kPages[p].pairs[i].reading);
                page.kanjiBytes[i] = textfiles::toCp932(page.kanji[i]).value_or(QByteArray());
                page.readingBytes[i] = textfiles::toCp932(page.reading[i]).value_or(QByteArray());
            }
        }
        return pages;
    }();
    return all;
}

// The common case, a line as the program writes it, straight from its bytes: a caption's bytes
// are the same wherever the line stands in the file, for CP932 never hides a comma, a digit or
// a line end inside a character. Nothing for any other line, which is then read as text.
std::optional<CountedMistake> countedFromBytes(QByteArrayView line)
{
    const std::optional<std::array<QByteArrayView, 6>> split = fields::commaFields<6>(line);
    if (!split)
        return std::nullopt;
    const std::array<QByteArrayView, 6> &parts = *split;
    const std::optional<QDate> day = fields::dateOf(parts[0]);
    const std::optional<int> pageIndex = fields::digitsOf(parts[1], 2);
    if (!day || !pageIndex || *pageIndex >= bank::kPageCount)
        return std::nullopt;
    const PageCaptions &captionsOfPage = captions()[*pageIndex];
    const int a = captionsOfPage.kanjiIndex(parts[2]), b = captionsOfPage.kanjiIndex(parts[4]);
    if (a < 0 || b < 0 || a == b || !captionsOfPage.isCaption(parts[3]) || !captionsOfPage.isCaption(parts[5]))
        return std::nullopt;
    return CountedMistake{dayOf(*day), *pageIndex, {a, b}};
}

// Any other line by the whole rule, decoded as the whole log would be: with a line end after
// it, so that a character cut at the very end shows as lost instead of vanishing.
std::optional<CountedMistake> countedFromText(QByteArrayView line)
{
    QString text = textfiles::fromCp932(line.toByteArray() + '\n');
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const std::optional<mistakes::Mistake> m = mistakes::parseText(text);
    const std::optional<std::array<int, 2>> pairs = m ? pairsOfMistake(*m) : std::nullopt;
    if (!pairs)
        return std::nullopt;
    return CountedMistake{dayOf(m->date), m->pagesPassed, *pairs};
}

std::optional<QByteArray> bytesIfThere(const QString &path)
{
    return textfiles::readBytes(path);
}

} // namespace

play::nigate::Day dayOf(const QDate &date)
{
    return date.toJulianDay();
}

play::nigate::Face faceOf(PairId pair)
{
    const bank::PageData *page = bank::findPage(pair.page);
    if (!page || pair.pair < 0 || pair.pair >= bank::kPairsPerPage)
        return {};
    const bank::PairData &p = page->pairs[pair.pair];
    return {std::u16string(p.kanji), std::u16string(p.reading)};
}

MistakeLines countedMistakesOf(const QByteArray &mistakeLog)
{
    MistakeLines lines;
    textfiles::forEachLine(mistakeLog, [&lines](QByteArrayView line) {
        if (line.isEmpty())
            return;
        std::optional<CountedMistake> counted = countedFromBytes(line);
        if (!counted)
            counted = countedFromText(line);
        if (counted)
            lines.counted.push_back(*counted);
        else
            ++lines.skipped;
    });
    return lines;
}

std::vector<Event> testEventsOf(const MistakeLines &lines)
{
    std::vector<Event> events;
    events.reserve(2 * lines.counted.size());
    for (const CountedMistake &m : lines.counted) {
        for (const int pair : m.pairs)
            events.push_back({m.day, {m.page, pair}, Event::Kind::Miss, Event::Source::Test});
    }
    return events;
}

std::vector<Event> eventsOf(const QByteArray &mistakeLog, const QByteArray &nigateFile)
{
    std::vector<Event> events = testEventsOf(countedMistakesOf(mistakeLog));
    std::vector<Event> practice = practiceEventsOf(nigateFile);
    events.insert(events.end(), practice.begin(), practice.end());
    return events;
}

std::optional<std::array<int, 2>> pairsOfMistake(const mistakes::Mistake &m)
{
    if (m.pagesPassed < 0 || m.pagesPassed >= bank::kPageCount)
        return std::nullopt;
    const PageCaptions &page = captions()[m.pagesPassed];
    const int a = page.kanjiIndex(m.kanji[0]), b = page.kanjiIndex(m.kanji[1]);
    if (a < 0 || b < 0 || a == b || !page.isCaption(m.pairedWith[0]) || !page.isCaption(m.pairedWith[1]))
        return std::nullopt;
    return std::array<int, 2>{a, b};
}

std::vector<Event> practiceEventsOf(const QByteArray &nigateFile)
{
    std::vector<Event> events;
    for (const nigatelog::Entry &e : nigatelog::parse(nigateFile).entries) {
        events.push_back({dayOf(e.date), {e.page - 1, e.pair - 1},
                          e.clean ? Event::Kind::CleanFind : Event::Kind::Miss, Event::Source::Practice});
    }
    return events;
}

std::optional<LearnerNigate> readNigate(const QString &folder, const QString &learnerName, QString *unreadable)
{
    if (!learners::canBeFileName(learnerName))
        return std::nullopt;
    const QDir dir(folder);
    QByteArray logs[2];
    const QString names[2] = {mistakes::fileName(learnerName), nigatelog::fileName(learnerName)};
    for (int i = 0; i < 2; ++i) {
        const QString path = dir.filePath(names[i]);
        if (!textfiles::isThere(path))
            continue;
        const std::optional<QByteArray> bytes = bytesIfThere(path);
        if (!bytes) {
            if (unreadable)
                *unreadable = names[i];
            return std::nullopt;
        }
        logs[i] = *bytes;
    }
    const std::vector<Event> events = eventsOf(logs[0], logs[1]);

    LearnerNigate result;
    result.boxes = play::nigate::replay(events);
    if (const std::optional<QByteArray> record = bytesIfThere(dir.filePath(record::fileName(learnerName)))) {
        const std::optional<qint16> page = record::parse(*record).pagesPassed;
        if (page && *page > 0)
            result.pagesReached = qMin<int>(*page, bank::kPageCount - 1);
    }
    for (const Event &e : events) {
        if (e.source == Event::Source::Test)
            result.pagesReached = qMax(result.pagesReached, e.pair.page);
    }
    return result;
}

} // namespace records
