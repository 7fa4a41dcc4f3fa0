#pragma once

#include "play/Cards.h"

#include <QWidget>
#include <array>

class QLabel;

namespace ui {

// picmihon: the title line and the page's six kanji lblmihon(1)…(6), each with a place lblyomi(i)
// under it where its reading appears once the pair is matched (on the screens whose cards lie
// face up; the card-flip game's strip shows the kanji alone).
class SampleStrip : public QWidget
{
    Q_OBJECT
public:
    enum class Readings { Under, None };
    explicit SampleStrip(QWidget *parent = nullptr, Readings readings = Readings::Under);

    QLabel *title() const { return m_title; }
    QLabel *sampleLabel(int i) const { return m_sampleLabels[i - 1]; }
    // Nothing on a strip without readings.
    QLabel *readingLabel(int i) const { return m_readingLabels[i - 1]; }

    void setKanji(int i, const QString &kanji);
    void setReading(int i, const QString &reading);
    // Yellow boxes again and no readings shown; the captions stay.
    void clearMarks();
    // Pair i matched: its kanji greyed and its reading shown under it.
    void showMatched(int i, const QString &reading);

private:
    QLabel *m_title;
    std::array<QLabel *, play::kPairs> m_sampleLabels{};
    std::array<QLabel *, play::kPairs> m_readingLabels{};
};

} // namespace ui
