#pragma once

#include <QMainWindow>

class QPushButton;
class QLabel;
class QButtonGroup;

namespace ui {
struct Program;
class PictureBox;
} // namespace ui

// The cover screen: the two practice games behind their pictures, test mode behind its button.
class CoverScreen : public QMainWindow
{
    Q_OBJECT
public:
    explicit CoverScreen(ui::Program &program, QWidget *parent = nullptr);
    ~CoverScreen() override;

    // Sizes the window to the display, lays it out for its client height and shows it.
    void open();
    // Places the seven controls and sets their fonts for a client area of this height.
    void layoutFor(int clientHeight);

    // The typed-character watch; the screen sees every character before its controls do.
    void keyTyped(QChar typed);
    void showTestModeNotice();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu();
    void openTestMode();
    void setPointer();

    ui::Program &m_program;
    QPushButton *m_practiceMode;
    QPushButton *m_testMode;
    QWidget *m_practicePanel;
    ui::PictureBox *m_matchingPicture;
    ui::PictureBox *m_cardFlipPicture;
    QLabel *m_label1;
    QLabel *m_label2;
    bool m_pointerSet = false;
};
