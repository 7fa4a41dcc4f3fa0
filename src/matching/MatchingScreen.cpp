/*
 * The matching screen's set-up and page flow on top of ui::PairingScreen. The constructor adds the
 * side commands, the grade chooser with its tool panel, and the help panel, then wires their
 * signals to the page set-ups. open() lays the screen out and resets its numbers. Every page
 * set-up (choose, next, redo, restart, other grade) clears the tries and re-deals the board in a
 * fixed order. pageCleared() leads to saigo(), which, on a grade's last page only, asks whether to
 * play the grade again. The screen's own numbers live in m_state; the time limit lives in
 * program.state and outlives the screen.
 */
#include "matching/MatchingScreen.h"

#include "bank/PageLoader.h"
#include "bank/QuestionBank.h"
#include "ui/Blinker.h"
#include "ui/CardBoard.h"
#include "ui/GradeChooser.h"
#include "ui/HelpPanel.h"
#include "ui/LabelButton.h"
#include "ui/Layout.h"
#include "ui/PrintedText.h"
#include "ui/Program.h"
#include "ui/SampleStrip.h"
#include "ui/ToolPanel.h"

#include <QApplication>
#include <QLabel>

namespace {

using namespace ui::lengths;
using ui::Placement;

// Left, top, width, height inside the parent, in masu unless W or H (the screen's pixels); font base.
// The board, the strip and most of the side panel lie as on the test screen (ui::PairingScreen).
constexpr Placement kLayout[] = {
    {"lbltime", M(0.1), M(1.2), M(1.8), M(0.8), 20},
    {"lblten", M(2.1), M(1.2), M(1.8), M(0.8), 20},
    {"lblyarinaosi", M(0.2), M(7.2), M(3.6), M(0.5), 16},
    {"lblsaisyo", M(0.2), M(7.9), M(3.6), M(0.5), 16},
    {"lblhoka", M(0.2), M(8.6), M(3.6), M(0.5), 16},
    {"lblend", M(0.2), M(9.3), M(3.6), M(0.5), 16},
    {"lblhelp", M(0.2), M(10), M(3.6), M(0.5), 16},
    {"pichyosi", M(0), M(0), W, H},
    {"lbldai", M(0), M(0.5), M(10), M(1.5), 40},
    {"lblerabu", (W - M(10)) / 2, M(3.5), M(10), M(1), 20},
    {"lblgakunen", M(3), M(5), M(4), M(2), 40, {1, 3, {}, M(2)}},
    {"lblgakunen", M(9), M(5), M(4), M(2), 40, {4, 3, {}, M(2)}},
    {"pictool", W - M(5), M(0.2), M(4.8), M(3)},
    {"lbltool", M(0.2), M(0.2), M(2), M(0.5), 10},
    {"Option1", M(0.5), M(0.7), M(2), M(0.5), 12},
    {"Option2", M(0.5), M(1.3), M(2), M(0.5), 12},
    {"Option3", M(0.5), M(1.9), M(2), M(0.5), 12},
    {"Option4", M(0.5), M(2.5), M(2), M(0.5), 12},
    {"picoto", M(2.5), M(0.1), M(2), M(1.8), 12},
    {"lbloto", M(0.1), M(0.1), M(1.8), M(0.4), 12},
    {"Option5", M(0.2), M(0.6), M(1.8), M(0.4), 12},
    {"Option6", M(0.2), M(1.1), M(1.8), M(0.4), 12},
    {"cmd2he", M(2.5), M(2), M(2), M(0.4), 12},
    {"cmdend", M(2.5), M(2.5), M(2), M(0.4), 12},
    {"pichelp", M(0), M(0), W, H},
};

// Indexed by grade minus one in saigo, so grade 1 takes entry 0 and grade 6 takes entry 5; saigo
// checks that the grade lies in 1..6 before indexing.
const QString kGradeLines[6] = {
    QStringLiteral(u"１年の漢字はこれで終わりだよ。"), QStringLiteral(u"２年の漢字はこれで終わりだよ。"),
    QStringLiteral(u"３年の漢字はこれで終わりだよ。"), QStringLiteral(u"４年の漢字はこれで終わりだよ。"),
    QStringLiteral(u"５年の漢字はこれで終わりだよ。"), QStringLiteral(u"６年の漢字はこれで終わりだよ。"),
};

// Four time limits, 10 seconds to begin with.
ui::ToolPanel::Parts toolParts()
{
    // Shared by the three later options; the first option spells out its own tip.
    const QString pickTip = QStringLiteral(u"せいげんじかんがえらべるよ");
    return {{{QStringLiteral(u"８秒"), QStringLiteral(u"せいげんじかんをえらべるよ"), 8},
             {QStringLiteral(u"10秒"), pickTip, 10, true},
             {QStringLiteral(u"15びょう"), pickTip, 15},
             {QStringLiteral(u"20びょう"), pickTip, 20}},
            QStringLiteral(u"音がでないよ"),
            QStringLiteral("cmd2he"),
            QColor(0, 255, 0),
            QColor(0, 0, 255)};
}

std::vector<ui::PrintRow> helpRows()
{
    // The blanks line the explanations up in a fixed-pitch font.
    return ui::helpRows({
        {4, 2, QStringLiteral(u"やりなおし\u3000\u3000  初めからやりなおします。")},
        {4, 2, QStringLiteral(u"さいしょから\u3000\u3000同じ問題をもう一度します。")},
        {4, 2, QStringLiteral(u"つぎ          \u3000さきにすすみます。")},
        {4, 2, QStringLiteral(u"ほかの学年\u3000\u3000\u3000他の学年の問題をします。")},
        {4, 0, {}},
    });
}

} // namespace

