#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <optional>

// The field rules of the program's text files, shared by the learner list and the learner record,
// so that files written by older copies of the program read as they did there.
namespace fields {

// A number as the print statement writes it: the sign's place (a blank when positive), the digits,
// one blank after them.
QString printForm(int number);

// One text field at the start of a line: leading blanks are dropped; a field that starts with a
// double quote runs to the next one, anything else ends at a comma.
QString firstField(const QString &line);

// Reads whole numbers one after another: blanks and line ends before a number are skipped, a
// number ends at a comma, a blank or a line end, and a comma after it (blanks allowed between)
// is the separator. Anything that is not a signed 16-bit number gives nothing.
class NumberReader
{
public:
    explicit NumberReader(const QString &text) : m_text(text) {}
    std::optional<qint16> next();

private:
    QString m_text;
    qsizetype m_pos = 0;
};

// A line's fields between its commas, when it has exactly `N` of them; nothing otherwise. The
// fields are views into the line.
template<std::size_t N>
std::optional<std::array<QByteArrayView, N>> commaFields(QByteArrayView line)
{
    std::array<QByteArrayView, N> parts;
    qsizetype start = 0;
    for (std::size_t f = 0; f + 1 < N; ++f) {
        const qsizetype comma = line.indexOf(',', start);
        if (comma < 0)
            return std::nullopt;
        parts[f] = line.sliced(start, comma - start);
        start = comma + 1;
    }
    parts[N - 1] = line.sliced(start);
    if (parts[N - 1].contains(','))
        return std::nullopt;
    return parts;
}

// A field of ASCII digits alone, at most `most` of them, as a number; nothing for an empty
// field or anything else in it.
std::optional<int> digitsOf(QByteArrayView field, int most);

// A date as the program writes it in its logs, "2026-12-13": ASCII digits in that form, a day that
// exists; nothing for any other form.
std::optional<QDate> dateOf(QByteArrayView field);

} // namespace fields
