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

    QLabel *problemCount() const { return m_problemCount; }
    QLabel *pageCounter() const { return m_pageCounter; }
    QLabel *time() const { return m_time; }
    // Nothing on a screen without a tries counter.
    QLabel *triesCounter() const { return m_triesCounter; }
    PrintPanel *explanation() const { return m_explanation; }
    PictureBox *clearedPicture() const { return m_clearedPicture; }
    PictureBox *timeUpPicture() const { return m_timeUpPicture; }

    // A command label's name, caption, face colour and tool tip.
    struct Command {
        QString name;
        QString caption;
        QColor background;
        QString tip;
    };
    // The labels every game screen with them shows alike.
    static Command redo();
    static Command restart();
    static Command hoka();
    static Command end();
    static Command help();

    // A bold command label with a border, disabled until the screen's rules enable it.
    LabelButton *addCommand(const QString &name, const QString &caption, const QColor &background,
                            const QString &tip);
    LabelButton *addCommand(const Command &c) { return addCommand(c.name, c.caption, c.background, c.tip); }

    // What J on the board has a screen reader say: the seconds left as the panel shows them (or
    // `secondsLeft` where it shows a word instead), or that the page has no time limit; then the
    // tries, where they are counted and shown.
    QString countersInWords(bool timed, int secondsLeft) const;

    // The explanation panel back over the pictures.
    void showExplanation();
    // The explanation panel put away to uncover one picture.
    void showPicture(PictureBox *picture);

private:
    QLabel *m_problemCount;
    QLabel *m_pageCounter;
    QLabel *m_time;
    QLabel *m_triesCounter = nullptr;
    PrintPanel *m_explanation;
    PictureBox *m_clearedPicture;
    PictureBox *m_timeUpPicture;
};

} // namespace ui
