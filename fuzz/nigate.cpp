// The にがて file's reader on any bytes: every line it takes is exactly the line the writer makes
// of what it read, every other line is counted as skipped, and an append keeps the old bytes in
// front of lines that read back whole.
#include "Check.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/NigateLog.h"
#include "learnerfiles/TextFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    int taken = 0, lines = 0;
    for (const QByteArray &line : textfiles::byteLines(bytes)) {
        if (line.isEmpty())
            continue;
        ++lines;
        const std::optional<nigatelog::Entry> e = nigatelog::parseLine(line);
        if (!e)
            continue;
        ++taken;
        FUZZ_CHECK(e->page >= 1 && e->page <= nigatelog::kPages && e->pair >= 1 && e->pair <= nigatelog::kPairs);
        FUZZ_CHECK(nigatelog::lineOf(*e) == line);
    }
    const nigatelog::Read read = nigatelog::parse(bytes);
    FUZZ_CHECK(read.entries.size() == taken && read.skippedLines == lines - taken);

    const nigatelog::Entry added{QDate(2026, 12, 13), 12, 3, true};
    const QByteArray after = mistakes::appended(bytes, nigatelog::lineOf(added).value());
    FUZZ_CHECK(after.startsWith(bytes));
    const nigatelog::Read again = nigatelog::parse(after);
    FUZZ_CHECK(!again.entries.isEmpty() && again.entries.last() == added);
    return 0;
}
