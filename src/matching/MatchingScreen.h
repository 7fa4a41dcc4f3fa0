#pragma once

#include "play/GradeRun.h"
#include "ui/PairingScreen.h"

namespace ui {
class GradeChooser;
class HelpPanel;
class ToolPanel;
} // namespace ui

// frmkan2, the matching game: the child clicks a kanji and its reading to take the pair off the
// board, page after page of one grade, against the clock.
class MatchingScreen : public ui::PairingScreen
{
    Q_OBJECT
public:
    // The screen's own numbers, as the rules and the screen hold them; those that outlive the
    // screen (iro, the blink phases, the time limit) live in the program's state.
    struct State : ui::PlayState {
        int gakunen = 1;
        int kai = 0;     // page index within the grade, from 0
        int kaisuu = 0;  // tries on this page
        int otonasi = 0; // 1: sound off
    };

    explicit MatchingScreen(ui::Program &program,
                            ui::shuffle::RandomFactory random = ui::shuffle::clockSeeded,
                            QWidget *parent = nullptr);
    ~MatchingScreen() override;

    // Places the window over `area`, lays it out for that height, deals the board and sets the
    // opening state, with the cover panel up. Showing it is the caller's business.
    void open(const QRect &area);

    State state() const;

    // Page set-ups.
    void chooseGrade(int g);
    void nextPage();
    void redoPage();
    void restartGrade();
    void otherGrade();

    void saigo();
    void showHelp();

protected:
    void showTries(int kaisuu) override;
    bool soundOn() const override { return m_otonasi == 0; }
    void pageCleared() override;

private:
    void startAfresh();

    play::GradeRun m_run;
    int m_otonasi = 0; // 1: sound off

    ui::GradeChooser *m_chooser;
    ui::ToolPanel *m_tools;
    ui::HelpPanel *m_help;
    ui::LabelButton *m_saisyo;
    ui::LabelButton *m_hoka;
    ui::LabelButton *m_end;
    ui::LabelButton *m_helpButton;
};
