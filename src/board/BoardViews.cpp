#include "board/BoardViews.h"

#include "board/CardBoard.h"
#include "board/GradeChooser.h"
#include "board/SidePanel.h"
#include "board/TimeBar.h"
#include "kit/AccessibleViews.h"
#include "kit/PictureBox.h"
#include "kit/PrintPanel.h"

#include <QLabel>

namespace ui {

namespace {

// One of the twelve places of a board: the side of the card that lies up in that place.
class CardSide : public QAccessibleWidget
{
public:
    // Made as the label is made, before the board has numbered it: its number is looked up later.
    CardSide(QWidget *w, CardBoard *board) : QAccessibleWidget(w, QAccessible::Button), m_board(board) {}

    int slot() const { return m_board->slotOf(card()); }
    bool faceUp() const { return !m_board->card(card())->isHidden(); }
    bool faceDown() const { return !faceUp() && m_board->clickable(card()); }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QString();
        // Only the face's own side says what is written on it, and only while it lies face up; a
        // card picked in a face-up game says so.
        if (isFace() && faceUp()) {
            const QString face = m_board->card(card())->text();
            if (m_board->clickable(card()) && m_board->isChosen(card()))
                return face + QStringLiteral(u"　") + QString::fromUtf16(accessiblenames::kChosen);
            return face;
        }
        const int k = slot();
        const QString place = fullWidthNumber((k - 1) / 4 + 1) + QStringLiteral(u"だんめ　") + fullWidthNumber((k - 1) % 4 + 1)
                              + QStringLiteral(u"ばんめ");
        const QString what = QString::fromUtf16(faceDown() ? accessiblenames::kFaceDown : accessiblenames::kEmptyPlace);
        return what + QStringLiteral(u"　") + place;
    }
    // A place a pair has left is a button that cannot be pressed, not a label: Orca reads the
    // labels of a panel as the focus comes into it, and would read out every empty place.
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focusable = true;
        s.focused = m_board->hasFocus() && m_board->currentSlot() == slot();
        if (faceUp()) {
            s.checkable = true;
            // A face-up card of the card-flip game has been turned by the child.
            const bool chosen = m_board->clickable(card()) ? m_board->isChosen(card()) : true;
            s.checked = chosen;
            s.selected = chosen;
        }
        if (!faceUp() && !faceDown())
            s.disabled = true;
        return s;
    }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_board); }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QStringList actionNames() const override
    {
        return m_board->clickable(card()) ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            m_board->activateSlot(slot());
    }

private:
    int card() const
    {
        for (int i = 1; i <= play::kCards; ++i) {
            if (m_board->card(i) == widget() || m_board->cover(i) == widget())
                return i;
        }
        return 1;
    }
    bool isFace() const { return m_board->card(card()) == widget(); }

    CardBoard *m_board;
};

// The board shows only the side that lies up in each of its twelve places, in place order.
class BoardAccessible : public QAccessibleWidget
{
public:
    explicit BoardAccessible(CardBoard *board) : QAccessibleWidget(board, QAccessible::Grouping), m_board(board) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral(u"カード") : QString();
    }
    // The focus is on the current place, never on the board: a reader that looks for what has the
    // focus (as Orca does when a window comes back) finds the place and speaks it alone, not the
    // board with its twelve places.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        return s;
    }
    int childCount() const override { return 12; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= 12)
            return nullptr;
        const int c = m_board->cardAt(index + 1);
        QWidget *side = m_board->card(c)->isHidden() ? static_cast<QWidget *>(m_board->cover(c)) : m_board->card(c);
        return QAccessible::queryAccessibleInterface(side);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < play::kCards; ++i) {
            if (this->child(i) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        return m_board->hasFocus() ? child(m_board->currentSlot() - 1) : nullptr;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (int i = 0; i < play::kCards; ++i) {
            QAccessibleInterface *c = child(i);
            if (c && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }

private:
    CardBoard *m_board;
};

// The labels of the side panel; the seconds and the tries read as words: "のこり 7 びょう",
// "3 かい". Made as the label is made, before it has its name: which counter it is is looked up later.
class Counter : public QAccessibleWidget
{
public:
    explicit Counter(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        const QString shown = static_cast<QLabel *>(widget())->text();
        bool number = false;
        shown.toInt(&number);
        if (number && widget()->objectName() == QLatin1String("lbltime"))
            return secondsLeftWords(shown.toInt());
        if (number && widget()->objectName() == QLatin1String("lblten"))
            return shown + QStringLiteral(u" かい");
        return shown;
    }
};

// The time bar: a progress bar named じかん that reads the seconds left as its description,
// "のこり 7 びょう", when a reader asks for it. It tells no reader of its ticks, and has no value
// that a reader would read out as a percentage while the page runs.
class TimeMeterAccessible : public QAccessibleWidget
{
public:
    explicit TimeMeterAccessible(TimeMeter *meter)
        : QAccessibleWidget(meter, QAccessible::ProgressBar), m_meter(meter)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QStringLiteral(u"じかん");
        if (t == QAccessible::Description)
            return secondsLeftWords(m_meter->secondsLeft());
        return QString();
    }

private:
    TimeMeter *m_meter;
};

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return nullptr;
    if (auto *board = qobject_cast<CardBoard *>(w->parentWidget()); board && qobject_cast<QLabel *>(w))
        return new CardSide(w, board);
    if (auto *board = qobject_cast<CardBoard *>(w))
        return new BoardAccessible(board);
    if (auto *meter = qobject_cast<TimeMeter *>(w))
        return new TimeMeterAccessible(meter);
    // The kit's own controls keep the kit's views, wherever they sit.
    if (LabelAsButton::isButton(w) || qobject_cast<PictureBox *>(w) || qobject_cast<PrintPanel *>(w))
        return nullptr;
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (qobject_cast<SidePanel *>(w->parentWidget()))
            return new Counter(label);
        if (qobject_cast<GradeChooser *>(w->parentWidget()))
            return new LabelAsButton(w);
    }
    return nullptr;
}

} // namespace

QString fullWidthNumber(int n)
{
    QString s = QString::number(n);
    for (QChar &c : s) {
        if (c.isDigit())
            c = QChar(c.unicode() - u'0' + u'０');
    }
    return s;
}

QString spoken::withTries(const char16_t *what, int tries)
{
    const QString words = QString::fromUtf16(what);
    return tries < 0 ? words : words + QStringLiteral(u"　") + fullWidthNumber(tries) + QStringLiteral(u"かい");
}

QString secondsLeftWords(int seconds)
{
    return QStringLiteral(u"のこり ") + QString::number(seconds) + QStringLiteral(u" びょう");
}

void installBoardViews()
{
    addAccessibleViews(factory);
}

} // namespace ui
