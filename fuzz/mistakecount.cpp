// The record's reading of a mistake log from its bytes against the rule it stands for, the log
// decoded whole and each line read as text: the same lines counted, as the same pairs, in the
// same order, and the same lines skipped.
#include "Check.h"
#include "learnerfiles/MistakeLog.h"
#include "records/NigateBoxes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const records::MistakeLines read = records::countedMistakesOf(bytes);

    std::vector<records::CountedMistake> counted;
    int skipped = 0;
    for (const QString &line : mistakes::textLinesOf(bytes)) {
        if (line.isEmpty())
            continue;
        const std::optional<mistakes::Mistake> m = mistakes::parseText(line);
        const std::optional<std::array<int, 2>> pairs = m ? records::pairsOfMistake(*m) : std::nullopt;
        if (pairs)
            counted.push_back({records::dayOf(m->date), m->pagesPassed, *pairs});
        else
            ++skipped;
    }
    FUZZ_CHECK(read.counted == counted);
    FUZZ_CHECK(read.skipped == skipped);
    return 0;
}
