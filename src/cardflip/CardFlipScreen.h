#pragma once

#include "ui/Shuffle.h"

#include <QWidget>

namespace ui {
struct Program;
class CardBoard;
class Countdown;
class GradeChooser;
class HelpPanel;
class LabelButton;
class SampleStrip;
class SidePanel;
class ToolPanel;
} // namespace ui

// frmkanji, the card-flip game: the twelve cards lie face down and the child turns two at a time;
// a kanji with its own reading stays face up, any other two turn back after a second. The tries
// a page takes are counted and rated.
class CardFlipScreen : public QWidget
{
    Q_OBJECT
public:
    // The screen's own numbers. hitotume, mati and iro outlive the screen and live in the
    // program's state; nokori lives in the countdown.
    struct State {
        int gakunen = 1;
        int kai = 0;     // page index within the grade, from 0
        int kaisuu = 0;  // tries on this page
        int seikai = 0;  // pairs found on this page
        int sentaku = 0; // 1 while the first card of a try lies face up
        int otonasi = 0; // 1: sound off
    };

    explicit CardFlipScreen(ui::Program &program,
                            ui::shuffle::RandomFactory random = ui::shuffle::clockSeeded,
                            QWidget *parent = nullptr);
    ~CardFlipScreen() override;

    // Places the window over `area`, lays it out for that height, deals the board face down and
    // sets the opening state, with the cover panel up. Showing it is the caller's business.
    void open(const QRect &area);

    int masu() const { return m_masu; }
    const State &state() const { return m_state; }
    const ui::shuffle::Order &junban() const;

    // Page set-ups.
    void chooseGrade(int g);
    void nextPage();
    void redoPage();
    void restartGrade();
    void otherGrade();

    // Rules of play.
    void turnCard(int c);
    void jikangire();
    void dekita();
    void saigo();
    void showHelp();

    // Timer1, the 30-second clock; tests tick it by hand.
    ui::Countdown &timer1() const { return *m_timer1; }

private:
    void jyunbi();
    void narabikae();
    void setumei();
    void fillStrip();
    void startClock();
    void clearTries();
    void chooseLimit(int seconds);

    ui::Program &m_program;
    ui::shuffle::RandomFactory m_random;
    State m_state;
    int m_masu = 0;
    int m_clientHeight = 0;

    ui::CardBoard *m_board;
    ui::SampleStrip *m_strip;
    ui::SidePanel *m_side;
    ui::GradeChooser *m_chooser;
    ui::ToolPanel *m_tools;
    ui::HelpPanel *m_help;
    ui::LabelButton *m_helpButton = nullptr;
    ui::Countdown *m_timer1;
};
