#pragma once

#include "board/CardLabels.h"
#include "kit/Keyboard.h"
#include "play/Shuffle.h"

#include <QFrame>
#include <array>

class QLabel;

namespace ui {

class ClickGroup;

// picmain: the twelve cards lbl(1)…lbl(12) and, on the same places, their covers lblb(1)…lblb(12),
// on three rows of four slots of 3 × 3 cells. Cards are numbered by what they carry (kanji i on
// card i, its reading on card i + 6); shuffling moves them between slots, never renumbers them.
//
// From the keyboard the board is one stop: the arrows move a mark over the twelve slots, wherever
// the cards are, and Enter or Space there is a click on whatever lies in the slot.
class CardBoard : public QFrame, public FocusArea
{
    Q_OBJECT
public:
    // Which side of a card answers the mouse: the faces where the cards lie face up and a click
    // picks one, the covers where they lie face down and a click turns one.
    enum class ClickOn { Cards, Covers };

    explicit CardBoard(QWidget *parent = nullptr, ClickOn clicks = ClickOn::Cards);

    void setCell(int cell);
    // Moves card order(k) and its cover to slot k; visibility stays as it was.
    void place(const play::shuffle::Order &order);
    const play::shuffle::Order &order() const { return m_order; }

    QLabel *card(int i) const { return m_cards[i - 1]; }
    QLabel *cover(int i) const { return m_covers[i - 1]; }
    const Cards &cards() const { return m_cards; }

    // A card of the face-up games the child has picked: grey until the pair is decided.
    void setChosen(int i, bool chosen);
    bool isChosen(int i) const { return m_chosen[i - 1]; }
    // A matched or timed-out card: the cover shows in its place.
    void coverCard(int i);
    // The card face up again, its cover away.
    void uncoverCard(int i);
    // Every card shown, every cover hidden.
    void showCards();
    // Every card face down.
    void coverAll();
    // Every card shown and none chosen.
    void resetCards();
    void setCoverColor(const QColor &color);

    // The slot 1..12 the keys act on; it stays put when cards move or leave.
    int currentSlot() const { return m_slot; }
    void setCurrentSlot(int slot);
    // The top-left slot, and the focus on the board: where play starts on every page.
    void focusFirstSlot();
    QRect slotRect(int slot) const;
    QRect focusRect() const override { return slotRect(m_slot); }
    // The card lying in a slot, and the slot a card lies in.
    int cardAt(int slot) const { return m_order[slot - 1]; }
    int slotOf(int card) const;
    // Whether the card's clickable side is up: the face where cards lie face up, the cover where
    // they lie face down.
    bool clickable(int card) const;
    // What Enter or Space does on a slot: a click on its card where a mouse click would land.
    void activateSlot(int slot);
    // After a card has been turned over in the current slot: the side now up takes a screen
    // reader's focus, which then speaks it, if the board has the focus.
    void passFocusToSide();

signals:
    // A card or its cover was clicked (pressed and released on it), by card number 1..12.
    void cardClicked(int card);
    // J (じかん) on the board: a screen reader is to say the seconds left and the tries.
    void countersAsked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // A card has changed side or look: a screen reader hears of it.
    void tellReaders(int card);

private:
    Cards m_cards{};
    std::array<QLabel *, play::kCards> m_covers{};
    std::array<bool, play::kCards> m_chosen{};
    play::shuffle::Order m_order{};
    int m_cell = 0;
    ClickOn m_clickOn;
    int m_slot = 1;
    int m_pressedKey = 0;
    ClickGroup *m_clicks;
};

// The cover colour cycle: QBColor (coverColor + first) for this page, then coverColor moves on round `length` colours.
QColor takeCoverColor(int &coverColor, int length, int first = 1);

} // namespace ui
