#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace ui {

class LabelButton;
class PictureBox;
class PrintPanel;

// picten: the counters down the right of a game screen (page total, page counter, seconds left,
// tries), the explanation panel picsetumei lying over the page-cleared and time-up pictures, and
// the command labels each screen adds for itself.
class SidePanel : public QWidget
{
    Q_OBJECT
public:
    // Each game screen has its own pair of pictures; the test screen counts no tries.
    struct Parts {
        QString clearedPicture;
        QString timeUpPicture;
        bool triesCounter = true;
    };

    SidePanel(const Parts &parts, QWidget *parent);

    QLabel *mondaisu() const { return m_mondaisu; }
    QLabel *kai() const { return m_kai; }
    QLabel *time() const { return m_time; }
    // Nothing on a screen without a tries counter.
    QLabel *ten() const { return m_ten; }
    PrintPanel *setumei() const { return m_setumei; }
    PictureBox *clearedPicture() const { return m_imgten; }
    PictureBox *timeUpPicture() const { return m_imgten2; }

    // A command label's name, caption, face colour and tool tip.
    struct Command {
        QString name;
        QString caption;
        QColor background;
        QString tip;
    };
    // The labels every game screen with them shows alike.
    static Command yarinaosi();
    static Command saisyo();
    static Command hoka();
    static Command end();
    static Command help();

    // A bold command label with a border, disabled until the screen's rules enable it.
    LabelButton *addCommand(const QString &name, const QString &caption, const QColor &background,
                            const QString &tip);
    LabelButton *addCommand(const Command &c) { return addCommand(c.name, c.caption, c.background, c.tip); }

    // The explanation panel back over the pictures.
    void showSetumei();
    // The explanation panel put away to uncover one picture.
    void showPicture(PictureBox *picture);

private:
    QLabel *m_mondaisu;
    QLabel *m_kai;
    QLabel *m_time;
    QLabel *m_ten = nullptr;
    PrintPanel *m_setumei;
    PictureBox *m_imgten;
    PictureBox *m_imgten2;
};

} // namespace ui
