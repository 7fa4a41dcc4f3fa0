// The list file's reader on any bytes: every line it gives back is written back as it was, and no
// name it yields becomes a file name that leaves the folder or is the list itself.
#include "Check.h"
#include "learnerfiles/LearnerList.h"
#include "learnerfiles/LearnerName.h"
#include "learnerfiles/LearnerRecord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<learners::ListEntry> entries = learners::entriesFromBytes(bytes);
    // Written back and read again, the same learners with the same bytes: a damaged line survives.
    const QByteArray written = learners::bytesFromEntries(entries);
    FUZZ_CHECK(learners::entriesFromBytes(written) == entries);
    FUZZ_CHECK(learners::bytesFromEntries(learners::entriesFromBytes(written)) == written);
    for (const learners::ListEntry &entry : entries) {
        FUZZ_CHECK(!entry.name.isEmpty());
        FUZZ_CHECK(!entry.line.contains('\r') && !entry.line.contains('\n'));
        if (!learners::canBeFileName(entry.name))
            continue;
        const QString file = record::fileName(entry.name);
        FUZZ_CHECK(!file.contains(QLatin1Char('/')) && !file.contains(QLatin1Char('\\')));
        FUZZ_CHECK(file.compare(learners::listFileName(), Qt::CaseInsensitive) != 0);
    }
    return 0;
}
