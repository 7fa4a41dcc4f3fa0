#pragma once

#include <QColor>
#include <QFrame>
#include <QList>

class QRadioButton;

namespace ui {

// pictool: a game's tool panel on its cover panel. Time limits Option1…OptionN, sound on and off
// as the next two options, back to the cover screen, end. The games differ only in the limits
// offered, the names and colours of the two buttons and a tool tip or two.
class ToolPanel : public QFrame
{
    Q_OBJECT
public:
    // A time limit; 0 seconds is none at all. Limits are Option1, Option2, … in order, unless
    // one has a name of its own (which leaves the numbers of the others, and of the sound
    // options after them, as they were); `spoken` names it to a screen reader instead of its caption.
    struct Limit {
        QString caption;
        QString tip;
        int seconds;
        bool selected = false;
        QString name = {};
        QString spoken = {};
    };
    struct Parts {
        QList<Limit> limits;
        QString soundOffTip;
        QString backName;
        QColor backFace;
        QColor endFace;
    };

    explicit ToolPanel(const Parts &parts, QWidget *parent = nullptr);

signals:
    void limitChosen(int seconds);
    // silent: 0 sound on, 1 sound off.
    void soundChosen(int silent);
    void backToCover();
    void endChosen();

private:
    QRadioButton *option(QWidget *parent, const QString &name, const QString &caption, const QString &tip);
};

} // namespace ui
