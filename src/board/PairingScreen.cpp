#include "board/PairingScreen.h"

#include "bank/AlsoFits.h"
#include "kit/Blinker.h"
#include "board/BoardViews.h"
#include "board/CardBoard.h"
#include "kit/AccessibleViews.h"
#include "kit/Countdown.h"
#include "kit/LabelButton.h"
#include "kit/Layout.h"
#include "kit/Palette.h"
#include "kit/PictureBox.h"
#include "kit/PrintPanel.h"
#include "kit/PrintedText.h"
#include "program/Program.h"
#include "board/SampleStrip.h"
#include "board/TimeBar.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

namespace ui {

namespace {

using namespace lengths;

constexpr int kCoverColours = 15;
// Ticks of the countdown the kind words stay before the time bar takes the panel back.
constexpr int kKindWordsTicks = 3;

// Where the controls both screens have lie alike: left, top, width, height inside the parent in
// cells unless W or H (the screen's pixels), and the font base. Each screen's own table follows.
constexpr Placement kSharedLayout[] = {
    {"picmihon", M(0), M(0), M(12), M(3)},
    {"lblkanji", M(0), M(0), M(12), M(0.8), 24},
    {"lblmihon", M(0), M(0.8), M(2), M(1.4), 44, {1, 6, M(2)}},
    {"lblyomi", M(0), M(2.2), M(2), M(0.5), 16, {1, 6, M(2)}},
    {"picmain", M(0), M(3), M(12), M(9)},
    {"picten", M(12), M(0), M(4), H},
    {"lblmondaisu", M(0.2), M(0), M(3.6), M(0.6), 16},
    {"lblkai", M(0.2), M(0.5), M(3.6), M(0.6), 18},
    {"picsetumei", M(0.2), M(2.2), M(3.6), M(3.6), 16},
    {"imgten", M(0.2), M(2.2), M(3.6), M(3.6)},
    {"imgten2", M(0.2), M(2.2), M(3.6), M(3.6)},
    {"lbltugi", M(0.2), M(6), M(3.6), M(1), 32},
};

} // namespace

PairingScreen::PairingScreen(Program &program, play::shuffle::RandomFactory random, const SidePanel::Parts &pictures,
                             Lasting lasting, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_program(program), m_random(std::move(random)),
      m_coverColor(lasting.coverColor)
{
    setWindowTitle(QStringLiteral(u"ことのは丸　Ver 3"));

    // Created bottom first: whatever a screen adds afterwards lies above these.
    m_board = new CardBoard(this);
    m_strip = new SampleStrip(this);
    m_side = new SidePanel(pictures, this);

    m_next = addCommand({QStringLiteral("lbltugi"), QStringLiteral(u"つ　ぎ"), QColor(255, 0, 0),
                         QStringLiteral(u"次のページにすすめるよ")});
    m_redo = addCommand(SidePanel::redo());

    m_countdown = new Countdown(this);
    m_redoBlinker = new Blinker(m_redo, lasting.redoPhase, this);
    m_nextBlinker = new Blinker(m_next, lasting.nextPhase, this);
    m_bar = std::make_unique<TimeBar>(*m_side->explanation());

    // Queued: the pairing rule may open a box or end the page, which should not happen inside the
    // mouse event of a card whose window could be closed meanwhile.
    connect(m_board, &CardBoard::cardClicked, this, &PairingScreen::cardClicked, Qt::QueuedConnection);
    connect(m_countdown, &Countdown::shown, this, &PairingScreen::onCountdownShown);
    connect(m_countdown, &Countdown::timedOut, this, &PairingScreen::timeUp);
    connect(m_board, &CardBoard::countersAsked, this, [this] {
        announce(this, m_side->countersInWords(pageSeconds() != 0, m_countdown->secondsLeft()));
    });
}

PairingScreen::~PairingScreen() = default;

const play::shuffle::Order &PairingScreen::order() const
{
    return m_board->order();
}

void PairingScreen::layOut(const QRect &area, std::span<const Placement> table)
{
    m_clientHeight = area.height();
    m_cell = layOutGameScreen(this, kSharedLayout, area, CellRounding::HalfToEven);
    applyLayout(this, table, m_cell, area.size());
    m_board->setCell(m_cell);
}

LabelButton *PairingScreen::addCommand(const SidePanel::Command &command)
{
    LabelButton *b = m_side->addCommand(command);
    m_commands.push_back(b);
    return b;
}

// ---- Shuffles and the explanation text ----

void PairingScreen::deal()
{
    m_board->place(play::shuffle::deal(m_random()));
    m_board->showCards();
}

void PairingScreen::reshuffle()
{
    m_board->place(play::shuffle::reshuffle(m_random()));
}

namespace {

// The words broken only at their blanks into as few lines as the panel's width allows.
std::vector<PrintRow> brokenAtBlanks(const QString &words, const QFontMetricsF &metrics, qreal room, int qbColor,
                                     qreal scale)
{
    const QChar blank(0x3000);
    std::vector<PrintRow> lines;
    QString line;
    for (const QString &word : words.split(blank)) {
        const QString longer = line.isEmpty() ? word : line + blank + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            lines.push_back({qbColor, 0, line, scale});
            line = word;
        } else {
            line = longer;
        }
    }
    lines.push_back({qbColor, 0, line, scale});
    return lines;
}

// The words at the largest size (up to the font's own) at which they fit the panel's width and,
// with `linesBelow` lines of the font under them, the height of `usualLines` lines of it.
std::vector<PrintRow> fittedAbove(const PrintPanel &panel, const QString &words, int qbColor, int linesBelow,
                                  int usualLines)
{
    const qreal lineHeight = QFontMetricsF(panel.font()).height();
    std::vector<PrintRow> lines;
    for (qreal scale = 1.0; scale >= 0.5; scale -= 0.05) {
        const QFontMetricsF metrics(panel.scaledFont(scale));
        lines = brokenAtBlanks(words, metrics, panel.drawableSize().width(), qbColor, scale);
        if (lines.size() * metrics.height() + linesBelow * lineHeight <= usualLines * lineHeight)
            break;
    }
    return lines;
}

} // namespace

std::vector<PrintRow> PairingScreen::usualExplanation() const
{
    return {
        {PrintRow::kKeepColor, 0, {}},
        {9, 0, QStringLiteral(u"じかんは")},
        {9, 3, pageSeconds() == 0 ? QStringLiteral(u"なしだよ") : QString::number(pageSeconds()) + QStringLiteral(u"びょうだよ")},
        {2, 0, QStringLiteral(u"漢字と")},
        {2, 3, QStringLiteral(u"よみがなを")},
        {12, 0, QStringLiteral(u"あわせてね。")},
        {PrintRow::kKeepColor, 0, {}},
        {9, 3, QStringLiteral(u"がんばれ")},
    };
}

void PairingScreen::printExplanation()
{
    m_kindTicksLeft = 0;
    m_kindWordsShown = false;
    const std::vector<PrintRow> rows = usualExplanation();
    printRows(*m_side->explanation(), rows);
}

// The usual lines less their empty ones, under the kind words, which take those lines' room.
void PairingScreen::printKindExplanation()
{
    std::vector<PrintRow> below;
    for (const PrintRow &row : usualExplanation()) {
        if (!row.text.isEmpty())
            below.push_back(row);
    }
    std::vector<PrintRow> rows = fittedAbove(*m_side->explanation(), QStringLiteral(u"それも　よみかたの　ひとつ！"), 13,
                                             int(below.size()), int(usualExplanation().size()));
    rows.insert(rows.end(), below.begin(), below.end());
    printRows(*m_side->explanation(), rows);
    m_kindWordsShown = true;
    m_kindTicksLeft = kKindWordsTicks;
}

void PairingScreen::putKindWordsAway()
{
    if (!m_kindWordsShown)
        return;
    m_kindWordsShown = false;
    m_kindTicksLeft = 0;
    if (pageSeconds() == 0)
        printExplanation();
    else if (m_countdown->isActive())
        startTimeBar();
}

// ---- Steps the page set-ups share ----

void PairingScreen::freshPage(bool readingsFromCards)
{
    m_kindTicksLeft = 0;
    m_kindWordsShown = false;
    resetCards();
    copyKanjiToStrip();
    m_strip->clearMarks();
    copyReadingsToStrip(readingsFromCards);
    startCountdown();
    m_board->focusFirstSlot();
}

void PairingScreen::closePageStart(bool timeUpPictureToo)
{
    disableCommands();
    hidePictures(timeUpPictureToo);
    m_side->showExplanation();
}

void PairingScreen::stopBlinking()
{
    m_nextBlinker->stop();
    m_redoBlinker->stop();
}

void PairingScreen::cycleCoverColour()
{
    m_board->setCoverColor(takeCoverColor(m_coverColor, kCoverColours));
}

void PairingScreen::copyKanjiToStrip()
{
    for (int i = 1; i <= play::kPairs; ++i)
        m_strip->setKanji(i, m_board->card(i)->text());
}

void PairingScreen::copyReadingsToStrip(bool fromCards)
{
    for (int i = 1; i <= play::kPairs; ++i)
        m_strip->setReading(i, fromCards ? m_board->card(i + play::kPairs)->text() : QString());
}

void PairingScreen::resetCards()
{
    m_board->resetCards();
}

int PairingScreen::pageSeconds() const
{
    return m_program.state.secondsPerPage;
}

// No time at all: no countdown, no seconds, no bar; the explanation stays.
void PairingScreen::startCountdown()
{
    if (pageSeconds() == 0) {
        m_countdown->stop();
        m_side->time()->clear();
        m_bar->hide();
        return;
    }
    m_countdown->start(pageSeconds());
}

void PairingScreen::disableCommands()
{
    for (LabelButton *b : m_commands)
        b->setEnabled(false);
}

void PairingScreen::hidePictures(bool timeUpToo)
{
    m_side->clearedPicture()->hide();
    if (timeUpToo)
        m_side->timeUpPicture()->hide();
}

// ---- Play ----

PlayState PairingScreen::playState() const
{
    return {m_pairing.pairsFound(), m_pairing.choosing() ? 1 : 0, m_pairing.chosenCard(), m_pairing.pausing() ? 1 : 0};
}

void PairingScreen::cardClicked(int i)
{
    const play::Outcome outcome = m_pairing.click(i);
    switch (outcome.kind) {
    case play::Outcome::Kind::Ignored:
        return;
    case play::Outcome::Kind::Chosen:
        putKindWordsAway();
        m_board->setChosen(i, true);
        announce(this, m_board->card(i)->text() + QStringLiteral(u"　") + QString::fromUtf16(accessiblenames::kChosen));
        return;
    case play::Outcome::Kind::PairFound:
        showPairFound(outcome);
        return;
    case play::Outcome::Kind::WrongPair:
        showWrongPair(outcome);
        return;
    }
}

void PairingScreen::showPairFound(const play::Outcome &pair)
{
    m_board->setChosen(pair.card, true);
    showTries(m_pairing.tries());
    m_board->coverCard(pair.card);
    m_board->coverCard(pair.first);
    m_strip->showMatched(pair.pair(), m_board->card(pair.pair() + play::kPairs)->text());
    // The test counts no tries on the screen, and says none.
    const int tries = m_side->triesCounter() ? m_pairing.tries() : -1;
    announce(this, spoken::withTries(pair.pageCleared ? spoken::kPageCleared : spoken::kRightPair, tries));
    if (soundOn())
        m_program.sound.beep();
    pairFound(pair);
    if (pair.pageCleared)
        pageCleared();
}

void PairingScreen::showWrongPair(const play::Outcome &pair)
{
    m_board->setChosen(pair.card, true);
    showTries(m_pairing.tries());
    announce(this, QString::fromUtf16(spoken::kWrongPair));
    if (readingAlsoFits(pair))
        printKindExplanation();
    wrongPair(pair);
    // The countdown and the command labels go on during the pause; the screen may even be
    // closed, or the program ended, before it is over.
    m_program.pause.after(1000, this, [this, pair] {
        if (m_program.navigator.ending() || m_closed)
            return;
        m_side->showExplanation();
        m_pairing.pauseOver();
        m_board->setChosen(pair.card, false);
        m_board->setChosen(pair.first, false);
    });
}

bool PairingScreen::readingAlsoFits(const play::Outcome &pair) const
{
    const int kanjiCard = qMin(pair.card, pair.first), readingCard = qMax(pair.card, pair.first);
    if (kanjiCard > play::kPairs || readingCard <= play::kPairs)
        return false;
    const auto text = [this](int card) { return m_board->card(card)->text().toStdU16String(); };
    return bank::alsoFits(text(play::kumi(readingCard)), text(readingCard), text(kanjiCard));
}

void PairingScreen::onCountdownShown(int secondsLeft)
{
    m_side->time()->setText(QString::number(secondsLeft));
    if (m_kindTicksLeft > 0) {
        --m_kindTicksLeft;
        return;
    }
    m_kindWordsShown = false;
    startTimeBar();
}

void PairingScreen::startTimeBar()
{
    m_bar->draw(pageSeconds(), m_countdown->secondsLeft());
}

void PairingScreen::timeUp()
{
    m_side->showPicture(m_side->timeUpPicture());
    m_program.boxes.inform(this, QStringLiteral(u"おしかったね。\rもう一度がんばれ。"), QStringLiteral(u"じかんぎれ"), [this] {
        m_pairing.timeUp();
        for (int i = 1; i <= play::kCards; ++i)
            m_board->coverCard(i);
        // A timed-out page cannot be skipped: everything but つ　ぎ.
        for (LabelButton *b : m_commands)
            b->setEnabled(b != m_next);
        m_redoBlinker->start();
    });
}

void PairingScreen::showPageCleared()
{
    for (LabelButton *b : m_commands)
        b->setEnabled(true);
    m_countdown->stop();
    m_side->showPicture(m_side->clearedPicture());
    m_nextBlinker->start();
}

void PairingScreen::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    m_closed = true;
    m_pairing.close();
    // A closed screen may wait a while for its deletion; no tick may open a box for it meanwhile.
    m_countdown->stop();
    m_redoBlinker->stop();
    m_nextBlinker->stop();
}

} // namespace ui
