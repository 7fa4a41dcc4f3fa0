#include "ui/Sound.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace ui {

void QtSound::beep()
{
    QApplication::beep();
}

void QtSound::play(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (!file.isFile()) {
        beep();
        return;
    }
    if (!m_triedLoading) {
        m_triedLoading = true;
        QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kotonohasound")));
        m_playWave = reinterpret_cast<PlayWave>(module.resolve("kotonohaPlayWave"));
    }
    if (m_playWave)
        m_playWave(file.absoluteFilePath());
    else
        beep(); // no way to play wave files here: the child still hears something
}

} // namespace ui
