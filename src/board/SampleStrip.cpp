/*
 * Builds the strip's blue title and one bordered kanji label per pair. On strips with readings it
 * also makes a hidden reading label under each kanji label. Every accessor and setter takes a
 * 1-based pair number. clearMarks restores every face and hides the readings, and showMatched
 * marks one pair and reveals its reading.
 */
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

    // Pairs are numbered from 1 to match the object names; pair i lives in array slot i - 1.
    for (int i = 1; i <= play::kPairs; ++i) {
        auto *sampleLabel = new QLabel(this);
        sampleLabel->setObjectName(QStringLiteral("lblmihon(%1)").arg(i));
        sampleLabel->setAlignment(Qt::AlignCenter);
        sampleLabel->setFont(ui::font(kMincho, 44));
        look::setBackground(sampleLabel, qbColor(14));
        look::setBorder(sampleLabel, true);
        m_sampleLabels[i - 1] = sampleLabel;
        // With Readings::None the reading slots stay null from the arrays' value-initialisation.
        if (readings == Readings::None)
            continue;

        auto *readingLabel = new QLabel(this);
        readingLabel->setObjectName(QStringLiteral("lblyomi(%1)").arg(i));
        readingLabel->setAlignment(Qt::AlignCenter);
        readingLabel->setFont(ui::font(kMincho, 16, true));
        look::setBackground(readingLabel, QColor(192, 255, 192));
        look::setBorder(readingLabel, true);
        // Stays hidden until showMatched reveals it for a matched pair.
        readingLabel->hide();
        m_readingLabels[i - 1] = readingLabel;
    }
}

void SampleStrip::setKanji(int i, const QString &kanji)
{
    sampleLabel(i)->setText(kanji);
}

void SampleStrip::setReading(int i, const QString &reading)
{
    readingLabel(i)->setText(reading);
}

void SampleStrip::clearMarks()
{
    for (int i = 1; i <= play::kPairs; ++i) {
        look::setBackground(sampleLabel(i), qbColor(14));
        // This null check lets clearMarks run on a strip without readings; setReading and
        // showMatched use the label directly, so they need a strip made with Readings::Under.
        if (readingLabel(i))
            readingLabel(i)->hide();
    }
}

void SampleStrip::showMatched(int i, const QString &reading)
{
    look::setBackground(sampleLabel(i), qbColor(7));
    readingLabel(i)->setText(reading);
    readingLabel(i)->show();
}

} // namespace ui
