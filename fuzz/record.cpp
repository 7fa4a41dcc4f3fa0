// The record reader the test screen uses, on any bytes: whatever whole record it reads, both
// written forms of it read back the same.
#include "Check.h"
#include "learnerfiles/LearnerRecord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const kiroku::Read read = kiroku::parse(bytes);
    if (!read.tuusan || !read.seigenjikan)
        return 0;
    const kiroku::Record record{*read.tuusan, *read.seigenjikan};
    FUZZ_CHECK(kiroku::parse(kiroku::savedForm(record)) == read);
    const kiroku::Read created{0, record.seigenjikan};
    FUZZ_CHECK(kiroku::parse(kiroku::createdForm(record.seigenjikan)) == created);
    return 0;
}
