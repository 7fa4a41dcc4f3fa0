#include "screens/matching/MatchingScreen.h"

#include "board/PageLoader.h"
#include "bank/QuestionBank.h"
#include "kit/Blinker.h"
#include "board/CardBoard.h"
#include "board/GradeChooser.h"
#include "board/HelpPanel.h"
#include "kit/LabelButton.h"
#include "kit/Layout.h"
#include "program/Program.h"
#include "board/SampleStrip.h"
#include "board/ToolPanel.h"

#include <QLabel>

namespace {

using namespace ui::lengths;
using ui::Placement;

// Left, top, width, height inside the parent, in cells unless W or H (the screen's pixels); font base.
// The board, the strip and most of the side panel lie as on the test screen (ui::PairingScreen).
constexpr Placement kLayout[] = {
    {"lbltime", M(0.1), M(1.2), M(1.8), M(0.8), 20},
    {"lblten", M(2.1), M(1.2), M(1.8), M(0.8), 20},
    {"lblyarinaosi", M(0.2), M(7.2), M(3.6), M(0.5), 16},
    {"lblsaisyo", M(0.2), M(7.9), M(3.6), M(0.5), 16},
    {"lblhoka", M(0.2), M(8.6), M(3.6), M(0.5), 16},
    {"lblend", M(0.2), M(9.3), M(3.6), M(0.5), 16},
    {"lblhelp", M(0.2), M(10), M(3.6), M(0.5), 16},
    {"lblerabu", (W - M(10)) / 2, M(3.5), M(10), M(1), 20},
    {"lblgakunen", M(3), M(5), M(4), M(2), 40, {1, 3, {}, M(2)}},
    {"lblgakunen", M(9), M(5), M(4), M(2), 40, {4, 3, {}, M(2)}},
    {"lbltool", M(0.2), M(0.2), M(2), M(0.5), 10},
    // Five limits in the room four had: the four a little closer, じかん　なし below them; the
    // column a little further left and wider, so that じかん　なし at 12 points on a 768-pixel
    // screen ends before おわり beside it.
    {"Option1", M(0.3), M(0.62), M(2.2), M(0.46), 12},
    {"Option2", M(0.3), M(1.08), M(2.2), M(0.46), 12},
    {"Option3", M(0.3), M(1.54), M(2.2), M(0.46), 12},
    {"Option4", M(0.3), M(2), M(2.2), M(0.46), 12},
    {"Optionnasi", M(0.3), M(2.46), M(2.2), M(0.46), 12},
    {"Option5", M(0.2), M(0.6), M(1.8), M(0.4), 12},
    {"Option6", M(0.2), M(1.1), M(1.8), M(0.4), 12},
    {"cmd2he", M(2.5), M(2), M(2), M(0.4), 12},
};

// Four time limits, 10 seconds to begin with, and none at all.
ui::ToolPanel::Parts toolParts()
{
    const QString pickTip = QStringLiteral(u"せいげんじかんがえらべるよ");
    return {{{QStringLiteral(u"８秒"), QStringLiteral(u"せいげんじかんをえらべるよ"), 8},
             {QStringLiteral(u"10秒"), pickTip, 10, true},
             {QStringLiteral(u"15びょう"), pickTip, 15},
             {QStringLiteral(u"20びょう"), pickTip, 20},
             {QStringLiteral(u"じかん　なし"), QStringLiteral(u"じかんを　はからないよ"), 0, false, QStringLiteral("Optionnasi")}},
            QStringLiteral(u"音がでないよ"),
            QStringLiteral("cmd2he"),
            QColor(0, 255, 0),
            QColor(0, 0, 255)};
}

ui::PracticeShell::Parts shellParts()
{
    // The blanks line つぎ's explanation up with the others in a fixed-pitch font.
    return {QStringLiteral(u"漢字合わせ"), toolParts(),
            ui::helpRows(QStringLiteral(u"つぎ          \u3000さきにすすみます。"))};
}

} // namespace

MatchingScreen::MatchingScreen(ui::Program &program, play::shuffle::RandomFactory random, QWidget *parent)
    : ui::PairingScreen(program, std::move(random), {QStringLiteral("monkey.svg"), QStringLiteral("dinosaur.svg")},
                        {program.state.matchingCoverColor, program.state.matchingRedoPhase,
                         program.state.matchingNextPhase},
                        parent)
{
    setObjectName(QStringLiteral("frmkan2"));

    m_restart = addCommand(ui::SidePanel::restart());
    m_hoka = addCommand(ui::SidePanel::hoka());
    m_shell = new ui::PracticeShell(program, shellParts(), this, *this);
    // Never disabled, so not among the commands the rules switch.
    m_shell->addEnd(m_side);
    m_helpButton = addCommand(ui::SidePanel::help());
    m_shell->connectCommands({m_next, m_redo, m_restart, m_hoka, m_helpButton});
}

