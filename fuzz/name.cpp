// The new-name check on any name, as typed (UTF-8) or as read from a list (CP932): a name it lets
// in is a plain file name on Windows and Linux, fits the code page, and reads back from the list
// unchanged.
#include "Check.h"
#include "learnerfiles/LearnerList.h"
#include "learnerfiles/LearnerName.h"
#include "learnerfiles/TextFiles.h"

#include <cstddef>
#include <cstdint>

namespace {

bool isReservedOnWindows(const QString &name)
{
    // Windows drops only ASCII blanks before the dot; an ideographic one makes another name.
    QString base = name.section(QLatin1Char('.'), 0, 0).toUpper();
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    static const QStringList fixed{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (fixed.contains(base))
        return true;
    return base.size() == 4 && (base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT")))
           && QStringLiteral(u"0123456789¹²³").contains(base.at(3));
}

void checkName(const QString &name)
{
    if (!learners::canBeFileName(name))
        return;
    FUZZ_CHECK(!name.trimmed().isEmpty() && name.trimmed() == name);
    for (const QChar c : name)
        FUZZ_CHECK(!QStringLiteral("/\\:*?<>|,\"").contains(c) && c.category() != QChar::Other_Control);
    FUZZ_CHECK(!name.endsWith(QLatin1Char('.')));
    FUZZ_CHECK(!isReservedOnWindows(name));
    FUZZ_CHECK(name.compare(learners::listFileBaseName(), Qt::CaseInsensitive) != 0);
    FUZZ_CHECK(name.size() <= learners::kMaxNameLength);
    const std::optional<learners::ListEntry> entry = learners::entryFor(name);
    FUZZ_CHECK(entry.has_value());
    const QList<learners::ListEntry> read = learners::entriesFromBytes(learners::bytesFromEntries({*entry}));
    FUZZ_CHECK(read.size() == 1 && read.first().name == name);
    FUZZ_CHECK(learners::checkNewName(name, {name.toUpper()}) == learners::NameProblem::AlreadyListed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkName(QString::fromUtf8(bytes));
    checkName(textfiles::fromCp932(bytes));
    return 0;
}
