// The record reader on any bytes: whatever it reads, both written forms of it read back the same.
#include "Check.h"
#include "learnerfiles/LearnerRecord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<kiroku::Record> record = kiroku::parse(bytes);
    if (!record)
        return 0;
    FUZZ_CHECK(kiroku::parse(kiroku::savedForm(*record)) == record);
    const kiroku::Record created{0, record->seigenjikan};
    FUZZ_CHECK(kiroku::parse(kiroku::createdForm(record->seigenjikan)) == created);
    return 0;
}
