#pragma once

#include <QString>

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
    // The wave files and the playback module may lie apart from the learners' files (a system
    // install); empty means the current folder and the executable's folder.
    explicit QtSound(QString waveDir = {}, QString moduleDir = {})
        : m_waveDir(std::move(waveDir)), m_moduleDir(std::move(moduleDir)) {}

    void beep() override;
    void play(const QString &fileName) override;

private:
    using PlayWave = void (*)(const QString &);
    QString m_waveDir;
    QString m_moduleDir;
    PlayWave m_playWave = nullptr;
    bool m_triedLoading = false;
};

} // namespace ui