// The three values that outlive the screen (iro and the two blink phases) are handed over from the
// program's state, so they carry across openings of the screen.
MatchingScreen::MatchingScreen(ui::Program &program, ui::shuffle::RandomFactory random, QWidget *parent)
    : ui::PairingScreen(program, std::move(random), {QStringLiteral("monkey.svg"), QStringLiteral("dinosaur.svg")},
                        {program.state.matchingIro, program.state.matchingYarinaosiPhase,
                         program.state.matchingTugiPhase},
                        parent)
{
    setObjectName(QStringLiteral("frmkan2"));

    m_saisyo = addCommand(QStringLiteral("lblsaisyo"), QStringLiteral(u"さいしょから"), QColor(192, 192, 0),
                          QStringLiteral(u"さいしょからやりなおせるよ"));
    m_hoka = addCommand(QStringLiteral("lblhoka"), QStringLiteral(u"ほかの学年"), QColor(128, 255, 128),
                        QStringLiteral(u"他の学年のもんだいができるよ"));
    // Never disabled, so not among the commands the rules switch.
    m_end = m_side->addCommand(QStringLiteral("lblend"), QStringLiteral(u"おわり"),
                               QApplication::palette().color(QPalette::Button), QStringLiteral(u"終わりにするよ"));
    m_end->setEnabled(true);
    m_helpButton = addCommand(QStringLiteral("lblhelp"), QStringLiteral(u"つかいかた"), QColor(0, 255, 255),
                              QStringLiteral(u"このソフトの使い方がわかるよ"));

    // Created after the board: the help panel ends up on top, then the cover panel.
    m_chooser = new ui::GradeChooser(QStringLiteral(u"漢字合わせ"),
                                     {QStringLiteral(u"１ねん"), QStringLiteral(u"２年"), QStringLiteral(u"３年"),
                                      QStringLiteral(u"４年"), QStringLiteral(u"５年"), QStringLiteral(u"６年")},
                                     this);
    // A child of the chooser, so it shows and hides with the cover panel, as when chooseGrade
    // hides the chooser.
    m_tools = new ui::ToolPanel(toolParts(), m_chooser);
    m_help = new ui::HelpPanel(this);

    connect(m_chooser, &ui::GradeChooser::gradeChosen, this, &MatchingScreen::chooseGrade);
    connect(m_tugi, &ui::LabelButton::clicked, this, &MatchingScreen::nextPage);
    connect(m_yarinaosi, &ui::LabelButton::clicked, this, &MatchingScreen::redoPage);
    connect(m_saisyo, &ui::LabelButton::clicked, this, &MatchingScreen::restartGrade);
    connect(m_hoka, &ui::LabelButton::clicked, this, &MatchingScreen::otherGrade);
    connect(m_helpButton, &ui::LabelButton::clicked, this, &MatchingScreen::showHelp);
    // The side's end button and the tool panel's end choice both end the program through the
    // navigator.
    connect(m_end, &ui::LabelButton::clicked, this, [this] { m_program.navigator.endProgram(); });
    connect(m_tools, &ui::ToolPanel::endChosen, this, [this] { m_program.navigator.endProgram(); });
    connect(m_tools, &ui::ToolPanel::backToCover, this, [this] { m_program.navigator.show(ui::ScreenId::Cover); });
    // Stored in the program's state as qint16; open() puts it back to 10 each time.
    connect(m_tools, &ui::ToolPanel::limitChosen, this, [this](int s) { m_program.state.seigenjikan = qint16(s); });
    // Kept in the screen's own state, which open() resets to sound on; pageCleared reads it.
    connect(m_tools, &ui::ToolPanel::soundChosen, this, [this](int off) { m_state.otonasi = off; });
}

MatchingScreen::~MatchingScreen() = default;

void MatchingScreen::open(const QRect &area)
{
    // The layout comes before jyunbi, so the board is dealt at the new height.
    layOut(area, kLayout);
    jyunbi();

    // Every number starts over: grade 1, page index 0, no tries, sound on.
    m_state = State{};
    m_program.state.seigenjikan = 10;
    // Raised in this order so the help panel stays above the chooser, whatever was raised since
    // construction.
    m_chooser->raise();
    m_help->raise();
}

// ---- Page set-ups. The order of the steps matters: the strip copies the cards after loading,
// and the countdown restarts only once the page is in place. ----

