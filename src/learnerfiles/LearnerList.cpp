#include "learnerfiles/LearnerList.h"

#include "learnerfiles/Fields.h"
#include "learnerfiles/TextFiles.h"

namespace learners {

namespace {

// A name that an older copy of the program let in (a leading blank, a comma) would not read back
// as the same name from a bare line; in quotes it does, for that program too.
QString listLine(const QString &name)
{
    if (fields::firstField(name) == name || name.contains(QLatin1Char('"')))
        return name;
    return QLatin1Char('"') + name + QLatin1Char('"');
}

} // namespace

QString listFileName()
{
    return QStringLiteral("so7siyou.dat");
}

QString listFileBaseName()
{
    return QStringLiteral("so7siyou");
}

QStringList listFileLines(const QStringList &names)
{
    QStringList lines{fields::printForm(int(names.size()))};
    for (const QString &name : names)
        lines.append(listLine(name));
    return lines;
}

QStringList namesFromListLines(const QStringList &lines)
{
    if (lines.isEmpty())
        return {};
    const std::optional<qint16> count = fields::NumberReader(lines.first()).next();
    const qsizetype wanted = (count && *count >= 0) ? qsizetype(*count) : lines.size() - 1;
    QStringList names;
    for (qsizetype i = 1; i <= wanted && i < lines.size(); ++i) {
        const QString name = fields::firstField(lines.at(i));
        // An empty line names nobody; choosing it would only lead to "名前を書いてね。".
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

std::optional<QStringList> readList()
{
    const std::optional<QStringList> lines = textfiles::readLines(listFileName());
    if (!lines)
        return std::nullopt;
    return namesFromListLines(*lines);
}

bool writeList(const QStringList &names)
{
    return textfiles::writeLines(listFileName(), listFileLines(names));
}

} // namespace learners
