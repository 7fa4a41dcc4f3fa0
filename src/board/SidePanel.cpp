#include "board/SidePanel.h"
#include "board/BoardViews.h"

#include "kit/Fonts.h"
#include "kit/LabelButton.h"
#include "kit/Look.h"
#include "kit/PictureBox.h"
#include "kit/PrintPanel.h"

#include <QApplication>
#include <QLabel>

namespace ui {

namespace {

QLabel *counter(QWidget *parent, const QString &name, const QColor &background)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(ui::font(kGothic, 12, true));
    look::setBackground(l, background);
    look::setBorder(l, true);
    return l;
}

} // namespace

SidePanel::SidePanel(const Parts &parts, QWidget *parent)
    : QWidget(parent)
{
    installBoardViews();
    setObjectName(QStringLiteral("picten"));
    look::setBackground(this, QColor(128, 255, 255));

    m_problemCount = new QLabel(this);
    m_problemCount->setObjectName(QStringLiteral("lblmondaisu"));
    // Its box runs a tenth of the layout unit under the page counter: the letters hang from the
    // top of the box, clear of that strip, instead of centred into it.
    m_problemCount->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The page totals of grades 2 to 5 end in blanks; wrapped, the blanks hang past the line end
    // instead of pushing the words out of a narrow label.
    m_problemCount->setWordWrap(true);
    m_problemCount->setFont(ui::font(kGothic, 12));
    look::setTransparent(m_problemCount);

    m_pageCounter = counter(this, QStringLiteral("lblkai"), QColor(255, 128, 0));
    m_time = counter(this, QStringLiteral("lbltime"), QColor(255, 255, 255));
    if (parts.triesCounter)
        m_triesCounter = counter(this, QStringLiteral("lblten"), QColor(255, 255, 0));

    // The pictures first, so the explanation panel lies above them.
    m_clearedPicture = new PictureBox(parts.clearedPicture, this);
    m_clearedPicture->setObjectName(QStringLiteral("imgten"));
    // Shown for a cleared page or a found pair, and for a time-up or a wrong pair.
    m_clearedPicture->setAccessibleName(QStringLiteral(u"できたね"));
    m_clearedPicture->hide();
    m_timeUpPicture = new PictureBox(parts.timeUpPicture, this);
    m_timeUpPicture->setObjectName(QStringLiteral("imgten2"));
    m_timeUpPicture->setAccessibleName(QStringLiteral(u"ざんねん"));
    m_timeUpPicture->hide();

    m_explanation = new PrintPanel(this);
    m_explanation->setObjectName(QStringLiteral("picsetumei"));
    m_explanation->setFont(ui::font(kGothic, 12, true));
    m_explanation->setBackgroundColor(QColor(192, 255, 192));
}

SidePanel::Command SidePanel::redo()
{
    return {QStringLiteral("lblyarinaosi"), QStringLiteral(u"やりなおす"), QColor(255, 128, 255),
            QStringLiteral(u"今のページをやりなおせるよ")};
}

SidePanel::Command SidePanel::restart()
{
    return {QStringLiteral("lblsaisyo"), QStringLiteral(u"さいしょから"), QColor(192, 192, 0),
            QStringLiteral(u"さいしょからやりなおせるよ")};
}

SidePanel::Command SidePanel::hoka()
{
    return {QStringLiteral("lblhoka"), QStringLiteral(u"ほかの学年"), QColor(128, 255, 128),
            QStringLiteral(u"他の学年のもんだいができるよ")};
}

SidePanel::Command SidePanel::end()
{
    return {QStringLiteral("lblend"), QStringLiteral(u"おわり"), QApplication::palette().color(QPalette::Button),
            QStringLiteral(u"終わりにするよ")};
}

SidePanel::Command SidePanel::help()
{
    return {QStringLiteral("lblhelp"), QStringLiteral(u"つかいかた"), QColor(0, 255, 255),
            QStringLiteral(u"このソフトの使い方がわかるよ")};
}

LabelButton *SidePanel::addCommand(const QString &name, const QString &caption, const QColor &background,
                                   const QString &tip)
{
    auto *b = new LabelButton(caption, this);
    b->setObjectName(name);
    b->setFont(ui::font(kGothic, 12, true));
    look::setBackground(b, background);
    b->setToolTip(tip);
    b->setEnabled(false);
    return b;
}

QString SidePanel::countersInWords(bool timed, int secondsLeft) const
{
    QStringList words;
    if (!timed) {
        words.append(QString::fromUtf16(spoken::kNoTime));
    } else {
        bool number = false;
        const int shown = m_time->text().toInt(&number);
        words.append(secondsLeftWords(number ? shown : secondsLeft));
    }
    if (m_triesCounter && !m_triesCounter->text().isEmpty())
        words.append(m_triesCounter->text() + QStringLiteral(u" かい"));
    return words.join(QStringLiteral(u"　"));
}

void SidePanel::showExplanation()
{
    m_explanation->show();
}

void SidePanel::showPicture(PictureBox *picture)
{
    m_explanation->hide();
    picture->show();
}

} // namespace ui
