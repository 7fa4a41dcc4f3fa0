#pragma once

#include <QObject>
#include <QTimer>

namespace ui {

class LabelButton;

// Alternates a label between its normal and lit look every 200 ms. The phase belongs to the
// caller and outlives the blinker, so a new blinking period goes on where the last one stopped.
class Blinker : public QObject
{
    Q_OBJECT
public:
    Blinker(LabelButton *label, int &phase, QObject *parent = nullptr);

    void start();
    void stop();
    bool isActive() const;
    void tick();

private:
    LabelButton *m_label;
    int &m_phase;
    // A child, so that whatever holds back the screen's events holds back its ticks too.
    QTimer m_timer{this};
};

} // namespace ui
