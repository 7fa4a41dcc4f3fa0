#include "board/CardBoard.h"
#include "board/BoardViews.h"

#include "kit/LayoutTable.h"
#include "kit/ClickGroup.h"
#include "kit/Fonts.h"
#include "kit/Look.h"
#include "kit/Palette.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

namespace ui {

namespace {

// A card keeps a black border whatever the colour of its text, like a plain bordered label.
class CardLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (!look::hasBorder(this))
            return;
        QPainter p(this);
        p.setPen(QColor(0, 0, 0));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

CardBoard::CardBoard(QWidget *parent, ClickOn clicks)
    : QFrame(parent), m_clickOn(clicks), m_clicks(new ClickGroup(this))
{
    installBoardViews();
    setFocusPolicy(Qt::TabFocus);
    Keyboard::install();
    setObjectName(QStringLiteral("picmain"));
    connect(m_clicks, &ClickGroup::clicked, this, &CardBoard::cardClicked);
    look::setBorder(this, true);
    // The system window colour: white on a default desktop, the colour of a blank page.
    look::setBackground(this, QApplication::palette().color(QPalette::Base));

    for (int i = 1; i <= play::kCards; ++i) {
        auto *card = new CardLabel(this);
        card->setObjectName(QStringLiteral("lbl(%1)").arg(i));
        card->setAlignment(Qt::AlignCenter);
        // Long readings break between kana onto a second line instead of running off the card.
        card->setWordWrap(true);
        card->setFont(ui::font(kMincho, card->font().pointSizeF(), true));
        look::setBorder(card, true);
        look::setBackground(card, QApplication::palette().color(QPalette::Base));
        m_cards[i - 1] = card;
        // Both sides of a card go where its slot is, by the order of the deal.
        placedByParent(card);

        auto *cover = new QLabel(this);
        cover->setObjectName(QStringLiteral("lblb(%1)").arg(i));
        look::setBorder(cover, true);
        look::setBackground(cover, QColor(0, 255, 0));
        cover->hide();
        placedByParent(cover);
        m_covers[i - 1] = cover;
        // Only one side takes clicks; a click on the other falls through to the board.
        if (clicks == ClickOn::Cards) {
            m_clicks->add(card);
            cover->setAttribute(Qt::WA_TransparentForMouseEvents);
        } else {
            m_clicks->add(cover);
            card->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    for (int k = 0; k < play::kCards; ++k)
        m_order[k] = k + 1;
}

void CardBoard::setCell(int cell)
{
    m_cell = cell;
    place(m_order);
}

void CardBoard::place(const play::shuffle::Order &order)
{
    m_order = order;
    for (int k = 1; k <= play::kCards; ++k) {
        const QRect slot = slotRect(k);
        card(order[k - 1])->setGeometry(slot);
        cover(order[k - 1])->setGeometry(slot);
    }
    Keyboard::refresh();
}

// Slots are measured inside the border, as the board's own drawing area.
QRect CardBoard::slotRect(int slot) const
{
    const int r = (slot - 1) / 4, c = (slot - 1) % 4;
    return QRect(contentsRect().topLeft() + QPoint(3 * c * m_cell, 3 * r * m_cell), QSize(3 * m_cell, 3 * m_cell));
}

int CardBoard::slotOf(int card) const
{
    for (int k = 1; k <= play::kCards; ++k) {
        if (m_order[k - 1] == card)
            return k;
    }
    return 0;
}

bool CardBoard::clickable(int i) const
{
    return m_clickOn == ClickOn::Cards ? !card(i)->isHidden() : !cover(i)->isHidden();
}

void CardBoard::setCurrentSlot(int slot)
{
    m_slot = std::clamp(slot, 1, 12);
    Keyboard::refresh();
    passFocusToSide();
}

void CardBoard::passFocusToSide()
{
    if (hasFocus() && QAccessible::isActive()) {
        const int c = cardAt(m_slot);
        QAccessibleEvent focus(card(c)->isHidden() ? static_cast<QWidget *>(cover(c)) : card(c), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void CardBoard::focusFirstSlot()
{
    setCurrentSlot(1);
    setFocus(Qt::OtherFocusReason);
}

void CardBoard::keyPressEvent(QKeyEvent *event)
{
    const int row = (m_slot - 1) / 4, column = (m_slot - 1) % 4;
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrentSlot(row * 4 + std::max(column - 1, 0) + 1);
        return;
    case Qt::Key_Right:
        setCurrentSlot(row * 4 + std::min(column + 1, 3) + 1);
        return;
    case Qt::Key_Up:
        setCurrentSlot(std::max(row - 1, 0) * 4 + column + 1);
        return;
    case Qt::Key_Down:
        setCurrentSlot(std::min(row + 1, 2) * 4 + column + 1);
        return;
    case Qt::Key_J:
        if (!event->isAutoRepeat() && !(event->modifiers() & ~Qt::KeypadModifier))
            emit countersAsked();
        return;
    default:
        break;
    }
    if (Keyboard::isActivation(event)) {
        m_pressedKey = event->key();
        return;
    }
    if (!(event->isAutoRepeat() && m_pressedKey))
        QFrame::keyPressEvent(event);
}

// The click comes on the release, as the mouse's does, and only where a click of the mouse would
// land: on a card face up, or a cover where the cards lie face down; never on an empty slot.
void CardBoard::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat() || !m_pressedKey || event->key() != m_pressedKey) {
        QFrame::keyReleaseEvent(event);
        return;
    }
    m_pressedKey = 0;
    activateSlot(m_slot);
}

void CardBoard::activateSlot(int slot)
{
    const int c = cardAt(slot);
    if (clickable(c))
        emit cardClicked(c);
}

void CardBoard::tellReaders(int i)
{
    QWidget *up = card(i)->isHidden() ? static_cast<QWidget *>(cover(i)) : card(i);
    QAccessibleEvent named(up, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessible::State changed;
    changed.checked = true;
    changed.disabled = true;
    QAccessibleStateChangeEvent state(up, changed);
    QAccessible::updateAccessibility(&state);
}

void CardBoard::focusOutEvent(QFocusEvent *event)
{
    QFrame::focusOutEvent(event);
    m_pressedKey = 0;
}

void CardBoard::setChosen(int i, bool chosen)
{
    m_chosen[i - 1] = chosen;
    look::setBackground(card(i), chosen ? qbColor(7) : qbColor(15));
    tellReaders(i);
}

void CardBoard::coverCard(int i)
{
    card(i)->hide();
    cover(i)->show();
    tellReaders(i);
}

void CardBoard::uncoverCard(int i)
{
    cover(i)->hide();
    card(i)->show();
    tellReaders(i);
}

void CardBoard::showCards()
{
    for (int i = 1; i <= play::kCards; ++i)
        uncoverCard(i);
}

void CardBoard::coverAll()
{
    for (int i = 1; i <= play::kCards; ++i)
        coverCard(i);
}

void CardBoard::resetCards()
{
    for (int i = 1; i <= play::kCards; ++i)
        setChosen(i, false);
    showCards();
}

void CardBoard::setCoverColor(const QColor &color)
{
    for (QLabel *c : m_covers)
        look::setBackground(c, color);
}

QColor takeCoverColor(int &coverColor, int length, int first)
{
    const QColor color = qbColor(coverColor + first);
    coverColor = (coverColor + 1) % length;
    return color;
}

} // namespace ui
