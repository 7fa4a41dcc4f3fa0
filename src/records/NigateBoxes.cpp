#include "records/NigateBoxes.h"

#include "bank/QuestionBank.h"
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

// The captions of every page, made once: a log may hold ten thousand lines. The bytes are
// those the log is written in, so that a line of the program's own is matched without decoding.
struct PageCaptions {
    std::array<QString, bank::kPairsPerPage> kanji;
    std::array<QString, bank::kPairsPerPage> reading;
    std::array<QByteArray, bank::kPairsPerPage> kanjiBytes;
    std::array<QByteArray, bank::kPairsPerPage> readingBytes;
    int kanjiIndex(const QString &text) const
    {
        for (int i = 0; i < bank::kPairsPerPage; ++i) {
            if (text == kanji[i])
                return i;
        }
        return -1;
    }
    bool isCaption(const QString &text) const
    {
        for (int i = 0; i < bank::kPairsPerPage; ++i) {
            if (text == kanji[i] || text == reading[i])
                return true;
        }
        return false;
    }
    // A caption that CP932 cannot hold has no bytes, and is matched only as text.
    int kanjiIndex(QByteArrayView bytes) const
    {
        for (int i = 0; i < bank::kPairsPerPage; ++i) {
            if (!kanjiBytes[i].isEmpty() && bytes == kanjiBytes[i])
                return i;
        }
        return -1;
    }
    bool isCaption(QByteArrayView bytes) const
    {
        for (int i = 0; i < bank::kPairsPerPage; ++i) {
            if ((!kanjiBytes[i].isEmpty() && bytes == kanjiBytes[i])
                || (!readingBytes[i].isEmpty() && bytes == readingBytes[i]))
                return true;
        }
        return false;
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

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int digits(QByteArrayView field, qsizetype from, qsizetype count)
{
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i)
        n = n * 10 + (field[i] - '0');
    return n;
}

// The common case, a line as the program writes it, straight from its bytes: a caption's bytes
// are the same wherever the line stands in the file, for CP932 never hides a comma, a digit or
// a line end inside a character. Nothing for any other line, which is then read as text.
std::optional<CountedMistake> countedFromBytes(QByteArrayView line)
{
    std::array<QByteArrayView, 6> fields;
    qsizetype start = 0;
    for (qsizetype f = 0; f < qsizetype(fields.size()); ++f) {
        const bool last = f + 1 == qsizetype(fields.size());
        const qsizetype comma = last ? line.size() : line.indexOf(',', start);
        if (comma < 0)
            return std::nullopt;
        fields[f] = line.sliced(start, comma - start);
        start = comma + 1;
    }
    const QByteArrayView date = fields[0], page = fields[1];
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || page.isEmpty() || page.size() > 2)
        return std::nullopt;
    for (const int at : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(date[at]))
            return std::nullopt;
    }
    for (const char c : page) {
        if (!isDigit(c))
            return std::nullopt;
    }
    const QDate day(digits(date, 0, 4), digits(date, 5, 2), digits(date, 8, 2));
    const int pageIndex = digits(page, 0, page.size());
    if (!day.isValid() || pageIndex >= bank::kPageCount)
        return std::nullopt;
    const PageCaptions &captionsOfPage = captions()[pageIndex];
    const int a = captionsOfPage.kanjiIndex(fields[2]), b = captionsOfPage.kanjiIndex(fields[4]);
    if (a < 0 || b < 0 || a == b || !captionsOfPage.isCaption(fields[3]) || !captionsOfPage.isCaption(fields[5]))
        return std::nullopt;
    return CountedMistake{dayOf(day), pageIndex, {a, b}};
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
    const QByteArrayView all(mistakeLog);
    qsizetype start = 0;
    const auto take = [&](qsizetype end) {
        if (end <= start)
            return;
        const QByteArrayView line = all.sliced(start, end - start);
        std::optional<CountedMistake> counted = countedFromBytes(line);
        if (!counted)
            counted = countedFromText(line);
        if (counted)
            lines.counted.push_back(*counted);
        else
            ++lines.skipped;
    };
    // Lines end in CR LF, CR or LF, as textfiles::byteLines reads them.
    for (qsizetype i = 0; i < all.size(); ++i) {
        const char c = all[i];
        if (c != '\r' && c != '\n')
            continue;
        take(i);
        if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    take(all.size());
    return lines;
}

std::vector<Event> eventsOf(const QByteArray &mistakeLog, const QByteArray &nigateFile)
{
    std::vector<Event> events;
    for (const CountedMistake &m : countedMistakesOf(mistakeLog).counted) {
        for (const int pair : m.pairs)
            events.push_back({m.day, {m.page, pair}, Event::Kind::Miss, Event::Source::Test});
    }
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

std::optional<LearnerNigate> readNigate(const QString &folder, const QString &learnerName)
{
    if (!learners::canBeFileName(learnerName))
        return std::nullopt;
    const QDir dir(folder);
    const QByteArray mistakeLog = bytesIfThere(dir.filePath(mistakes::fileName(learnerName))).value_or(QByteArray());
    const QByteArray nigateFile = bytesIfThere(dir.filePath(nigatelog::fileName(learnerName))).value_or(QByteArray());
    const std::vector<Event> events = eventsOf(mistakeLog, nigateFile);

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
