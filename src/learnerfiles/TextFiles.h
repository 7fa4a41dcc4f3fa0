#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The program's own text files: CP932 with CR LF, each opened by its path in the learners' folder
// (the program never reads them relative to its working folder, which a test or a second folder
// could leave pointing elsewhere).
namespace textfiles {

// Nothing when the text holds a character the Japanese Windows code page cannot hold.
std::optional<QByteArray> toCp932(const QString &text);
// Bytes that are not CP932 come back as replacement characters, so a damaged file still yields
// what it can.
QString fromCp932(const QByteArray &bytes);
bool canEncode(const QString &text);

// The file's lines split on the bytes themselves: CR and LF never occur inside a CP932 character,
// so a line that does not decode keeps exactly the bytes it had. CR LF, a lone CR or a lone LF
// each end a line; the end of the last line does not begin another.
QList<QByteArray> byteLines(const QByteArray &bytes);
// The same lines handed to `take` one by one without copying a byte, for files of a hundred
// thousand lines; an empty line is handed on too.
template<typename Take>
void forEachLine(QByteArrayView bytes, Take &&take)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        take(bytes.sliced(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        take(bytes.sliced(start));
}

// Whether something stands under the name, a link that leads nowhere included: such a name is
// taken, and a file there that cannot be read is not the same as none.
bool isThere(const QString &fileName);

// The whole file, or nothing when it is missing or cannot be read.
std::optional<QByteArray> readBytes(const QString &fileName);

// Replaces the file whole: the bytes go to a temporary file beside it, are flushed and synced to the
// disk, and only then is it renamed over the old one. On false the old file is exactly as it was
// and no temporary file is left behind. A replace that another PC's reader holds up (a shared folder
// refuses to replace a file open anywhere) is tried again for up to a second.
bool writeBytes(const QString &fileName, const QByteArray &bytes);

// True when the file is gone afterwards, including when it was never there.
bool remove(const QString &fileName);

// Whether a file's name is that of a temporary file of a write that never finished.
bool isStrayTemporary(const QString &fileName);
// Removes those left by a write that was killed; other files are never touched. Call it only
// while no write of this folder's files can be under way (under the folder lock).
void removeStrayTemporaries(const QString &folder);
// The path of one of the program's files in the learners' folder.
QString inFolder(const QString &folder, const QString &fileName);

// The system calls of a write or a removal that can fail on their own: a full disk shows at the
// write or the flush, a disk error at the sync, a network folder at the rename.
enum class Step { Write, Sync, Rename, Remove };
// Tests make any step fail for any file, as the system would: returning true fails that step of
// that file (the target's name, not the temporary one's). An empty function turns it off.
using Fault = std::function<bool(Step step, const QString &fileName)>;
void setFault(Fault fault);
// Shorthand for tests that only need a write to fail after its bytes went out, as on a full disk.
void setWriteFault(std::function<bool(const QString &fileName)> fault);

} // namespace textfiles
