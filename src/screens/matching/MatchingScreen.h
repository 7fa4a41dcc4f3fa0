#pragma once

#include "board/PairingScreen.h"
#include "board/PracticeShell.h"

// frmkan2, the matching game: the child clicks a kanji and its reading to take the pair off the
// board, page after page of one grade, against the clock.
class MatchingScreen : public ui::PairingScreen, public ui::PracticeGame
{
    Q_OBJECT
public:
    // The screen's own numbers, as the rules and the screen hold them; those that outlive the
    // screen (coverColor, the blink phases, the time limit) live in the program's state.
    struct State : ui::PlayState, ui::PracticeState {
        int tries = 0; // tries on this page
    };

    explicit MatchingScreen(ui::Program &program,
                            play::shuffle::RandomFactory random = play::shuffle::clockSeeded,
                            QWidget *parent = nullptr);
    ~MatchingScreen() override;

    // Places the window over `area`, lays it out for that height, deals the board and sets the
    // opening state, with the cover panel up. Showing it is the caller's business.
    void open(const QRect &area);

    State state() const;

    // Page set-ups.
    void chooseGrade(int g) override;
    void nextPage() override;
    void redoPage() override;
    void restartGrade() override;
    void otherGrade() override;

    void askAtEndOfGrade();

protected:
    void showTries(int tries) override;
    bool soundOn() const override { return m_shell->soundOn(); }
    void pageCleared() override;

private:
    void startAfresh();

    ui::PracticeShell *m_shell;
    ui::LabelButton *m_restart;
    ui::LabelButton *m_hoka;
    ui::LabelButton *m_helpButton;
};
