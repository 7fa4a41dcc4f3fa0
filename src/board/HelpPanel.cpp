/*
 * Shows printed help over the screen and takes it away on a click, on Escape, or on the release of
 * an activation key pressed on it. When the panel first comes up, it keeps the focused widget in a
 * QPointer and gives the focus back to it when the program hides the panel. helpRows builds the
 * standard rows and puts the caller's extra rows between the command list and the closing lines.
 */
#include "board/HelpPanel.h"

#include "kit/Fonts.h"
#include "kit/Keyboard.h"
#include "kit/Maker.h"

#include <QApplication>
#include <QKeyEvent>

namespace ui {

HelpPanel::HelpPanel(QWidget *parent)
    : PrintPanel(parent)
{
    setObjectName(QStringLiteral("pichelp"));
    setBackgroundColor(QApplication::palette().color(QPalette::Base));
    setFont(ui::font(kGothic, 12));
    hide();
    setFocusPolicy(Qt::TabFocus);
    Keyboard::markAsLayer(this);
    connect(this, &PrintPanel::clicked, this, &QWidget::hide);
}

void HelpPanel::present(std::span<const PrintRow> rows, int points)
{
    clear();
    setPointSize(this, points);
    printRows(*this, rows);
    raise();
    // The focus is recorded only when the panel comes up; presenting again while visible would
    // otherwise record the panel itself.
    if (!isVisible())
        m_returnFocus = window()->focusWidget();
    show();
    setFocus(Qt::OtherFocusReason);
}

void HelpPanel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    if (Keyboard::isActivation(event)) {
        // The click waits for this same key to be released, so the key-up is used here and not
        // sent to the widget that gets the focus next.
        m_pressedKey = event->key();
        return;
    }
    PrintPanel::keyPressEvent(event);
}

void HelpPanel::keyReleaseEvent(QKeyEvent *event)
{
    if (event->isAutoRepeat() || !m_pressedKey || event->key() != m_pressedKey) {
        PrintPanel::keyReleaseEvent(event);
        return;
    }
    m_pressedKey = 0;
    emit clicked();
}

void HelpPanel::hideEvent(QHideEvent *event)
{
    PrintPanel::hideEvent(event);
    // Cleared so that a release arriving after the panel is shown again cannot count as a click.
    m_pressedKey = 0;
    // A spontaneous hide comes from the window system, not from the panel closing, so the focus is
    // left where it is.
    if (!event->spontaneous() && m_returnFocus && m_returnFocus->isVisible())
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    m_returnFocus = nullptr;
}

std::vector<PrintRow> helpRows(const QString &nextLine, std::initializer_list<PrintRow> more)
{
    std::vector<PrintRow> rows{
        {12, 0, {}},
        {12, 10, QStringLiteral(u"このソフトの使い方")},
        {12, 0, {}},
        {12, 5, QStringLiteral(u"漢字とその読み方をクリックしてね。")},
        {12, 5, QStringLiteral(u"合っているとひっくりかえるよ。")},
        {12, 0, {}},
        // The blanks line the explanations up in a fixed-pitch font.
        {4, 2, QStringLiteral(u"やりなおし\u3000\u3000  初めからやりなおします。")},
        {4, 2, QStringLiteral(u"さいしょから\u3000\u3000同じ問題をもう一度します。")},
        {4, 2, nextLine},
        {4, 2, QStringLiteral(u"ほかの学年\u3000\u3000\u3000他の学年の問題をします。")},
        {4, 0, {}},
    };
    rows.insert(rows.end(), more);
    rows.insert(rows.end(), {
        {0, 7, QStringLiteral(u"読み終わったらここをクリックしてね。")},
        {0, 0, {}},
        {0, 0, {}},
        {0, 10, maker::kSchoolAndName},
    });
    return rows;
}

} // namespace ui
