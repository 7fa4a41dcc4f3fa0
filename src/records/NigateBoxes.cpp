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

// The captions of every page, made once: a log may hold ten thousand lines.
struct PageCaptions {
    std::array<QString, bank::kPairsPerPage> kanji;
    std::array<QString, bank::kPairsPerPage> reading;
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
};

const std::array<PageCaptions, bank::kPageCount> &captions()
{
    static const std::array<PageCaptions, bank::kPageCount> all = [] {
        std::array<PageCaptions, bank::kPageCount> pages;
        for (int p = 0; p < bank::kPageCount; ++p) {
            for (int i = 0; i < bank::kPairsPerPage; ++i) {
                pages[p].kanji[i] = QString::fromUtf16(bank::kPages[p].pairs[i].kanji);
                pages[p].reading[i] = QString::fromUtf16(bank::kPages[p].pairs[i].reading);
            }
        }
        return pages;
    }();
    return all;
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

std::vector<Event> eventsOf(const QByteArray &mistakeLog, const QByteArray &nigateFile)
{
    std::vector<Event> events;
    for (const QString &line : mistakes::textLinesOf(mistakeLog)) {
        if (line.isEmpty())
            continue;
        const std::optional<mistakes::Mistake> m = mistakes::parseText(line);
        const std::optional<std::array<int, 2>> pairs = m ? pairsOfMistake(*m) : std::nullopt;
        if (!pairs)
            continue;
        const play::nigate::Day day = dayOf(m->date);
        for (const int pair : *pairs)
            events.push_back({day, {m->pagesPassed, pair}, Event::Kind::Miss, Event::Source::Test});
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
