/*
 * Places a screen's widgets from a table whose rows name one widget or a numbered series, turning
 * Length positions into pixels from the masu and screen size. layOutGameScreen sets the screen's
 * geometry, derives the masu from its height, applies the table and returns that masu.
 */
#include "ui/LayoutTable.h"

#include "ui/Fonts.h"
#include "ui/Layout.h"

#include <QWidget>
#include <cmath>

namespace ui {

namespace {

void place(QWidget *w, const Placement &row, Length left, Length top, int masu, QSize screen)
{
    const auto px = [&](Length l) { return static_cast<int>(std::lround(l.pixels(masu, screen))); };
    const int x = px(left), y = px(top);
    // As in masuRect, both edges are rounded and the size is their difference, so adjoining
    // widgets share an edge exactly.
    w->setGeometry(x, y, px(left + row.width) - x, px(top + row.height) - y);
    if (row.fontBase > 0)
        setPointSize(w, scaledFontPoints(row.fontBase, screen.height()));
}

} // namespace

void applyLayout(QWidget *root, std::span<const Placement> table, int masu, QSize screen)
{
    for (const Placement &row : table) {
        const QString name = QString::fromLatin1(row.name);
        // A count of zero means a single widget, which is the root itself when the name is its
        // own.
        if (row.repeat.count == 0) {
            QWidget *w = root->objectName() == name ? root : root->findChild<QWidget *>(name);
            Q_ASSERT_X(w, "applyLayout", row.name);
            if (w)
                place(w, row, row.left, row.top, masu, screen);
            continue;
        }
        for (int n = 0; n < row.repeat.count; ++n) {
            // A row "lbl" with first 1 and count 3 finds lbl(1), lbl(2) and lbl(3), each shifted
            // by one more step.
            const QString element = QStringLiteral("%1(%2)").arg(name).arg(row.repeat.first + n);
            QWidget *w = root->findChild<QWidget *>(element);
            Q_ASSERT_X(w, "applyLayout", qPrintable(element));
            if (w)
                place(w, row, row.left + n * row.repeat.stepLeft, row.top + n * row.repeat.stepTop, masu, screen);
        }
    }
}

int layOutGameScreen(QWidget *screen, std::span<const Placement> table, const QRect &area, MasuRounding rounding)
{
    screen->setGeometry(area);
    const int unit = masu(area.height(), rounding);
    applyLayout(screen, table, unit, area.size());
    return unit;
}

} // namespace ui
