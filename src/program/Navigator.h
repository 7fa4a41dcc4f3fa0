#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

namespace ui {

enum class ScreenId { Cover, Matching, CardFlip, Learners, Test, Records, Nigate };

// The hand-over between screens: the next screen is shown first, then the current one closes,
// so exactly one screen is open at a time. Every screen is made afresh each time it is shown.
class Navigator
{
public:
    // Makes, sizes and shows the screen; returns it.
    using Factory = std::function<QWidget *()>;

    Navigator() = default;
    // A screen still on show after its hand-over goes with the navigator: its delayed close would
    // otherwise reach a navigator that is gone.
    ~Navigator();
    Navigator(const Navigator &) = delete;
    Navigator &operator=(const Navigator &) = delete;

    void registerScreen(ScreenId id, Factory factory);
    bool hasScreen(ScreenId id) const;

    // Returns the new screen, or nullptr (and changes nothing) when that screen is not available.
    QWidget *show(ScreenId id);
    QWidget *current() const { return m_current; }
    // A window for the grown-ups (the teacher's record) that opens over the current screen
    // without taking its place; nullptr when it is not available.
    QWidget *showBeside(ScreenId id);

    // Ends the program at once: no question, nothing saved.
    void endProgram();
    bool ending() const { return m_ending; }
    // Tests replace the real end with a recorder.
    void setEndHandler(std::function<void()> handler) { m_endHandler = std::move(handler); }

    // How long the screen being left stays on show under the new one, taking no input. A desktop
    // compositor fades or zooms a new window in: closing the old one at once would show the
    // desktop through the new one meanwhile. 0 (the default) closes it at once.
    void setHandOverDelay(int ms) { m_handOverDelay = ms; }
    // True while the screen stays on show after a hand-over, to be closed by the navigator.
    bool closesLater(const QWidget *screen) const;

private:
    void leaveNow(QWidget *screen);
    void leaveLater(QWidget *screen);

    // Keeps a screen being left from taking clicks, keys and timer ticks while it stays on show.
    class InputStop : public QObject
    {
    public:
        bool eventFilter(QObject *watched, QEvent *event) override;
    };

    std::map<ScreenId, Factory> m_factories;
    QPointer<QWidget> m_current;
    bool m_ending = false;
    std::function<void()> m_endHandler;
    int m_handOverDelay = 0;
    InputStop m_inputStop;
    std::vector<QPointer<QWidget>> m_leaving;
};

} // namespace ui
