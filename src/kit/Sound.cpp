#include "kit/Sound.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#if QT_CONFIG(library)
#include <QLibrary>
#else
// Where the toolkit loads no modules (the browser), the player is linked into the program.
extern "C" void kotonohaPlayWave(const QString &absolutePath);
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
#if QT_CONFIG(library)
        const QString dir = m_moduleDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_moduleDir;
        QLibrary module(QDir(dir).filePath(QStringLiteral("kotonohasound")));
        m_playWave = reinterpret_cast<PlayWave>(module.resolve("kotonohaPlayWave"));
#else
        m_playWave = kotonohaPlayWave;
#endif
    }
    if (m_playWave)
        m_playWave(file.absoluteFilePath());
    else
        beep(); // no way to play wave files here: the child still hears something
}

} // namespace ui
