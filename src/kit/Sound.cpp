#include "kit/Sound.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#ifdef KOTONOHA_LINKED_WAVE_PLAYER
// Where a program loads no modules (the browser), the player is linked into it.
extern "C" void kotonohaPlayWave(const QString &absolutePath);
#else
#include <QLibrary>
#endif

namespace ui {

void QtSound::beep()
{
    QApplication::beep();
}

void QtSound::play(const QString &fileName)
{
    const QFileInfo file(m_waveDir.isEmpty() ? fileName : QDir(m_waveDir).filePath(fileName));
    if (!file.isFile()) {
        beep();
        return;
    }
    if (!m_triedLoading) {
        m_triedLoading = true;
#ifdef KOTONOHA_LINKED_WAVE_PLAYER
        m_playWave = kotonohaPlayWave;
#else
        const QString dir = m_moduleDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_moduleDir;
        QLibrary module(QDir(dir).filePath(QStringLiteral("kotonohasound")));
        m_playWave = reinterpret_cast<PlayWave>(module.resolve("kotonohaPlayWave"));
#endif
    }
    if (m_playWave)
        m_playWave(file.absoluteFilePath());
    else
        beep(); // no way to play wave files here: the child still hears something
}

} // namespace ui
