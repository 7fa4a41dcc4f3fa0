#pragma once

#include <QHash>
#include <QString>

class QSoundEffect;

namespace ui {

class Sound
{
public:
    virtual ~Sound() = default;
    virtual void beep() = 0;
    // Starts a wave file from the program's folder and returns at once. A missing file gives the
    // beep instead and stops nothing.
    virtual void play(const QString &fileName) = 0;
};

class QtSound : public Sound
{
public:
    QtSound();
    ~QtSound() override;
    void beep() override;
    void play(const QString &fileName) override;

private:
    // One effect per file, loaded on first use: creating one opens the audio device.
    QHash<QString, QSoundEffect *> m_effects;
};

} // namespace ui
