/*
 * Converts between text and the code page's bytes by looking them up in tables. encode looks each
 * character up in a table sorted by character. decode sorts each byte into single or lead and
 * looks a pair up by row and column. Some bytes below 0x80 are swapped with characters through one
 * shared table, alike in both directions.
 */
#include "learnerfiles/Cp932Table.h"

#include "cp932table.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace cp932 {

namespace {

constexpr char16_t kUnmappedPair = 0xFFFD;
constexpr char16_t kStrayByte = 0x1A;

bool isSingle(unsigned char b)
{
    // Bytes below 0x80 and from 0xA1 to 0xDF stand alone; any other byte is looked up as a
    // possible lead.
    return b < 0x80 || (b >= 0xA1 && b <= 0xDF);
}

char16_t controlOf(unsigned char b)
{
    for (const auto &[byte, character] : cp932table::kSwapped) {
        if (b == byte)
            return character;
    }
    return b;
}

unsigned char byteOfControl(char16_t u)
{
    for (const auto &[byte, character] : cp932table::kSwapped) {
        if (u == character)
            return byte;
    }
    return static_cast<unsigned char>(u);
}

} // namespace

std::optional<QByteArray> encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            bytes.append(char(byteOfControl(u)));
            continue;
        }
        if (u >= 0xFF61 && u <= 0xFF9F) {
            // A straight shift onto the single bytes: 0xFF61 gives 0xA1, 0xFF9F gives 0xDF.
            bytes.append(char(0xA1 + (u - 0xFF61)));
            continue;
        }
        const auto *end = std::end(cp932table::kEncode);
        // The table must stay sorted by character for lower_bound to find an entry.
        const auto *found = std::lower_bound(std::begin(cp932table::kEncode), end, u,
                                             [](const cp932table::Pair &p, char16_t v) { return p.character < v; });
        // A character outside the code page (a surrogate half included) has no bytes of its own.
        if (found == end || found->character != u)
            return std::nullopt;
        bytes.append(char(found->lead));
        bytes.append(char(found->trail));
    }
    return bytes;
}

// Character by character, broken where the file is damaged as the other systems break it.
QString decode(const QByteArray &bytes)
{
    std::u16string out;
    out.reserve(bytes.size());
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        if (isSingle(b[i])) {
            out.push_back(b[i] < 0x80 ? controlOf(b[i]) : char16_t(0xFF61 + (b[i] - 0xA1)));
            ++i;
            continue;
        }
        // Indexed from 0x80, which every byte reaching here is at least; a negative row means the
        // byte cannot start a pair.
        const int row = cp932table::kLeadRow[b[i] - 0x80];
        if (row < 0) {
            out.push_back(kStrayByte);
            ++i;
        } else if (i + 1 == size) {
            ++i; // a character cut off at the end of the file
        } else if (const int column = cp932table::kTrailColumn[b[i + 1]]; column >= 0) {
            const char16_t u = cp932table::kDecode[row][column];
            out.push_back(u ? u : kUnmappedPair);
            i += 2;
        } else {
            out.push_back(kStrayByte);
            ++i;
        }
    }
    return QString::fromStdU16String(out);
}

} // namespace cp932
