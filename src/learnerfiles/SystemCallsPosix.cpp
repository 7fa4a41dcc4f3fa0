#include "learnerfiles/SystemCalls.h"

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace systemcalls {

namespace {
// ICU's table: "windows-31j" maps 0x817C to U+FF0D as Windows does; plain "Shift_JIS" would not.
constexpr const char *kCodec = "windows-31j";
} // namespace

bool syncToDisk(int descriptor)
{
    return ::fsync(descriptor) == 0;
}

bool replaceFile(const QString &from, const QString &to)
{
    // rename(2) replaces an existing target atomically, where QFile::rename refuses one.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void syncFolderOf(const QString &fileName)
{
    const int folder = ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(),
                              O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

std::optional<QByteArray> encodeCp932(const QString &text)
{
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError())
        return std::nullopt;
    return bytes;
}

QString decodeCp932(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

bool processHasEnded(qint64 pid)
{
    // Signal 0 asks only whether the process is there; another user's answers EPERM, and lives.
    return pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

} // namespace systemcalls

#endif
