// The field rules on any text: a number read comes back from its print form, the reader always
// moves on, and a first field never holds the comma that ended it.
#include "Check.h"
#include "learnerfiles/Fields.h"
#include "learnerfiles/TextFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = textfiles::fromCp932(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    fields::NumberReader reader(text);
    // Every call that reads something moves past it, so this many calls reach the end.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const std::optional<qint16> number = reader.next();
        if (number)
            FUZZ_CHECK(fields::NumberReader(fields::printForm(*number)).next() == number);
    }
    const QString field = fields::firstField(text);
    FUZZ_CHECK(field.size() <= text.size());
    if (!text.trimmed().startsWith(QLatin1Char('"')))
        FUZZ_CHECK(!field.contains(QLatin1Char(',')));
    return 0;
}
