#include "screens/cardflip/CardFlipScreen.h"

#include "board/PageLoader.h"
#include "bank/QuestionBank.h"
#include "play/Rating.h"
#include "board/BoardViews.h"
#include "board/CardBoard.h"
#include "kit/AccessibleViews.h"
#include "kit/Countdown.h"
#include "kit/Fonts.h"
#include "board/GradeChooser.h"
#include "board/HelpPanel.h"
#include "kit/LabelButton.h"
#include "kit/Layout.h"
#include "kit/LayoutTable.h"
#include "kit/Look.h"
#include "kit/PictureBox.h"
#include "kit/PrintPanel.h"
#include "kit/PrintedText.h"
#include "program/Program.h"
#include "board/SampleStrip.h"
#include "board/SidePanel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <vector>

namespace {

const QString kChooserPicture = QStringLiteral("fancy_dress.svg");

using namespace ui::lengths;
using ui::Placement;

// Left, top, width, height inside the parent, in cells unless W or H (the screen's pixels); font
// base. Fractions stand as they are: the table places edges, not whole cell.
constexpr Placement kLayout[] = {
    {"picmain", M(0), M(3), M(12), M(9)},
    // A quarter of the free width from the left: the prompt sits left of the middle on purpose.
    {"lblerabu", (W - M(10)) / 4, M(2.5), M(10), M(1), 20},
    {"lblgakunen", M(3), M(4), M(4), M(2), 40, {1, 3, {}, M(2)}},
    {"lblgakunen", M(9), M(4), M(4), M(2), 40, {4, 3, {}, M(2)}},
    {"picmihon", M(0), M(0), M(12), M(3)},
    {"lblkanji", M(0), M(0), M(12), M(0.8), 24},
    {"lblmihon", M(0), M(0.8), M(2), M(2), 60, {1, 6, M(2)}},
    {"picten", M(12), M(0), M(4), H},
    {"lblmondaisu", M(0.2), M(0), M(3.6), M(0.6), 16},
    {"lblkai", M(0.2), M(0.5), M(3.6), M(6), 14},
    {"lblten", M(2.1), M(1.2), M(1.8), M(0.8), 20},
    {"lbltime", M(0.1), M(1.2), M(1.8), M(0.8), 20},
    {"imgten", M(0.2), M(3), M(3.6), M(3.6)},
    {"imgten2", M(0.2), M(3), M(3.6), M(3.6)},
    {"picsetumei", M(0.2), M(3), M(3.6), M(3.6), 14},
    {"lblyarinaosi", M(0.2), M(7), M(3.6), M(0.5), 16},
    {"lblsaisyo", M(0.2), M(7.8), M(3.6), M(0.5), 16},
    {"lbltugi", M(0.2), M(8.6), M(3.6), M(0.5), 16},
    {"lblhoka", M(0.2), M(9.4), M(3.6), M(0.5), 16},
    {"lblend", M(0.2), M(10.2), M(3.6), M(0.5), 16},
    {"lblhelp", M(0.2), M(11), M(3.6), M(0.5), 16},
    {"lbltool", M(0.2), M(0.2), M(2.3), M(0.5), 10},
    {"Option1", M(0.5), M(0.7), M(2), M(0.5), 12},
    {"Option2", M(0.5), M(1.3), M(2), M(0.5), 10},
    {"cmd1he", M(2.5), M(2), M(2), M(0.4), 12},
    {"Option3", M(0.2), M(0.6), M(1.8), M(0.4), 12},
    {"Option4", M(0.2), M(1.1), M(1.8), M(0.4), 12},
};

constexpr int kCoverColours = 6;
constexpr int kFirstCoverColour = 9;

// No time limit to begin with, or 30 seconds.
ui::PracticeShell::Parts shellParts()
{
    return {QStringLiteral(u"カードめくり"),
            {{{QStringLiteral(u"なし"), QStringLiteral(u"制限時間がないよ"), 0, true, {}, QStringLiteral(u"じかん　なし")},
              {QStringLiteral(u"あり(30秒)"), QStringLiteral(u"制限時間は３０秒だよ"), 30}},
             QStringLiteral(u"音が出ないよ"),
             QStringLiteral("cmd1he"),
             QColor(0, 255, 255),
             QColor(255, 0, 0)},
            ui::helpRows(QStringLiteral(u"つぎのもんだい\u3000さきにすすみます。"),
                         {
                             {12, 2, QStringLiteral(u"制限時間をつけることができるよ。３０秒だよ。")},
                             {12, 0, {}},
                         })};
}

} // namespace

