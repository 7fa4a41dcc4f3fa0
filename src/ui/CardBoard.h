#pragma once

#include "ui/Cards.h"
#include "ui/Shuffle.h"

#include <QFrame>
#include <array>

class QLabel;

namespace ui {

class ClickGroup;

// picmain: the twelve cards lbl(1)…lbl(12) and, on the same places, their covers lblb(1)…lblb(12),
// on three rows of four slots of 3 × 3 masu. Cards are numbered by what they carry (kanji i on
// card i, its reading on card i + 6); shuffling moves them between slots, never renumbers them.
class CardBoard : public QFrame
{
    Q_OBJECT
public:
    // Which side of a card answers the mouse: the faces where the cards lie face up and a click
    // picks one, the covers where they lie face down and a click turns one.
    enum class ClickOn { Cards, Covers };

    explicit CardBoard(QWidget *parent = nullptr, ClickOn clicks = ClickOn::Cards);

    void setMasu(int masu);
    // Moves card junban(k) and its cover to slot k; visibility stays as it was.
    void place(const shuffle::Order &junban);
    const shuffle::Order &order() const { return m_order; }

    QLabel *card(int i) const { return m_cards[i - 1]; }
    QLabel *cover(int i) const { return m_covers[i - 1]; }
    const Cards &cards() const { return m_cards; }

    void setCardBackground(int i, const QColor &color);
    // A matched or timed-out card: the cover shows in its place.
    void coverCard(int i);
    // The card face up again, its cover away.
    void uncoverCard(int i);
    // Every card shown, every cover hidden.
    void showCards();
    // Every card face down.
    void coverAll();
    // The same, with every card on the given background.
    void resetCards(const QColor &background);
    void setCoverColor(const QColor &color);

signals:
    // A card or its cover was clicked (pressed and released on it), by card number 1..12.
    void cardClicked(int card);

private:
    Cards m_cards{};
    std::array<QLabel *, 12> m_covers{};
    shuffle::Order m_order{};
    int m_masu = 0;
    ClickGroup *m_clicks;
};

// The cover colour cycle: QBColor (iro + first) for this page, then iro moves on round `length` colours.
QColor takeCoverColor(int &iro, int length, int first = 1);

} // namespace ui
