#include "board/SampleStrip.h"

#include "kit/Fonts.h"
#include "kit/Look.h"
#include "kit/Palette.h"

#include <QLabel>

namespace ui {

SampleStrip::SampleStrip(QWidget *parent, Readings readings)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("picmihon"));
    look::setBackground(this, QColor(128, 255, 255));

    m_title = new QLabel(QStringLiteral(u"で て く る か ん じ"), this);
    m_title->setObjectName(QStringLiteral("lblkanji"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(ui::font(kGothic, 24, true));
    look::setTextColor(m_title, QColor(0, 0, 255));
    look::setTransparent(m_title);

    for (int i = 1; i <= 6; ++i) {
        auto *mihon = new QLabel(this);
        mihon->setObjectName(QStringLiteral("lblmihon(%1)").arg(i));
        mihon->setAlignment(Qt::AlignCenter);
        mihon->setFont(ui::font(kMincho, 44));
        look::setBackground(mihon, qbColor(14));
        look::setBorder(mihon, true);
        m_mihon[i - 1] = mihon;
        if (readings == Readings::None)
            continue;

        auto *yomi = new QLabel(this);
        yomi->setObjectName(QStringLiteral("lblyomi(%1)").arg(i));
        yomi->setAlignment(Qt::AlignCenter);
        yomi->setFont(ui::font(kMincho, 16, true));
        look::setBackground(yomi, QColor(192, 255, 192));
        look::setBorder(yomi, true);
        yomi->hide();
        m_yomi[i - 1] = yomi;
    }
}

void SampleStrip::setKanji(int i, const QString &kanji)
{
    mihon(i)->setText(kanji);
}

void SampleStrip::setReading(int i, const QString &reading)
{
    yomi(i)->setText(reading);
}

void SampleStrip::clearMarks()
{
    for (int i = 1; i <= 6; ++i) {
        look::setBackground(mihon(i), qbColor(14));
        if (yomi(i))
            yomi(i)->hide();
    }
}

void SampleStrip::showMatched(int i, const QString &reading)
{
    look::setBackground(mihon(i), qbColor(7));
    yomi(i)->setText(reading);
    yomi(i)->show();
}

} // namespace ui
