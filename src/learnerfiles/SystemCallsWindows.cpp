#include "learnerfiles/SystemCalls.h"

#ifdef _WIN32

#include <QDir>
#include <QFileInfo>

#include <io.h>
#include <windows.h>

namespace systemcalls {

namespace {

constexpr UINT kCodePage = 932;
// What the Linux build's table gives for a broken character.
constexpr wchar_t kUnmappedPair = 0xFFFD;
constexpr wchar_t kStrayByte = 0x001A;

std::wstring nativePath(const QString &name)
{
    return QDir::toNativeSeparators(QFileInfo(name).absoluteFilePath()).toStdWString();
}

// Bytes that can follow a lead byte in CP932; an unmapped pair is one broken character, while a
// lead byte before anything else is broken alone and the next byte starts afresh.
bool isTrailByte(unsigned char b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

bool decodeStrictly(const char *bytes, int size, std::wstring &out)
{
    if (size == 0)
        return true;
    const int n = ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, size, nullptr, 0);
    if (n <= 0)
        return false;
    const std::size_t start = out.size();
    out.resize(start + std::size_t(n));
    return ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes, size, out.data() + start, n) == n;
}

} // namespace

bool syncToDisk(int descriptor)
{
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    return handle != INVALID_HANDLE_VALUE && ::FlushFileBuffers(handle);
}

bool replaceFile(const QString &from, const QString &to)
{
    // Write-through: the call returns only once the rename is on the disk, which also stands for
    // the folder's sync that Linux needs separately.
    return ::MoveFileExW(nativePath(from).c_str(), nativePath(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void syncFolderOf(const QString &)
{
}

std::optional<QByteArray> encodeCp932(const QString &text)
{
    if (text.isEmpty())
        return QByteArray();
    const std::wstring wide = text.toStdWString();
    const int size = int(wide.size());
    // No best fit: ¥ must not quietly become the backslash byte.
    BOOL usedDefault = FALSE;
    const int n = ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr,
                                        &usedDefault);
    if (n <= 0 || usedDefault)
        return std::nullopt;
    QByteArray bytes(n, Qt::Uninitialized);
    if (::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, bytes.data(), n, nullptr,
                              &usedDefault) != n
        || usedDefault)
        return std::nullopt;
    return bytes;
}

QString decodeCp932(const QByteArray &bytes)
{
    std::wstring out;
    if (decodeStrictly(bytes.constData(), int(bytes.size()), out))
        return QString::fromStdWString(out);
    // A damaged file: character by character, so that what can be read still is, and broken as
    // the Linux build breaks it.
    out.clear();
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        if (b[i] < 0x80 || (b[i] >= 0xA1 && b[i] <= 0xDF)) {
            out.push_back(wchar_t(b[i] < 0x80 ? b[i] : 0xFF61 + (b[i] - 0xA1)));
            ++i;
        } else if (!::IsDBCSLeadByteEx(kCodePage, b[i])) {
            out.push_back(kStrayByte);
            ++i;
        } else if (i + 1 == size) {
            ++i; // a character cut off at the end of the file
        } else if (isTrailByte(b[i + 1])) {
            if (!decodeStrictly(bytes.constData() + i, 2, out))
                out.push_back(kUnmappedPair);
            i += 2;
        } else {
            out.push_back(kStrayByte);
            ++i;
        }
    }
    return QString::fromStdWString(out);
}

bool processHasEnded(qint64 pid)
{
    if (pid <= 0 || pid > qint64(MAXDWORD))
        return false;
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return ::GetLastError() == ERROR_INVALID_PARAMETER; // no process of that id
    DWORD code = 0;
    const bool ended = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    ::CloseHandle(process);
    return ended;
}

} // namespace systemcalls

#endif
