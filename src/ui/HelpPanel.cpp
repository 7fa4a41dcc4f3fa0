/*
 * Help panel that starts hidden: present() empties it, prints the given rows at the given size and
 * raises it, and any click on it hides it again.
 */
#include "ui/HelpPanel.h"

#include "ui/Fonts.h"

#include <QApplication>

namespace ui {

HelpPanel::HelpPanel(QWidget *parent)
    : PrintPanel(parent)
{
    setObjectName(QStringLiteral("pichelp"));
    setBackgroundColor(QApplication::palette().color(QPalette::Base));
    setFont(ui::font(kGothic, 12));
    hide();
    connect(this, &PrintPanel::clicked, this, &QWidget::hide);
}

void HelpPanel::present(std::span<const PrintRow> rows, int points)
{
    clear();
    setPointSize(this, points);
    printRows(*this, rows);
    raise();
    show();
}

} // namespace ui