MatchingScreen::~MatchingScreen() = default;

void MatchingScreen::open(const QRect &area)
{
    layOut(area, kLayout);
    m_shell->layOut(cell(), area.size());
    ui::checkEveryControlPlaced(this);
    deal();

    m_pairing = play::Pairing{};
    m_shell->open(m_clientHeight);
}

// ---- Page set-ups. The order of the steps matters: the strip copies the cards after loading,
// and the countdown restarts only once the page is in place. ----

void MatchingScreen::chooseGrade(int g)
{
    m_shell->startGrade(g, bank::pageCount(g));
    m_pairing.newPage();
    m_side->pageCounter()->setText(QString::number(m_shell->run().pageInGrade() + 1) + QStringLiteral(u"ページ"));
    printExplanation();
    bank::loadPage(m_board->cards(), m_clientHeight, g, 1);
    m_side->problemCount()->setText(bank::pageCountCaption(g));
    copyKanjiToStrip();
    copyReadingsToStrip(true);
    startCountdown();
    disableCommands();
    m_board->focusFirstSlot();
}

void MatchingScreen::nextPage()
{
    stopBlinking();
    m_next->showNormalLook();
    if (!m_shell->run().next())
        return;
    startAfresh();
    const play::GradeRun &run = m_shell->run();
    if (run.onLastPage())
        m_side->pageCounter()->setText(run.grade() <= 2 ? QStringLiteral(u"さいごだよ") : QStringLiteral(u"最後だよ"));
    else
        m_side->pageCounter()->setText(QString::number(run.pageInGrade() + 1) + QStringLiteral(u" ページ"));
    reshuffle();
    printExplanation();
    bank::loadPage(m_board->cards(), m_clientHeight, m_shell->run().grade(), m_shell->run().pageInGrade() + 1);
    freshPage(true);
    cycleCoverColour();
    closePageStart(false);
}

void MatchingScreen::redoPage()
{
    stopBlinking();
    startAfresh();
    printExplanation();
    freshPage(false);
    closePageStart(true);
    m_redo->showNormalLook();
}

void MatchingScreen::restartGrade()
{
    stopBlinking();
    m_shell->restartGrade(m_side->pageCounter());
    startAfresh();
    deal();
    printExplanation();
    bank::loadPage(m_board->cards(), m_clientHeight, m_shell->run().grade(), m_shell->run().pageInGrade() + 1);
    freshPage(false);
    closePageStart(true);
}

void MatchingScreen::otherGrade()
{
    stopBlinking();
    m_shell->run().leave();
    startAfresh();
    m_side->pageCounter()->setText(QString());
    deal();
    resetCards();
    m_strip->clearMarks();
    copyReadingsToStrip(false);
    hidePictures(true);
    m_side->showExplanation();
    m_shell->chooser()->show();
}

// Every page set-up: the rule starts the page over and the try counter goes blank.
void MatchingScreen::startAfresh()
{
    m_pairing.newPage();
    m_side->triesCounter()->setText(QString());
}

// ---- Play ----

MatchingScreen::State MatchingScreen::state() const
{
    State s;
    static_cast<ui::PlayState &>(s) = playState();
    static_cast<ui::PracticeState &>(s) = m_shell->state();
    s.tries = m_pairing.tries();
    return s;
}

void MatchingScreen::showTries(int tries)
{
    m_side->triesCounter()->setText(QString::number(tries));
}

void MatchingScreen::pageCleared()
{
    if (m_shell->soundOn())
        m_program.sound.play(QStringLiteral("meijin.wav"));
    showPageCleared();
    askAtEndOfGrade();
}

void MatchingScreen::askAtEndOfGrade()
{
    if (!m_shell->run().onLastPage())
        return;
    // In grade 5 つ　ぎ goes on blinking behind the question.
    if (m_shell->run().grade() != 5)
        m_nextBlinker->stop();
    m_program.boxes.ask(this, m_shell->gradeEndLine() + QStringLiteral(u"\rもう一度しますか"), QStringLiteral(u"終了"),
                        [this](bool again) {
                            if (again)
                                restartGrade();
                            else
                                otherGrade();
                        });
}
