#pragma once

#include "ui/Shuffle.h"

#include <QWidget>
#include <memory>

namespace ui {
struct Program;
class Blinker;
class CardBoard;
class Countdown;
class GradeChooser;
class HelpPanel;
class LabelButton;
class SampleStrip;
class SidePanel;
class TimeBar;
class ToolPanel;
} // namespace ui

// frmkan2, the matching game: the child clicks a kanji and its reading to take the pair off the
// board, page after page of one grade, against the clock.
class MatchingScreen : public QWidget
{
    Q_OBJECT
public:
    // The screen's own numbers; those that outlive the screen (iro, the blink phases, the time
    // limit) live in the program's state.
    struct State {
        int gakunen = 1;
        int kai = 0;     // page index within the grade, from 0
        int kaisuu = 0;  // tries on this page
        int seikai = 0;  // pairs matched on this page
        int sentaku = 0; // 1 while a first card waits for its partner
        int hitotume = 0;
        int mati = 0;    // 1 during the pause after a wrong pair
        int otonasi = 0; // 1: sound off
    };

    explicit MatchingScreen(ui::Program &program,
                            ui::shuffle::RandomFactory random = ui::shuffle::clockSeeded,
                            QWidget *parent = nullptr);
    ~MatchingScreen() override;

    // Places the window over `area`, lays it out for that height, deals the board and sets the
    // opening state, with the cover panel up. Showing it is the caller's business.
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
    void cardClicked(int i);
    void jikanbou();
    void jikangire();
    void dekita();
    void saigo();
    void showHelp();

    // Timer1 (countdown), Timer2 (blinks やりなおす) and Timer3 (blinks つ　ぎ); tests tick them.
    ui::Countdown &timer1() const { return *m_timer1; }
    ui::Blinker &timer2() const { return *m_timer2; }
    ui::Blinker &timer3() const { return *m_timer3; }

private:
    void jyunbi();
    void narabikae();
    void setumei();
    void onCountdownShown(int nokori);

    void stopBlinking();
    void clearTries();
    void resetCards();
    void copyKanjiToStrip();
    void copyReadingsToStrip(bool fromCards);
    void startCountdown();
    void cycleCoverColour();
    void disableCommands();
    void hidePictures(bool timeUpToo);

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
    ui::LabelButton *m_tugi;
    ui::LabelButton *m_yarinaosi;
    ui::LabelButton *m_saisyo;
    ui::LabelButton *m_hoka;
    ui::LabelButton *m_end;
    ui::LabelButton *m_helpButton;

    ui::Countdown *m_timer1;
    ui::Blinker *m_timer2;
    ui::Blinker *m_timer3;
    std::unique_ptr<ui::TimeBar> m_bar;
};