void MatchingScreen::chooseGrade(int g)
{
    m_chooser->hide();
    m_state.gakunen = g;
    // kai is 0 here after open or otherGrade, so the caption reads "1ページ".
    m_side->kai()->setText(QString::number(m_state.kai + 1) + QStringLiteral(u"ページ"));
    setumei();
    // Pages are numbered from 1 while kai counts from 0, so the first page is page 1.
    bank::loadPage(m_board->cards(), m_clientHeight, g, 1);
    m_side->mondaisu()->setText(bank::pageCountCaption(g));
    copyKanjiToStrip();
    copyReadingsToStrip(true);
    startCountdown();
    disableCommands();
    m_board->focusFirstSlot();
}

void MatchingScreen::nextPage()
{
    stopBlinking();
    m_tugi->showNormalLook();
    // On the last page, つぎ only stops the blinking. For example, if lastPageIndex is 4, kai 4 is
    // the fifth and last page and nothing further loads.
    if (m_state.kai >= bank::lastPageIndex(m_state.gakunen))
        return;
    ++m_state.kai;
    clearTries();
    m_state.sentaku = 0;
    // Grades 1 and 2 get the caption in kana; later grades get it with kanji.
    if (m_state.kai == bank::lastPageIndex(m_state.gakunen))
        m_side->kai()->setText(m_state.gakunen <= 2 ? QStringLiteral(u"さいごだよ") : QStringLiteral(u"最後だよ"));
    else
        m_side->kai()->setText(QString::number(m_state.kai + 1) + QStringLiteral(u" ページ"));
    narabikae();
    setumei();
    // kai + 1 turns the 0-based index into the page number the bank expects.
    bank::loadPage(m_board->cards(), m_clientHeight, m_state.gakunen, m_state.kai + 1);
    freshPage(true);
    cycleCoverColour();
    closePageStart(false);
}

// Plays the same page again: kai is unchanged and nothing is reloaded from the bank, only the
// tries are cleared and the page is set up fresh.
void MatchingScreen::redoPage()
{
    stopBlinking();
    clearTries();
    m_state.sentaku = 0;
    setumei();
    freshPage(false);
    closePageStart(true);
    m_yarinaosi->showNormalLook();
}

// Back to page 1 of the same grade, reloaded from the bank.
void MatchingScreen::restartGrade()
{
    stopBlinking();
    m_state.kai = 0;
    clearTries();
    m_state.sentaku = 0;
    m_side->kai()->setText(QStringLiteral(u"１ページ"));
    jyunbi();
    setumei();
    bank::loadPage(m_board->cards(), m_clientHeight, m_state.gakunen, 1);
    freshPage(false);
    closePageStart(true);
}

void MatchingScreen::otherGrade()
{
    stopBlinking();
    // Grade 0 marks that no grade is chosen, so saigo returns at once until the chooser sets a
    // grade again.
    m_state.gakunen = 0;
    m_state.kai = 0;
    clearTries();
    m_state.sentaku = 0;
    m_side->kai()->setText(QString());
    jyunbi();
    resetCards();
    m_strip->clearMarks();
    copyReadingsToStrip(false);
    hidePictures(true);
    m_side->showSetumei();
    m_chooser->show();
}

// Empties the score caption along with the counts, so a new page shows no tries.
void MatchingScreen::clearTries()
{
    m_state.kaisuu = 0;
    m_state.seikai = 0;
    m_side->ten()->setText(QString());
}

// ---- Play ----

void MatchingScreen::countTry()
{
    // The caption shows the running count, for example 3 after the third try on this page.
    ++m_state.kaisuu;
    m_side->ten()->setText(QString::number(m_state.kaisuu));
}

void MatchingScreen::pageCleared()
{
    // Sound plays only while otonasi is 0; the tool panel sets it to 1 for sound off.
    if (m_state.otonasi == 0)
        m_program.sound.play(QStringLiteral("meijin.wav"));
    dekita();
    // saigo does nothing before the last page, so a cleared page that is not the last ends here.
    saigo();
}

void MatchingScreen::saigo()
{
    const int g = m_state.gakunen;
    // Returns for a grade outside 1..6, such as 0 after otherGrade, and for every page before the
    // grade's last.
    if (g < 1 || g > 6 || m_state.kai < bank::lastPageIndex(g))
        return;
    // In grade 5 つ　ぎ goes on blinking behind the question.
    if (g != 5)
        m_timer3->stop();
    // The "\r" splits the message into two lines. A yes answer replays the grade from page 1; any
    // other answer goes back to the grade chooser.
    const bool again = m_program.boxes.ask(this, kGradeLines[g - 1] + QStringLiteral(u"\rもう一度しますか"),
                                           QStringLiteral(u"終了"));
    if (again)
        restartGrade();
    else
        otherGrade();
}

void MatchingScreen::showHelp()
{
    const std::vector<ui::PrintRow> rows = helpRows();
    // The help text's font is scaled from a base of 22 to the client height, as the layout's fonts
    // are.
    m_help->present(rows, ui::scaledFontPoints(22, m_clientHeight));
}
