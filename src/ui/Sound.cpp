#include "ui/Sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace ui {

QtSound::QtSound() = default;

QtSound::~QtSound()
{
    qDeleteAll(m_effects);
}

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
    QSoundEffect *&effect = m_effects[fileName];
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
    // Never wait for the end: without an audio device the effect never reports it.
    effect->play();
}

} // namespace ui
