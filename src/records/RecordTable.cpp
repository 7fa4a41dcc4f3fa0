#include "records/RecordTable.h"

#include "play/Levels.h"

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
    case Kanji: return QStringLiteral(u"よくまちがえる漢字");
    }
    return QString();
}

QString cellText(const LearnerRow &row, int column)
{
    switch (column) {
    case Name:
        return row.name;
    case Level:
        return isReadable(row) ? levelText(row.secondsPerPage) : unreadableText();
    case Page:
        return isReadable(row) ? QString::number(row.pagesPassed + 1) : QString();
    case Saved:
        return isReadable(row) ? row.saved.toString(QStringLiteral("yyyy/MM/dd HH:mm")) : QString();
    case WrongPairs:
        return row.state == RecordState::UnusableName ? QString() : QString::number(row.wrongPairs);
    case Kanji:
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
        return 100 - qMin(row.secondsPerPage, 99);
    case Page:
        return readable ? row.pagesPassed : -1;
    case Saved:
        return readable ? row.saved.toMSecsSinceEpoch() : qint64(-1);
    case WrongPairs:
        return row.wrongPairs;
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
    case RecordState::UnusableName:
        return QStringLiteral(u"この名前は　ファイルの名前に　できないので、ファイルを　ひらいていません。");
    }
    return QString();
}

} // namespace records
