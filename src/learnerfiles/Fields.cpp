/*
 * Parses and formats the fields of the program's comma-separated text files. printForm writes
 * numbers, and firstField and NumberReader read a line's text field and its numbers. digitsOf and
 * dateOf check byte fields strictly. NumberReader keeps a position in its text, so each call to
 * next continues after the previous number and its comma.
 */
#include "learnerfiles/Fields.h"

#include <algorithm>
#include <limits>

namespace fields {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

QString printForm(int number)
{
    // 5 gives " 5 " and -5 gives "-5 ".
    return (number < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(qAbs(number))
           + QLatin1Char(' ');
}

QString firstField(const QString &line)
{
    qsizetype start = 0;
    // Only spaces are skipped here, not tabs.
    while (start < line.size() && line.at(start) == QLatin1Char(' '))
        ++start;
    const QStringView rest = QStringView(line).mid(start);
    if (rest.startsWith(QLatin1Char('"'))) {
        const qsizetype close = rest.indexOf(QLatin1Char('"'), 1);
        // A quote with no closing one runs to the end: "a,b with no closing quote gives a,b.
        return (close < 0 ? rest.mid(1) : rest.mid(1, close - 1)).toString();
    }
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    // An unquoted field keeps any blanks before its comma.
    return (comma < 0 ? rest : rest.left(comma)).toString();
}

std::optional<qint16> NumberReader::next()
{
    const qsizetype size = m_text.size();
    while (m_pos < size && (isBlank(m_text.at(m_pos)) || isLineEnd(m_text.at(m_pos))))
        ++m_pos;
    const qsizetype start = m_pos;
    while (m_pos < size && m_text.at(m_pos) != QLatin1Char(',') && !isBlank(m_text.at(m_pos))
           && !isLineEnd(m_text.at(m_pos)))
        ++m_pos;
    const QString token = m_text.mid(start, m_pos - start);

    qsizetype after = m_pos;
    while (after < size && isBlank(m_text.at(after)))
        ++after;
    // At most one comma is used up per call, so "1,,2" reads 1, then nothing, then 2.
    if (after < size && m_text.at(after) == QLatin1Char(','))
        m_pos = after + 1;

    // Only ASCII digits after an optional sign: toInt alone would also take blanks and other digits.
    QStringView digits(token);
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+')))
        digits = digits.mid(1);
    if (digits.isEmpty()
        || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int value = token.toInt(&ok, 10);
    // toInt fails beyond int's range, and this check then keeps -32768 to 32767: "40000" gives
    // nothing.
    if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(value);
}

std::optional<int> digitsOf(QByteArrayView field, int most)
{
    if (field.isEmpty() || field.size() > most)
        return std::nullopt;
    int n = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<QDate> dateOf(QByteArrayView field)
{
    if (field.size() != 10 || field[4] != '-' || field[7] != '-')
        return std::nullopt;
    const std::optional<int> year = digitsOf(field.sliced(0, 4), 4), month = digitsOf(field.sliced(5, 2), 2),
                             day = digitsOf(field.sliced(8, 2), 2);
    if (!year || !month || !day)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    // QDate rejects days that do not exist: "2025-02-30" gives nothing.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace fields
