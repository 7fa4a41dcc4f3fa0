#include "ui/CardBoard.h"

#include "ui/LayoutTable.h"
#include "ui/ClickGroup.h"
#include "ui/Fonts.h"
#include "ui/Look.h"
#include "ui/Palette.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>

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
    : QFrame(parent), m_clicks(new ClickGroup(this))
{
    setObjectName(QStringLiteral("picmain"));
    connect(m_clicks, &ClickGroup::clicked, this, &CardBoard::cardClicked);
    look::setBorder(this, true);
    // The system window colour: white on a default desktop, the colour of a blank page.
    look::setBackground(this, QApplication::palette().color(QPalette::Base));

    for (int i = 1; i <= 12; ++i) {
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
    for (int k = 0; k < 12; ++k)
        m_order[k] = k + 1;
}

void CardBoard::setMasu(int masu)
{
    m_masu = masu;
    place(m_order);
}

void CardBoard::place(const shuffle::Order &junban)
{
    m_order = junban;
    // Slots are measured inside the border, as the board's own drawing area.
    const QPoint origin = contentsRect().topLeft();
    for (int k = 1; k <= 12; ++k) {
        const int r = (k - 1) / 4, c = (k - 1) % 4;
        const QRect slot(origin + QPoint(3 * c * m_masu, 3 * r * m_masu), QSize(3 * m_masu, 3 * m_masu));
        card(junban[k - 1])->setGeometry(slot);
        cover(junban[k - 1])->setGeometry(slot);
    }
}

void CardBoard::setCardBackground(int i, const QColor &color)
{
    look::setBackground(card(i), color);
}

void CardBoard::coverCard(int i)
{
    card(i)->hide();
    cover(i)->show();
}

void CardBoard::uncoverCard(int i)
{
    cover(i)->hide();
    card(i)->show();
}

void CardBoard::showCards()
{
    for (int i = 1; i <= 12; ++i)
        uncoverCard(i);
}

void CardBoard::coverAll()
{
    for (int i = 1; i <= 12; ++i)
        coverCard(i);
}

void CardBoard::resetCards(const QColor &background)
{
    for (int i = 1; i <= 12; ++i)
        setCardBackground(i, background);
    showCards();
}

void CardBoard::setCoverColor(const QColor &color)
{
    for (QLabel *c : m_covers)
        look::setBackground(c, color);
}

QColor takeCoverColor(int &iro, int length, int first)
{
    const QColor color = qbColor(iro + first);
    iro = (iro + 1) % length;
    return color;
}

} // namespace ui
