// The mistake log's reader on any bytes: every line it takes is written back as a line it takes
// the same way, and an append keeps the old bytes in front of a line that reads back whole.
#include "Check.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/TextFiles.h"

#include <cstddef>
#include <cstdint>

namespace {

void checkRoundTrip(const std::optional<mistakes::Mistake> &m)
{
    if (!m)
        return;
    const std::optional<QByteArray> line = mistakes::lineOf(*m);
    FUZZ_CHECK(line.has_value());
    FUZZ_CHECK(mistakes::parseLine(*line) == m);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QByteArray &line : textfiles::byteLines(bytes))
        checkRoundTrip(mistakes::parseLine(line));
    for (const QString &line : mistakes::textLinesOf(bytes))
        checkRoundTrip(mistakes::parseText(line));

    const mistakes::Mistake added{QDate(2026, 12, 13), 5, {QStringLiteral(u"天"), QStringLiteral(u"森")},
                                  {QStringLiteral(u"もり"), QStringLiteral(u"天")}};
    const QByteArray line = mistakes::lineOf(added).value();
    const QByteArray after = mistakes::appended(bytes, line);
    FUZZ_CHECK(after.startsWith(bytes));
    FUZZ_CHECK(textfiles::byteLines(after).last() == line);
    FUZZ_CHECK(mistakes::parseText(mistakes::textLinesOf(after).last()) == added);
    return 0;
}
