/*
 * Checks whether a new learner's name can become both a record file on Windows and a line of the
 * list file, and gives the child's words for each refusal. checkNewName tests its rules in a fixed
 * order and returns the first one broken, so a name that breaks several gets the refusal that
 * comes earliest. canBeFileName reuses the same check with an empty list, which leaves out only
 * the duplicate test. isDeviceName keeps the Windows device-name rules on their own.
 */
#include "learnerfiles/LearnerName.h"

#include "learnerfiles/LearnerList.h"
#include "learnerfiles/TextFiles.h"

#include <algorithm>

namespace learners {

namespace {

bool isBlank(QChar c)
{
    // Any Unicode space counts, the ideographic space U+3000 as well as the ASCII blank.
    return c.isSpace();
}

// Windows opens these devices whatever extension follows and ignores blanks before the dot.
bool isDeviceName(const QString &name)
{
    // Only the part before the first dot is judged, so "con.txt" and "con.a.b" both give "con".
    QString base = name.section(QLatin1Char('.'), 0, 0);
    // Only ASCII blanks are chopped here: "CON .txt" becomes "CON".
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    base = base.toUpper();
    static const QStringList fixed = {
        QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL"),
        QStringLiteral("CONIN$"), QStringLiteral("CONOUT$"),
    };
    if (fixed.contains(base))
        return true;
    // "LPT1.txt" gives base "LPT1", whose fourth character '1' makes it a device; "COM10" has five
    // characters and passes.
    if (base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))) {
        const QChar n = base.at(3);
        // Windows reserves port 0 as well, and counts the superscript digits ¹ ² ³ as port numbers.
        return (n >= QLatin1Char('0') && n <= QLatin1Char('9')) || n == QChar(0x00B9) || n == QChar(0x00B2)
               || n == QChar(0x00B3);
    }
    return false;
}

} // namespace

NameProblem checkNewName(const QString &name, const QStringList &listed)
{
    // An empty name passes all_of as well, so it is refused as Blank.
    if (std::all_of(name.begin(), name.end(), isBlank))
        return NameProblem::Blank;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return NameProblem::ControlCharacter;
    }
    // Past the Blank check the name has at least one character, so front() and back() below always
    // have one to give.
    if (!textfiles::canEncode(name))
        return NameProblem::NotCp932;
    if (isBlank(name.front()) || isBlank(name.back()))
        return NameProblem::EdgeBlank;
    // One pass finds both kinds of character, so a name holding both a comma and a '/' reports
    // whichever comes first in it.
    for (const QChar c : name) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"'))
            return NameProblem::ListSeparator;
        if (QStringLiteral("/\\:*?<>|").contains(c))
            return NameProblem::PathCharacter;
    }
    if (name.endsWith(QLatin1Char('.')))
        return NameProblem::EndsWithDot;
    if (isDeviceName(name))
        return NameProblem::DeviceName;
    // Every character that passed the code page check is a single UTF-16 unit.
    if (name.size() > kMaxNameLength)
        return NameProblem::TooLong;
    // Compared without case, as Windows would open "SO7SIYOU.dat" as the list file.
    if (name.compare(listFileBaseName(), Qt::CaseInsensitive) == 0)
        return NameProblem::ListFileName;
    // Windows finds たろう.dat under TAROU.dat as well as under tarou.dat.
    for (const QString &other : listed) {
        if (name.compare(other, Qt::CaseInsensitive) == 0)
            return NameProblem::AlreadyListed;
    }
    return NameProblem::None;
}

bool canBeFileName(const QString &name)
{
    // With no names listed, AlreadyListed can never come back.
    return checkNewName(name, {}) == NameProblem::None;
}

QString refusalText(NameProblem problem)
{
    switch (problem) {
    case NameProblem::None:
        return QString();
    case NameProblem::Blank:
        return QStringLiteral(u"くうはくだけでは　名前に　ならないよ。\r名前を書いてね。");
    case NameProblem::EdgeBlank:
        return QStringLiteral(u"名前の　はじめと　おわりに\rくうはくを　入れないでね。");
    case NameProblem::ListSeparator:
        return QStringLiteral(u"名前に　「,」や「\"」は　つかえないよ。\rけしてから　もういちど　書いてね。");
    case NameProblem::PathCharacter:
        return QStringLiteral(u"名前に　/ \\ : * ? < > |　の　きごうは\rつかえないよ。けしてから　もういちど　書いてね。");
    case NameProblem::ControlCharacter:
        return QStringLiteral(u"名前に　見えない　もじが　入っているよ。\rけしてから　もういちど　書いてね。");
    case NameProblem::EndsWithDot:
        return QStringLiteral(u"名前の　おわりに　「.」は　つけられないよ。\rべつの　名前に　してね。");
    case NameProblem::DeviceName:
        return QStringLiteral(u"その名前は　コンピューターが　つかう　ことばなので\rつかえないよ。べつの　名前に　してね。");
    case NameProblem::NotCp932:
        return QStringLiteral(u"名前に　つかえない　もじ（えもじ　など）が\r入っているよ。べつの　もじで　書いてね。");
    case NameProblem::TooLong:
        return QStringLiteral(u"名前が　ながすぎるよ。\r３２もじまでに　してね。");
    case NameProblem::ListFileName:
        return QStringLiteral(u"その名前は　このプログラムが　つかっているので\rつかえないよ。べつの　名前に　してね。");
    case NameProblem::AlreadyListed:
        return QStringLiteral(u"その名前は　もう　あるよ。\r自分の名前なら　「えらぶ」で　えらんでね。\rちがう人なら　べつの　名前に　してね。");
    }
    // Reached only for a value outside the enum's cases.
    return QString();
}

} // namespace learners
