/*
 * Builds the tool panel: a red caption over one radio button per time limit in the parts, a sound
 * box with on and off radios, and the 表紙へ and おわり push buttons. The panel keeps no choice of its
 * own. Each control only reports through a signal: limitChosen with that limit's seconds,
 * soundChosen with 0 for on and 1 for off, backToCover and endChosen, all left for the owner to
 * act on.
 */
#include "board/ToolPanel.h"

#include "kit/Fonts.h"
#include "kit/Look.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace ui {

namespace {

QLabel *redCaption(QWidget *parent, const QString &name, const QString &text, Qt::Alignment align)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(align);
    l->setFont(ui::font(ui::kGothic, 12, true));
    ui::look::setTextColor(l, QColor(255, 0, 0));
    return l;
}

QPushButton *command(QWidget *parent, const QString &name, const QString &text, const QColor &face,
                     const QString &tip)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    // Reached by Tab but not focused by a click.
    b->setFocusPolicy(Qt::TabFocus);
    // Only the Button role changes, on a copy of the button's own palette, so its other colours
    // stay as they were.
    QPalette p = b->palette();
    p.setColor(QPalette::Button, face);
    b->setPalette(p);
    return b;
}

} // namespace

ToolPanel::ToolPanel(const Parts &parts, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pictool"));
    ui::look::setBackground(this, QColor(255, 255, 255));
    ui::look::setBorder(this, true);

    redCaption(this, QStringLiteral("lbltool"), QStringLiteral(u"せいげんじかん"), Qt::AlignLeft | Qt::AlignVCenter);

    // A separate group keeps the limit radios exclusive among themselves without touching the
    // sound pair.
    auto *limitGroup = new QButtonGroup(this);
    int n = 0;
    for (const Limit &l : parts.limits) {
        // Only unnamed limits take generated names, counted in order: named, unnamed, unnamed
        // gives the last two Option1 and Option2.
        QRadioButton *o = option(this, l.name.isEmpty() ? QStringLiteral("Option%1").arg(++n) : l.name, l.caption, l.tip);
        if (!l.spoken.isEmpty())
            o->setAccessibleName(l.spoken);
        limitGroup->addButton(o);
        // In the exclusive group, if several limits are marked selected, the last one checked
        // stays checked.
        o->setChecked(l.selected);
        // The seconds are captured by value, so each button emits its own limit.
        connect(o, &QRadioButton::clicked, this, [this, s = l.seconds] { emit limitChosen(s); });
    }

    auto *soundPanel = new QWidget(this);
    soundPanel->setObjectName(QStringLiteral("picoto"));
    ui::look::setBackground(soundPanel, QColor(255, 255, 255));
    redCaption(soundPanel, QStringLiteral("lbloto"), QStringLiteral(u"おと"), Qt::AlignCenter);
    auto *soundGroup = new QButtonGroup(this);
    // The sound radios are numbered after the unnamed limits: with two unnamed limits they become
    // Option3 and Option4.
    QRadioButton *on = option(soundPanel, QStringLiteral("Option%1").arg(n + 1), QStringLiteral(u"音あり"),
                              QStringLiteral(u"音がでるよ"));
    QRadioButton *off = option(soundPanel, QStringLiteral("Option%1").arg(n + 2), QStringLiteral(u"音なし"), parts.soundOffTip);
    soundGroup->addButton(on);
    soundGroup->addButton(off);
    // Sound starts on, matching PracticeShell::open, which sets its flag back to 0.
    on->setChecked(true);
    connect(on, &QRadioButton::clicked, this, [this] { emit soundChosen(0); });
    connect(off, &QRadioButton::clicked, this, [this] { emit soundChosen(1); });

    QPushButton *back = command(this, parts.backName, QStringLiteral(u"表紙へ"), parts.backFace,
                                QStringLiteral(u"表紙へもどります"));
    connect(back, &QPushButton::clicked, this, &ToolPanel::backToCover);
    QPushButton *end = command(this, QStringLiteral("cmdend"), QStringLiteral(u"おわり"), parts.endFace,
                               QStringLiteral(u"終わりにするよ"));
    connect(end, &QPushButton::clicked, this, &ToolPanel::endChosen);
}

QRadioButton *ToolPanel::option(QWidget *parent, const QString &name, const QString &caption, const QString &tip)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    o->setFont(ui::font(ui::kGothic, 12, true));
    o->setToolTip(tip);
    o->setFocusPolicy(Qt::TabFocus);
    return o;
}

} // namespace ui
