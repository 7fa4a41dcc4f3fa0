#pragma once

#include "play/Pairing.h"
#include "kit/LayoutTable.h"
#include "kit/PrintedText.h"
#include "play/Shuffle.h"
#include "board/SidePanel.h"

#include <QWidget>
#include <memory>
#include <span>
#include <vector>

namespace ui {

struct Program;
class Blinker;
class CardBoard;
class Countdown;
class LabelButton;
class SampleStrip;
class TimeBar;

// Where the pairing rule stands, in its own numbers, the same on every screen where the cards lie
// face up.
struct PlayState {
    int pairsFound = 0; // pairs matched on this page
    int choosing = 0;   // 1 while a first card waits for its partner
    int firstCard = 0;  // the card chosen first in the current try
    int pausing = 0;    // 1 during the pause after a wrong pair
};

// A game screen whose twelve cards lie face up and leave the board in pairs against the clock:
// the matching game and the test. It holds the board, the sample strip, the side panel with
// つ　ぎ and やりなおす, the countdown with its bar and the two blinkers, and the rules both
// screens play by (play::Pairing); each screen adds its own controls, layout table and page
// set-ups, and says through the hooks what a try, a found pair and a cleared page mean to it.
class PairingScreen : public QWidget
{
    Q_OBJECT
public:
    // The values of this screen that outlive it, kept in the program's state.
    struct Lasting {
        int &coverColor;
        int &redoPhase;
        int &nextPhase;
    };

    int cell() const { return m_cell; }
    const play::shuffle::Order &order() const;

    // Every click on a card comes here: the rule decides, the screen shows what it decided.
    void cardClicked(int i);
    void startTimeBar();
    void timeUp();
    void showPageCleared();

    // The page's countdown and the blinks of やりなおす and つ　ぎ; tests tick them.
    Countdown &countdown() const { return *m_countdown; }
    Blinker &redoBlinker() const { return *m_redoBlinker; }
    Blinker &nextBlinker() const { return *m_nextBlinker; }

protected:
    PairingScreen(Program &program, play::shuffle::RandomFactory random, const SidePanel::Parts &pictures,
                  Lasting lasting, QWidget *parent);
    ~PairingScreen() override;

    PlayState playState() const;
    // The second card of a pair has been clicked, right or wrong: the rule has counted the try.
    virtual void showTries(int /*tries*/) {}
    // The rule's wrong pair, just before the pause.
    virtual void wrongPair(const play::Outcome & /*pair*/) {}
    // A pair has left the board, before the page's clear if it was the last.
    virtual void pairFound(const play::Outcome & /*pair*/) {}
    virtual bool soundOn() const { return true; }
    // A page's time in seconds, 0 for none: the chosen limit, or the learner's in the test.
    virtual int pageSeconds() const;
    // The sixth pair of the page has been found and beeped.
    virtual void pageCleared() = 0;

    // Covers the area and lays the screen out on its grid by the screen's own table.
    void layOut(const QRect &area, std::span<const Placement> table);
    // A command the page set-ups disable; a cleared page enables them all, a time-out all but
    // つ　ぎ. The first two are the shared つ　ぎ and やりなおす.
    LabelButton *addCommand(const SidePanel::Command &command);

    void deal();
    void reshuffle();
    // The explanation a page starts with, one row a line.
    virtual std::vector<PrintRow> usualExplanation() const;
    void printExplanation();
    // The explanation after a wrong pair whose reading is also a true reading of the kanji it was
    // put on: 「それも　よみかたの　ひとつ！」 above the usual lines.
    void printKindExplanation();

    // Every set-up of a page: cards face up and white, the strip showing the page's kanji with
    // their readings ready (or none), and the countdown from the full time.
    void freshPage(bool readingsFromCards);
    // How every page start ends: commands off, the pictures put away, the explanation panel shown.
    void closePageStart(bool timeUpPictureToo);
    void stopBlinking();
    void cycleCoverColour();
    void copyKanjiToStrip();
    void copyReadingsToStrip(bool fromCards);
    void resetCards();
    void startCountdown();
    void disableCommands();
    void hidePictures(bool timeUpToo);

    // Once the screen has closed, a pause or a box that returns to it must leave it alone.
    bool closed() const { return m_closed; }
    void closeEvent(QCloseEvent *event) override;

    Program &m_program;
    play::Pairing m_pairing;
    int m_clientHeight = 0;

    CardBoard *m_board;
    SampleStrip *m_strip;
    SidePanel *m_side;
    LabelButton *m_next;
    LabelButton *m_redo;

    Countdown *m_countdown;
    Blinker *m_redoBlinker = nullptr;
    Blinker *m_nextBlinker = nullptr;

private:
    void showPairFound(const play::Outcome &pair);
    void showWrongPair(const play::Outcome &pair);
    bool readingAlsoFits(const play::Outcome &pair) const;
    // The explanation as it was before the kind words, at the child's next card.
    void putKindWordsAway();
    void onCountdownShown(int secondsLeft);

    play::shuffle::RandomFactory m_random;
    int &m_coverColor;
    int m_cell = 0;
    bool m_closed = false;
    // While the kind words are up, the time bar (which wipes the panel) waits this many ticks,
    // so a child has time to read them; the seconds still count down beside it.
    int m_kindTicksLeft = 0;
    bool m_kindWordsShown = false;
    std::vector<LabelButton *> m_commands;
    std::unique_ptr<TimeBar> m_bar;
};

} // namespace ui
