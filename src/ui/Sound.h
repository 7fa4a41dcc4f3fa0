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
    void beep() override;
    void play(const QString &fileName) override;

private:
    using PlayWave = void (*)(const QString &);
    PlayWave m_playWave = nullptr;
    bool m_triedLoading = false;
};

} // namespace ui