CardFlipScreen::CardFlipScreen(ui::Program &program, play::shuffle::RandomFactory random, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_program(program), m_random(std::move(random))
{
    setObjectName(QStringLiteral("frmkanji"));
    setWindowTitle(QStringLiteral(u"ことのは丸　Ver 3"));
    // The system window colour shows right of the side panel on screens wider than 4:3.
    ui::look::setBackground(this, QApplication::palette().color(QPalette::Base));

    // Created back to front: board, strip, side panel, cover panel, help panel.
    m_board = new ui::CardBoard(this, ui::CardBoard::ClickOn::Covers);
    m_strip = new ui::SampleStrip(this, ui::SampleStrip::Readings::None);
    ui::look::setTextColor(m_strip->title(), QColor(255, 0, 0));
    for (int i = 1; i <= play::kPairs; ++i) {
        ui::look::setBackground(m_strip->sampleLabel(i), QColor(255, 255, 128));
        m_strip->sampleLabel(i)->show();
    }

    m_side = new ui::SidePanel({QStringLiteral("duck.svg"), QStringLiteral("owl.svg")}, this);
    // The page counter is a tall transparent label whose caption sits at its top, above the
    // counters and the picture square that lie over the rest of it.
    QLabel *pageInGrade = m_side->pageCounter();
    ui::look::setTransparent(pageInGrade);
    ui::look::setBorder(pageInGrade, false);
    pageInGrade->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_side->problemCount()->setFont(ui::font(ui::kGothic, 12, true));
    ui::look::setBorder(m_side->explanation(), true);
    m_side->explanation()->setBackgroundColor(QColor(255, 255, 255));

    m_shell = new ui::PracticeShell(program, shellParts(), this, *this);
    ui::GradeChooser *chooser = m_shell->chooser();
    chooser->setBackgroundPicture(kChooserPicture);
    chooser->setGradeLook(QColor(0, 255, 0), QStringLiteral("card_pointer.svg"));
    ui::look::setTextColor(chooser->findChild<QLabel *>(QStringLiteral("lbldai")), QColor(128, 128, 128));

    // Every command label takes clicks from the start.
    ui::LabelButton *redo = m_side->addCommand(ui::SidePanel::redo());
    ui::LabelButton *restart = m_side->addCommand(ui::SidePanel::restart());
    ui::LabelButton *next = m_side->addCommand({QStringLiteral("lbltugi"), QStringLiteral(u"つぎのもんだい"),
                                                QColor(255, 0, 0), QStringLiteral(u"次のページにすすむよ")});
    ui::LabelButton *hoka = m_side->addCommand(ui::SidePanel::hoka());
    m_shell->addEnd(m_side);
    m_helpButton = m_side->addCommand(ui::SidePanel::help());
    for (ui::LabelButton *b : {redo, restart, next, hoka, m_helpButton})
        b->setEnabled(true);

    m_countdown = new ui::Countdown(this);

    // Queued: a turn may open a box or end the page, which should not happen inside the mouse
    // event of a card whose window may be closed meanwhile.
    connect(m_board, &ui::CardBoard::cardClicked, this, &CardFlipScreen::turnCard, Qt::QueuedConnection);
    connect(m_countdown, &ui::Countdown::shown, this, [this](int secondsLeft) { m_side->time()->setText(QString::number(secondsLeft)); });
    connect(m_countdown, &ui::Countdown::timedOut, this, &CardFlipScreen::timeUp);
    connect(m_shell, &ui::PracticeShell::limitChosen, this, &CardFlipScreen::chooseLimit);
    connect(m_board, &ui::CardBoard::countersAsked, this, [this] {
        ui::announce(this, m_side->countersInWords(m_countdown->isActive(), m_countdown->secondsLeft()));
    });
    m_shell->connectCommands({next, redo, restart, hoka, m_helpButton});
}

CardFlipScreen::~CardFlipScreen() = default;

void CardFlipScreen::open(const QRect &area)
{
    m_clientHeight = area.height();
    m_cell = ui::layOutGameScreen(this, kLayout, area, ui::CellRounding::Truncate);
    m_board->setCell(m_cell);
    m_shell->layOut(m_cell, area.size());
    ui::checkEveryControlPlaced(this);
    deal();

    // The opening state; the time limit starts at none, as the tool panel shows.
    m_rule.newPage();
    m_shell->open(m_clientHeight);
}

const play::shuffle::Order &CardFlipScreen::order() const
{
    return m_board->order();
}

// ---- The board and the legend ----

void CardFlipScreen::deal()
{
    m_board->place(play::shuffle::deal(m_random()));
    m_board->coverAll();
}

void CardFlipScreen::reshuffle()
{
    m_board->place(play::shuffle::reshuffle(m_random()));
}

void CardFlipScreen::printExplanation()
{
    // The middle line says 13 though the middle rating runs from 11 to 14 tries.
    const ui::PrintRow rows[] = {
        {ui::PrintRow::kKeepColor, 0, {}},
        {9, 0, QStringLiteral(u"１０かいなら")},
        {9, 7, QStringLiteral(u"すごいよ")},
        {ui::PrintRow::kKeepColor, 0, {}},
        {2, 0, QStringLiteral(u"１３かいでは")},
        {2, 7, QStringLiteral(u"まあまあ")},
        {ui::PrintRow::kKeepColor, 0, {}},
        {12, 0, QStringLiteral(u"１５かいだと")},
        {12, 7, QStringLiteral(u"がんばれ")},
    };
    ui::printRows(*m_side->explanation(), rows);
}

void CardFlipScreen::fillStrip()
{
    for (int i = 1; i <= play::kPairs; ++i)
        m_strip->setKanji(i, m_board->card(i)->text());
}

void CardFlipScreen::startClock()
{
    if (m_program.state.secondsPerPage == 0)
        return;
    m_countdown->start(m_program.state.secondsPerPage);
    m_helpButton->setEnabled(false);
}

// Every page set-up: the rule starts the page over and the try counter goes blank.
void CardFlipScreen::startAfresh()
{
    m_rule.newPage();
    m_side->triesCounter()->setText(QString());
}

void CardFlipScreen::chooseLimit(int seconds)
{
    if (seconds == 0)
        m_countdown->stop();
}

// ---- Page set-ups. Their steps keep the order in which a page is built: shuffle, load,
// strip, clock. ----

void CardFlipScreen::chooseGrade(int g)
{
    m_shell->startGrade(g, bank::pageCount(g));
    bank::loadPage(m_board->cards(), m_clientHeight, g, 1);
    m_side->problemCount()->setText(bank::pageCountCaption(g));
    fillStrip();
    printExplanation();
    m_side->pageCounter()->setText(QStringLiteral(u"１ページ"));
    m_helpButton->setEnabled(true);
    startClock();
    m_rule.newPage();
    m_side->time()->setText(QStringLiteral(u"はじめ"));
    m_board->focusFirstSlot();
}

void CardFlipScreen::redoPage()
{
    startAfresh();
    printExplanation();
    m_board->coverAll();
    startClock();
    m_board->focusFirstSlot();
}

void CardFlipScreen::restartGrade()
{
    startAfresh();
    m_shell->restartGrade(m_side->pageCounter());
    deal();
    printExplanation();
    bank::loadPage(m_board->cards(), m_clientHeight, m_shell->run().grade(), m_shell->run().pageInGrade() + 1);
    fillStrip();
    startClock();
    m_board->focusFirstSlot();
}

void CardFlipScreen::nextPage()
{
    // Moving on does not wait for the page to be cleared, but stops at the grade's last page.
    play::GradeRun &run = m_shell->run();
    if (!run.next())
        return;
    startAfresh();
    printExplanation();
    reshuffle();
    // Half-width from page 2 on, unlike the full-width "１ページ" of page 1.
    m_side->pageCounter()->setText(QString::number(run.pageInGrade() + 1) + QStringLiteral(u"ページ"));
    bank::loadPage(m_board->cards(), m_clientHeight, m_shell->run().grade(), m_shell->run().pageInGrade() + 1);
    m_board->coverAll();
    fillStrip();
    m_board->setCoverColor(ui::takeCoverColor(m_program.state.cardFlipCoverColor, kCoverColours, kFirstCoverColour));
    startClock();
    m_board->focusFirstSlot();
}

void CardFlipScreen::otherGrade()
{
    m_shell->run().leave();
    startAfresh();
    deal();
    m_shell->chooser()->show();
    if (m_program.state.secondsPerPage != 0)
        m_countdown->stop();
}

// ---- Play ----

CardFlipScreen::State CardFlipScreen::state() const
{
    State s;
    static_cast<ui::PracticeState &>(s) = m_shell->state();
    s.tries = m_rule.tries();
    s.pairsFound = m_rule.pairsFound();
    s.choosing = m_rule.choosing() ? 1 : 0;
    s.pausing = m_rule.pausing() ? 1 : 0;
    return s;
}

void CardFlipScreen::turnCard(int c)
{
    const play::Outcome outcome = m_rule.turn(c);
    switch (outcome.kind) {
    case play::Outcome::Kind::Ignored:
        return;
    case play::Outcome::Kind::Chosen:
        m_board->uncoverCard(c);
        m_side->time()->setText(QString());
        // Turned in the place the keys are on: the reader's focus goes to the face and speaks it;
        // turned by the mouse elsewhere, the face is said.
        if (m_board->hasFocus() && m_board->slotOf(c) == m_board->currentSlot())
            m_board->passFocusToSide();
        else
            ui::announce(this, m_board->card(c)->text());
        return;
    case play::Outcome::Kind::PairFound:
        showPairFound(outcome);
        return;
    case play::Outcome::Kind::WrongPair:
        showWrongPair(outcome);
        return;
    }
}

// The second card of a try, right or wrong.
void CardFlipScreen::showTry(int c)
{
    m_board->uncoverCard(c);
    m_side->explanation()->hide();
    m_side->triesCounter()->setText(QString::number(m_rule.tries()));
}

void CardFlipScreen::showPairFound(const play::Outcome &pair)
{
    showTry(pair.card);
    m_side->clearedPicture()->show();
    m_side->time()->setText(QStringLiteral("OK"));
    if (m_shell->soundOn())
        m_program.sound.beep();
    // The face and the outcome in one go: a focus moved to the face would be cut short by it.
    const QString face = m_board->card(pair.card)->text() + QStringLiteral(u"　");
    if (!pair.pageCleared) {
        ui::announce(this, face + ui::spoken::withTries(ui::spoken::kRightPair, m_rule.tries()));
        return;
    }
    ui::announce(this, face + ui::spoken::withTries(ui::spoken::kPageCleared, m_rule.tries()) + QStringLiteral(u"　")
                           + QString::fromUtf16(play::rateTries(m_rule.tries()).praise));
    showPageCleared();
    askAtEndOfGrade();
}

void CardFlipScreen::showWrongPair(const play::Outcome &pair)
{
    showTry(pair.card);
    ui::announce(this, m_board->card(pair.card)->text() + QStringLiteral(u"　") + QString::fromUtf16(ui::spoken::kWrongPair));
    m_side->clearedPicture()->hide();
    m_side->timeUpPicture()->show();
    m_side->time()->setText(QStringLiteral(u"おしい"));
    // The clock and the command labels go on during the pause; only the covers wait. The
    // screen may be closed meanwhile: its rule then goes with it and frees the board.
    m_program.pause.after(1000, this, [this, pair] {
        m_rule.pauseOver();
        if (m_program.navigator.ending())
            return;
        m_side->timeUpPicture()->hide();
        m_side->showExplanation();
        // Whatever page is up by now, the two cards of this try go face down.
        m_board->coverCard(pair.card);
        m_board->coverCard(pair.first);
    });
}

void CardFlipScreen::showPageCleared()
{
    if (m_program.state.secondsPerPage != 0) {
        m_countdown->stop();
        m_helpButton->setEnabled(true);
    }
    m_side->clearedPicture()->hide();
    m_side->showExplanation();
    m_side->time()->setText(QStringLiteral(u"クリア"));

    const int tries = m_rule.tries();
    const play::Rating &r = play::rateTries(tries);
    // " かいで" begins with a half-width blank: 8 tries read "8 かいで".
    const ui::PrintRow rows[] = {
        {ui::PrintRow::kKeepColor, 0, {}},
        {r.qbColor, 3, QString::number(tries) + QStringLiteral(u" かいで")},
        {ui::PrintRow::kKeepColor, 7, QStringLiteral(u"できたね")},
        {ui::PrintRow::kKeepColor, 0, {}},
        {ui::PrintRow::kKeepColor, 3, QString::fromUtf16(r.praise)},
        {ui::PrintRow::kKeepColor, 0, {}},
        {ui::PrintRow::kKeepColor, 3, QString::fromUtf16(r.advice)},
    };
    ui::printRows(*m_side->explanation(), rows);
    if (m_shell->soundOn())
        m_program.sound.play(QString::fromLatin1(r.wave));
}

void CardFlipScreen::askAtEndOfGrade()
{
    if (!m_shell->run().onLastPage())
        return;
    const QString line = m_shell->gradeEndLine();
    m_shell->run().restart();
    m_program.boxes.inform(this, line, QStringLiteral(u"終了"), [this] { otherGrade(); });
}

void CardFlipScreen::timeUp()
{
    m_countdown->stop();
    m_program.boxes.inform(this, QStringLiteral(u"もう一度がんばれ"), QStringLiteral(u"時間ぎれ"), [this] { redoPage(); });
}

void CardFlipScreen::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    m_rule.close();
    // A closed screen may wait a while for its deletion; no tick may open a box for it meanwhile.
    m_countdown->stop();
}
