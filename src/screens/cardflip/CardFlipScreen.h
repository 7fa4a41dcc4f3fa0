#pragma once

#include "play/CardFlip.h"
#include "board/PracticeShell.h"
#include "play/Shuffle.h"

#include <QWidget>

namespace ui {
struct Program;
class CardBoard;
class SampleStrip;
class SidePanel;
class LabelButton;
class Countdown;
} // namespace ui

// frmkanji, the card-flip game: the twelve cards lie face down and the child turns two at a time;
// a kanji with its own reading stays face up, any other two turn back after a second. The tries
// a page takes are counted and rated.
class CardFlipScreen : public QWidget, public ui::PracticeGame
{
    Q_OBJECT
public:
    // The screen's own numbers, as the rule holds them, made afresh at every opening. The cover
    // colour outlives the screen and lives in the program's state; the seconds left live in the
    // clock.
    struct State : ui::PracticeState {
        int tries = 0;      // tries on this page
        int pairsFound = 0; // pairs found on this page
        int choosing = 0;   // 1 while the first card of a try lies face up
        int pausing = 0;    // 1 during the pause after a wrong pair
    };

    explicit CardFlipScreen(ui::Program &program, play::shuffle::RandomFactory random = play::shuffle::clockSeeded,
                            QWidget *parent = nullptr);
    ~CardFlipScreen() override;

    // Lays the window out over `area` (the grid unit truncated from its height), deals the board
    // face down and sets the opening state under the cover panel. Showing it is the caller's.
    void open(const QRect &area);

    State state() const;
    const play::shuffle::Order &order() const;
    int cell() const { return m_cell; }

    // A grade button, then the rules of play and the command labels.
    void chooseGrade(int g) override;
    // Every click on a card's cover comes here: the rule decides, the screen shows what it decided.
    void turnCard(int c);
    void showPageCleared();
    void askAtEndOfGrade();
    void timeUp();
    void redoPage() override;
    void restartGrade() override;
    void nextPage() override; // つぎのもんだい
    void otherGrade() override;

    // The 30-second clock; tests tick it by hand.
    ui::Countdown &countdown() const { return *m_countdown; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void deal();
    void reshuffle();
    void printExplanation();
    void fillStrip();
    void startClock();
    void startAfresh();
    void chooseLimit(int seconds);
    void showTry(int c);
    void showPairFound(const play::Outcome &pair);
    void showWrongPair(const play::Outcome &pair);

    ui::Program &m_program;
    play::shuffle::RandomFactory m_random;
    int m_cell = 0;
    int m_clientHeight = 0;
    play::CardFlip m_rule;

    // Back to front, as they lie on the screen.
    ui::CardBoard *m_board;
    ui::SampleStrip *m_strip;
    ui::SidePanel *m_side;
    ui::LabelButton *m_helpButton = nullptr;
    ui::PracticeShell *m_shell;
    ui::Countdown *m_countdown;
};
