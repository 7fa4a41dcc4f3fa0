/*
 * Decides, for each learner row and column, the words shown, the value sorted by and the tooltip
 * notes. Most columns depend on whether the record could be read. Rows whose name cannot be a file
 * name leave the mistake columns blank. Names sort by the ranks from nameRanks, which uses
 * Japanese collation, rather than by the raw text.
 */
#include "records/RecordTable.h"

#include "play/Levels.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>

namespace records {

bool isReadable(const LearnerRow &row)
{
    return row.state == RecordState::Readable;
}

QString columnTitle(int column)
{
    switch (column) {
    case Name: return QStringLiteral(u"名前");
    case Level: return QStringLiteral(u"レベル");
    case Page: return QStringLiteral(u"すすんだページ（88まで）");
    case Saved: return QStringLiteral(u"さいごの保存");
    case WrongPairs: return QStringLiteral(u"まちがい");
    case Nigate: return QStringLiteral(u"にがて");
    case Kanji: return QStringLiteral(u"よくまちがえる漢字");
    }
    return QString();
}

QString columnHeading(int column)
{
    // The Page heading breaks into two lines so its column can stay narrow.
    if (column == Page)
        return QStringLiteral(u"すすんだページ\n（88まで）");
    return columnTitle(column);
}

QString cellText(const LearnerRow &row, int column)
{
    switch (column) {
    case Name:
        return row.name;
    case Level:
        return isReadable(row) ? levelText(row.secondsPerPage, row.timeFactor) : unreadableText();
    case Page:
        // pagesPassed counts whole pages, so 0 passed shows as page 1.
        return isReadable(row) ? QString::number(row.pagesPassed + 1) : QString();
    case Saved:
        return isReadable(row) ? row.saved.toString(QStringLiteral("yyyy/MM/dd HH:mm")) : QString();
    case WrongPairs:
        // No file was opened for such a name, so there is no count to show.
        if (row.state == RecordState::UnusableName)
            return QString();
        return row.mistakesUnreadable ? unreadableLogText() : QString::number(row.wrongPairs);
    case Nigate:
        if (row.state == RecordState::UnusableName)
            return QString();
        return row.nigateUnreadable ? unreadableLogText() : nigateText(row.nigateToLearn, row.nigateLearnt);
    case Kanji:
        // The Kanji column does not depend on whether the record could be read.
        return kanjiText(row.topKanji);
    }
    return QString();
}

QVariant sortKey(const LearnerRow &row, int column)
{
    const bool readable = isReadable(row);
    switch (column) {
    case Name:
        return row.name;
    case Level:
        // 初級, 中級, 上級 in that order, then other levels by their seconds, then the unreadable.
        if (!readable)
            return 1000;
        if (const int level = play::levelIndex(play::levelOf(row.secondsPerPage)); level >= 0)
            return level;
        // The key falls as the seconds rise: 20 s gives 80 and 5 s gives 95. Any value from 99 s
        // up gives 1, which keeps these rows below the unreadable 1000.
        return 100 - qMin(row.secondsPerPage, 99);
    case Page:
        return readable ? row.pagesPassed : -1;
    case Saved:
        // Unreadable records get -1, below every save time after the epoch.
        return readable ? row.saved.toMSecsSinceEpoch() : qint64(-1);
    case WrongPairs:
        // Not known is below none.
        return row.mistakesUnreadable ? -1 : row.wrongPairs;
    case Nigate:
        // Most still to learn first when sorted down; not known below none.
        return row.nigateUnreadable ? qint64(-1) : qint64(row.nigateToLearn) * 100000 + row.nigateLearnt;
    case Kanji:
        return kanjiText(row.topKanji);
    }
    return {};
}

QString unreadableReason(const LearnerRow &row)
{
    switch (row.state) {
    case RecordState::Readable: return QString();
    case RecordState::Missing: return QStringLiteral(u"きろくの　ファイル（名前.dat）が　ありません。");
    case RecordState::Damaged: return QStringLiteral(u"きろくの　ファイルが　こわれています。");
    case RecordState::CannotOpen:
        return QStringLiteral(u"きろくの　ファイル（名前.dat）を　ひらけません。よむ　けんげんが　あるか、たしかめてください。");
    case RecordState::UnusableName:
        return QStringLiteral(u"この名前は　ファイルの名前に　できないので、ファイルを　ひらいていません。");
    }
    return QString();
}

QString mistakesNote(const LearnerRow &row)
{
    if (row.mistakesUnreadable)
        return QStringLiteral(u"まちがいの　きろく（名前.mis）を　ひらけません。よむ　けんげんが　あるか、たしかめてください。"
                              u"この人の　まちがいは　かぞえていません。");
    // Skipped lines are mentioned only when the log itself could be opened.
    if (row.skippedLines > 0)
        return QStringLiteral(u"よめない行が　%1行　ありました（かぞえていません）。").arg(row.skippedLines);
    return QString();
}

QString nigateNote(const LearnerRow &row)
{
    if (row.state == RecordState::UnusableName)
        return QString();
    if (row.nigateUnreadable)
        return QStringLiteral(u"まちがいの　きろく（名前.mis）か　にがての　きろく（名前.nig）を　ひらけません。"
                              u"よむ　けんげんが　あるか、たしかめてください。");
    // A row with nothing to learn and nothing learnt gets no tooltip.
    if (row.nigateToLearn == 0 && row.nigateLearnt == 0)
        return QString();
    return QStringLiteral(u"にがての　ペアのうち、まだ　おぼえていないのが　%1こ、"
                          u"ちがう日に　３回　正しく　見つけて　おぼえたのが　%2こ。")
        .arg(row.nigateToLearn)
        .arg(row.nigateLearnt);
}

QList<int> nameRanks(const QList<LearnerRow> &rows)
{
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    // Numeric mode compares digit runs by value, so 2 comes before 10.
    collator.setNumericMode(true);
    QList<QCollatorSortKey> keys;
    keys.reserve(rows.size());
    for (const LearnerRow &row : rows)
        keys.append(collator.sortKey(row.name));
    QList<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Row indices are sorted by collation key, and stable_sort keeps equal names in their given
    // order.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys.at(a).compare(keys.at(b)) < 0; });
    QList<int> ranks(rows.size());
    // This turns the sorted order into each row's place: an order of [2, 0, 1] gives ranks [1, 2,
    // 0].
    for (int place = 0; place < int(order.size()); ++place)
        ranks[order.at(place)] = place;
    return ranks;
}

} // namespace records
