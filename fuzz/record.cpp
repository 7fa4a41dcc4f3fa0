// The record reader the test screen uses, on any bytes: whatever whole record it reads, both
// written forms of it read back the same.
#include "Check.h"
#include "learnerfiles/LearnerRecord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const record::Read read = record::parse(bytes);
    if (!read.pagesPassed || !read.secondsPerPage)
        return 0;
    const record::Record record{*read.pagesPassed, *read.secondsPerPage};
    FUZZ_CHECK(record::parse(record::savedForm(record)) == read);
    const record::Read created{0, record.secondsPerPage};
    FUZZ_CHECK(record::parse(record::createdForm(record.secondsPerPage)) == created);
    return 0;
}
