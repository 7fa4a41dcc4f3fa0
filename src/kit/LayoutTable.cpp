/*
 * Places a screen's controls from tables of rows. applyLayout finds each row's control by object
 * name, sets its geometry from Lengths turned into pixels on the given cell, and marks it with a
 * property. checkEveryControlPlaced then walks every named child and stops the program at any
 * without that mark, so all tables and placedByParent calls must come before it.
 */
#include "kit/LayoutTable.h"

#include "kit/Fonts.h"
#include "kit/Layout.h"

#include <QWidget>
#include <QtGlobal>
#include <cmath>

namespace ui {

namespace {

// Set on each control a row has placed, or that its parent places.
constexpr char kPlaced[] = "kotonohaPlaced";

QByteArray screenName(const QWidget *root)
{
    return root->window()->objectName().toLatin1();
}

QWidget *named(QWidget *root, const QString &name)
{
    // The root itself is checked first, so a row may place the root as well as a child.
    QWidget *w = root->objectName() == name ? root : root->findChild<QWidget *>(name);
    if (!w)
        qFatal("%s: the layout row %s names no control", screenName(root).constData(), qPrintable(name));
    return w;
}

void place(QWidget *w, const Placement &row, Length left, Length top, int cell, QSize screen)
{
    // lround sends halves away from zero; right and bottom edges are rounded too, and sizes are
    // their differences: at cell 10, left 1.5 cells, width 1 cell gives x 15, width 10, and a
    // neighbour at 2.5 cells starts at 25.
    const auto px = [&](Length l) { return static_cast<int>(std::lround(l.pixels(cell, screen))); };
    const int x = px(left), y = px(top);
    w->setGeometry(x, y, px(left + row.width) - x, px(top + row.height) - y);
    w->setProperty(kPlaced, true);
    // A fontBase of 0 leaves the control's font as it is.
    if (row.fontBase > 0)
        setPointSize(w, scaledFontPoints(row.fontBase, screen.height()));
}

} // namespace

void applyLayout(QWidget *root, std::span<const Placement> table, int cell, QSize screen)
{
    for (const Placement &row : table) {
        const QString name = QString::fromLatin1(row.name);
        // A count of 0 means a single control under the row's plain name.
        if (row.repeat.count == 0) {
            place(named(root, name), row, row.left, row.top, cell, screen);
            continue;
        }
        for (int n = 0; n < row.repeat.count; ++n) {
            // With name "card", first 1 and count 3 this yields card(1), card(2), card(3), the nth
            // moved n steps from the row's left and top.
            const QString element = QStringLiteral("%1(%2)").arg(name).arg(row.repeat.first + n);
            place(named(root, element), row, row.left + n * row.repeat.stepLeft, row.top + n * row.repeat.stepTop,
                  cell, screen);
        }
    }
}

void placedByParent(QWidget *control)
{
    control->setProperty(kPlaced, true);
}

void checkEveryControlPlaced(QWidget *screen)
{
    const QList<QWidget *> controls = screen->findChildren<QWidget *>();
    for (const QWidget *w : controls) {
        const QString name = w->objectName();
        // Qt's own parts of a control carry names of their own.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || w->property(kPlaced).toBool())
            continue;
        qFatal("%s: the control %s is placed by no layout row", screenName(screen).constData(), qPrintable(name));
    }
}

int layOutGameScreen(QWidget *screen, std::span<const Placement> table, const QRect &area, CellRounding rounding)
{
    screen->setGeometry(area);
    const int unit = cell(area.height(), rounding);
    applyLayout(screen, table, unit, area.size());
    return unit;
}

} // namespace ui
