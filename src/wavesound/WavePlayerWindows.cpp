// Plays wave files through Windows' own PlaySound, which every Windows has: no multimedia stack
// to ship or to load. Kept in the same module as on Linux, loaded on the first sound, so that the
// program above it is the same on both systems.
#include <QDir>
#include <QString>

#include <windows.h>
#include <mmsystem.h>

extern "C" Q_DECL_EXPORT void kotonohaPlayWave(const QString &absolutePath)
{
    // Asynchronous, as on Linux: the screen never waits for the end. A file that cannot be
    // played stays silent rather than playing the system's default sound in its place.
    const std::wstring path = QDir::toNativeSeparators(absolutePath).toStdWString();
    ::PlaySoundW(path.c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}
