#include "matching/MatchingScreen.h"

#include "ui/Maker.h"
#include "bank/PageLoader.h"
#include "bank/QuestionBank.h"
#include "ui/Blinker.h"
#include "ui/CardBoard.h"
#include "ui/Countdown.h"
#include "ui/Fonts.h"
#include "ui/GradeChooser.h"
#include "ui/HelpPanel.h"
#include "ui/LabelButton.h"
#include "ui/Layout.h"
#include "ui/LayoutTable.h"
#include "ui/Look.h"
#include "ui/Palette.h"
#include "ui/PictureBox.h"
#include "ui/Pictures.h"
#include "ui/PrintPanel.h"
#include "ui/PrintedText.h"
#include "ui/Program.h"
#include "ui/SampleStrip.h"
#include "ui/SidePanel.h"
#include "ui/TimeBar.h"
#include "ui/ToolPanel.h"

#include <QApplication>
#include <QLabel>

namespace {

using namespace ui::lengths;
using ui::Placement;

// Left, top, width, height inside the parent, in masu unless W or H (the screen's pixels); font base.
constexpr Placement kLayout[] = {
    {"picmihon", M(0), M(0), M(12), M(3)},
    {"lblkanji", M(0), M(0), M(12), M(0.8), 24},
    {"lblmihon", M(0), M(0.8), M(2), M(1.4), 44, {1, 6, M(2)}},
    {"lblyomi", M(0), M(2.2), M(2), M(0.5), 16, {1, 6, M(2)}},
    {"picmain", M(0), M(3), M(12), M(9)},
    {"picten", M(12), M(0), M(4), H},
    {"lblmondaisu", M(0.2), M(0), M(3.6), M(0.6), 16},
    {"lblkai", M(0.2), M(0.5), M(3.6), M(0.6), 18},
    {"lbltime", M(0.1), M(1.2), M(1.8), M(0.8), 20},
    {"lblten", M(2.1), M(1.2), M(1.8), M(0.8), 20},
    {"picsetumei", M(0.2), M(2.2), M(3.6), M(3.6), 16},
    {"imgten", M(0.2), M(2.2), M(3.6), M(3.6)},
    {"imgten2", M(0.2), M(2.2), M(3.6), M(3.6)},
    {"lbltugi", M(0.2), M(6), M(3.6), M(1), 32},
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

constexpr int kCoverColours = 15;

const QString kGradeLines[6] = {
    QStringLiteral(u"１年の漢字はこれで終わりだよ。"), QStringLiteral(u"２年の漢字はこれで終わりだよ。"),
    QStringLiteral(u"３年の漢字はこれで終わりだよ。"), QStringLiteral(u"４年の漢字はこれで終わりだよ。"),
    QStringLiteral(u"５年の漢字はこれで終わりだよ。"), QStringLiteral(u"６年の漢字はこれで終わりだよ。"),
};

// Four time limits, 10 seconds to begin with.
ui::ToolPanel::Parts toolParts()
{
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
    return {
        {12, 0, {}},
        {12, 10, QStringLiteral(u"このソフトの使い方")},
        {12, 0, {}},
        {12, 5, QStringLiteral(u"漢字とその読み方をクリックしてね。")},
        {12, 5, QStringLiteral(u"合っているとひっくりかえるよ。")},
        {12, 0, {}},
        // The blanks line the explanations up in a fixed-pitch font.
        {4, 2, QStringLiteral(u"やりなおし\u3000\u3000  初めからやりなおします。")},
        {4, 2, QStringLiteral(u"さいしょから\u3000\u3000同じ問題をもう一度します。")},
        {4, 2, QStringLiteral(u"つぎ          \u3000さきにすすみます。")},
        {4, 2, QStringLiteral(u"ほかの学年\u3000\u3000\u3000他の学年の問題をします。")},
        {4, 0, {}},
        {0, 7, QStringLiteral(u"読み終わったらここをクリックしてね。")},
        {0, 0, {}},
        {0, 0, {}},
        {0, 10, maker::kSchoolAndName},
    };
}

} // namespace

MatchingScreen::MatchingScreen(ui::Program &program, ui::shuffle::RandomFactory random, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_program(program), m_random(std::move(random))
{
    setObjectName(QStringLiteral("frmkan2"));
    setWindowTitle(QStringLiteral(u"ことのは丸　Ver 3"));

    // Created bottom first: the help panel ends up on top, then the cover panel.
    m_board = new ui::CardBoard(this);
    m_strip = new ui::SampleStrip(this);
    m_side = new ui::SidePanel({QStringLiteral("monkey.svg"), QStringLiteral("dinosaur.svg")}, this);

    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    m_tugi = m_side->addCommand(QStringLiteral("lbltugi"), QStringLiteral(u"つ　ぎ"), QColor(255, 0, 0),
                                QStringLiteral(u"次のページにすすめるよ"));
    m_yarinaosi = m_side->addCommand(QStringLiteral("lblyarinaosi"), QStringLiteral(u"やりなおす"),
                                     QColor(255, 128, 255), QStringLiteral(u"今のページをやりなおせるよ"));
    m_saisyo = m_side->addCommand(QStringLiteral("lblsaisyo"), QStringLiteral(u"さいしょから"), QColor(192, 192, 0),
                                  QStringLiteral(u"さいしょからやりなおせるよ"));
    m_hoka = m_side->addCommand(QStringLiteral("lblhoka"), QStringLiteral(u"ほかの学年"), QColor(128, 255, 128),
                                QStringLiteral(u"他の学年のもんだいができるよ"));
    m_end = m_side->addCommand(QStringLiteral("lblend"), QStringLiteral(u"おわり"), buttonFace,
                               QStringLiteral(u"終わりにするよ"));
    m_end->setEnabled(true);
    m_helpButton = m_side->addCommand(QStringLiteral("lblhelp"), QStringLiteral(u"つかいかた"), QColor(0, 255, 255),
                                      QStringLiteral(u"このソフトの使い方がわかるよ"));

    m_chooser = new ui::GradeChooser(QStringLiteral(u"漢字合わせ"),
                                     {QStringLiteral(u"１ねん"), QStringLiteral(u"２年"), QStringLiteral(u"３年"),
                                      QStringLiteral(u"４年"), QStringLiteral(u"５年"), QStringLiteral(u"６年")},
                                     this);
    m_tools = new ui::ToolPanel(toolParts(), m_chooser);
    m_help = new ui::HelpPanel(this);

    m_timer1 = new ui::Countdown(this);
    m_timer2 = new ui::Blinker(m_yarinaosi, m_program.state.matchingYarinaosiPhase, this);
    m_timer3 = new ui::Blinker(m_tugi, m_program.state.matchingTugiPhase, this);
    m_bar = std::make_unique<ui::TimeBar>(*m_side->setumei());

    // Queued: the pairing rule may pause in a nested event loop, and should not do so inside the
    // mouse event of a window that could be closed meanwhile.
    connect(m_board, &ui::CardBoard::cardClicked, this, &MatchingScreen::cardClicked, Qt::QueuedConnection);
    connect(m_timer1, &ui::Countdown::shown, this, &MatchingScreen::onCountdownShown);
    connect(m_timer1, &ui::Countdown::timedOut, this, &MatchingScreen::jikangire);
    connect(m_chooser, &ui::GradeChooser::gradeChosen, this, &MatchingScreen::chooseGrade);
    connect(m_tugi, &ui::LabelButton::clicked, this, &MatchingScreen::nextPage);
    connect(m_yarinaosi, &ui::LabelButton::clicked, this, &MatchingScreen::redoPage);
    connect(m_saisyo, &ui::LabelButton::clicked, this, &MatchingScreen::restartGrade);
    connect(m_hoka, &ui::LabelButton::clicked, this, &MatchingScreen::otherGrade);
    connect(m_helpButton, &ui::LabelButton::clicked, this, &MatchingScreen::showHelp);
    connect(m_end, &ui::LabelButton::clicked, this, [this] { m_program.navigator.endProgram(); });
    connect(m_tools, &ui::ToolPanel::endChosen, this, [this] { m_program.navigator.endProgram(); });
    connect(m_tools, &ui::ToolPanel::backToCover, this, [this] { m_program.navigator.show(ui::ScreenId::Cover); });
    connect(m_tools, &ui::ToolPanel::limitChosen, this, [this](int s) { m_program.state.seigenjikan = qint16(s); });
    connect(m_tools, &ui::ToolPanel::soundChosen, this, [this](int off) { m_state.otonasi = off; });
}

MatchingScreen::~MatchingScreen() = default;

const ui::shuffle::Order &MatchingScreen::junban() const
{
    return m_board->order();
}

void MatchingScreen::open(const QRect &area)
{
    setGeometry(area);
    m_clientHeight = area.height();
    m_masu = ui::masu(m_clientHeight, ui::MasuRounding::HalfToEven);
    ui::applyLayout(this, kLayout, m_masu, area.size());
    m_board->setMasu(m_masu);

    jyunbi();

    m_state = State{};
    m_program.state.seigenjikan = 10;
    m_chooser->raise();
    m_help->raise();
}

// ---- Shuffles and the explanation text ----

void MatchingScreen::jyunbi()
{
    m_board->place(ui::shuffle::jyunbi(m_random()));
    m_board->showCards();
}

void MatchingScreen::narabikae()
{
    m_board->place(ui::shuffle::narabikae(m_random()));
}

void MatchingScreen::setumei()
{
    const ui::PrintRow rows[] = {
        {ui::PrintRow::kKeepColor, 0, {}},
        {9, 0, QStringLiteral(u"じかんは")},
        {9, 3, QString::number(m_program.state.seigenjikan) + QStringLiteral(u"びょうだよ")},
        {2, 0, QStringLiteral(u"漢字と")},
        {2, 3, QStringLiteral(u"よみがなを")},
        {12, 0, QStringLiteral(u"あわせてね。")},
        {ui::PrintRow::kKeepColor, 0, {}},
        {9, 3, QStringLiteral(u"がんばれ")},
    };
    ui::printRows(*m_side->setumei(), rows);
}

// ---- Page set-ups. The order of the steps matters: the strip copies the cards after loading,
// and the countdown restarts only once the page is in place. ----

void MatchingScreen::chooseGrade(int g)
{
    m_chooser->hide();
    m_state.gakunen = g;
    m_side->kai()->setText(QString::number(m_state.kai + 1) + QStringLiteral(u"ページ"));
    setumei();
    bank::loadPage(m_board->cards(), m_clientHeight, g, 1);
    m_side->mondaisu()->setText(bank::pageCountCaption(g));
    copyKanjiToStrip();
    copyReadingsToStrip(true);
    startCountdown();
    disableCommands();
}

void MatchingScreen::nextPage()
{
    stopBlinking();
    m_tugi->showNormalLook();
    if (m_state.kai >= bank::lastPageIndex(m_state.gakunen))
        return;
    ++m_state.kai;
    clearTries();
    m_state.sentaku = 0;
    if (m_state.kai == bank::lastPageIndex(m_state.gakunen))
        m_side->kai()->setText(m_state.gakunen <= 2 ? QStringLiteral(u"さいごだよ") : QStringLiteral(u"最後だよ"));
    else
        m_side->kai()->setText(QString::number(m_state.kai + 1) + QStringLiteral(u" ページ"));
    narabikae();
    setumei();
    resetCards();
    bank::loadPage(m_board->cards(), m_clientHeight, m_state.gakunen, m_state.kai + 1);
    copyKanjiToStrip();
    m_strip->clearMarks();
    copyReadingsToStrip(true);
    startCountdown();
    cycleCoverColour();
    disableCommands();
    m_side->clearedPicture()->hide();
    m_side->showSetumei();
}

void MatchingScreen::redoPage()
{
    stopBlinking();
    clearTries();
    m_state.sentaku = 0;
    setumei();
    resetCards();
    copyKanjiToStrip();
    m_strip->clearMarks();
    copyReadingsToStrip(false);
    startCountdown();
    disableCommands();
    hidePictures(true);
    m_side->showSetumei();
    m_yarinaosi->showNormalLook();
}

void MatchingScreen::restartGrade()
{
    stopBlinking();
    m_state.kai = 0;
    clearTries();
    m_state.sentaku = 0;
    m_side->kai()->setText(QStringLiteral(u"１ページ"));
    jyunbi();
    setumei();
    resetCards();
    bank::loadPage(m_board->cards(), m_clientHeight, m_state.gakunen, 1);
    copyKanjiToStrip();
    m_strip->clearMarks();
    copyReadingsToStrip(false);
    startCountdown();
    disableCommands();
    hidePictures(true);
    m_side->showSetumei();
}

void MatchingScreen::otherGrade()
{
    stopBlinking();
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

void MatchingScreen::stopBlinking()
{
    m_timer3->stop();
    m_timer2->stop();
}

void MatchingScreen::clearTries()
{
    m_state.kaisuu = 0;
    m_state.seikai = 0;
    m_side->ten()->setText(QString());
}

void MatchingScreen::resetCards()
{
    m_board->resetCards(ui::qbColor(15));
}

void MatchingScreen::copyKanjiToStrip()
{
    for (int i = 1; i <= 6; ++i)
        m_strip->setKanji(i, m_board->card(i)->text());
}

void MatchingScreen::copyReadingsToStrip(bool fromCards)
{
    for (int i = 1; i <= 6; ++i)
        m_strip->setReading(i, fromCards ? m_board->card(i + 6)->text() : QString());
}

void MatchingScreen::startCountdown()
{
    m_timer1->start(m_program.state.seigenjikan);
}

void MatchingScreen::cycleCoverColour()
{
    m_board->setCoverColor(ui::takeCoverColor(m_program.state.matchingIro, kCoverColours));
}

void MatchingScreen::disableCommands()
{
    for (ui::LabelButton *b : {m_tugi, m_yarinaosi, m_saisyo, m_hoka, m_helpButton})
        b->setEnabled(false);
}

void MatchingScreen::hidePictures(bool timeUpToo)
{
    m_side->clearedPicture()->hide();
    if (timeUpToo)
        m_side->timeUpPicture()->hide();
}

// ---- Play ----

void MatchingScreen::cardClicked(int i)
{
    if (m_state.mati == 1)
        return;
    m_board->setCardBackground(i, ui::qbColor(7));
    if (m_state.sentaku != 1) {
        m_state.hitotume = i;
        m_state.sentaku = 1;
        return;
    }
    if (i == m_state.hitotume)
        return;
    ++m_state.kaisuu;
    m_side->ten()->setText(QString::number(m_state.kaisuu));

    const int first = m_state.hitotume;
    if (ui::shuffle::kumi(i) == ui::shuffle::kumi(first)) {
        const int p = ui::shuffle::kumi(i);
        ++m_state.seikai;
        m_board->coverCard(i);
        m_board->coverCard(first);
        m_strip->showMatched(p, m_board->card(p + 6)->text());
        if (m_state.otonasi == 0)
            m_program.sound.beep();
        if (m_state.seikai == 6) {
            if (m_state.otonasi == 0)
                m_program.sound.play(QStringLiteral("meijin.wav"));
            dekita();
            saigo();
        }
    } else {
        m_state.mati = 1;
        // The countdown and the command labels go on during the pause; the screen may even be
        // closed, or the program ended, before it returns.
        if (!m_program.pause.wait(1000, this) || m_program.navigator.ending())
            return;
        m_side->showSetumei();
        m_state.mati = 0;
        m_board->setCardBackground(i, ui::qbColor(15));
        m_board->setCardBackground(first, ui::qbColor(15));
    }
    m_state.sentaku = 0;
}

void MatchingScreen::onCountdownShown(int nokori)
{
    m_side->time()->setText(QString::number(nokori));
    jikanbou();
}

void MatchingScreen::jikanbou()
{
    m_bar->draw(m_program.state.seigenjikan, m_timer1->nokori());
}

void MatchingScreen::jikangire()
{
    m_side->showPicture(m_side->timeUpPicture());
    m_program.boxes.inform(this, QStringLiteral(u"おしかったね。\rもう一度がんばれ。"), QStringLiteral(u"じかんぎれ"));
    for (int i = 1; i <= 12; ++i)
        m_board->coverCard(i);
    m_hoka->setEnabled(true);
    m_saisyo->setEnabled(true);
    m_yarinaosi->setEnabled(true);
    m_helpButton->setEnabled(true);
    m_timer2->start();
}

void MatchingScreen::dekita()
{
    m_helpButton->setEnabled(true);
    m_tugi->setEnabled(true);
    m_yarinaosi->setEnabled(true);
    m_saisyo->setEnabled(true);
    m_hoka->setEnabled(true);
    m_timer1->stop();
    m_side->showPicture(m_side->clearedPicture());
    m_timer3->start();
}

void MatchingScreen::saigo()
{
    const int g = m_state.gakunen;
    if (g < 1 || g > 6 || m_state.kai < bank::lastPageIndex(g))
        return;
    // In grade 5 つ　ぎ goes on blinking behind the question.
    if (g != 5)
        m_timer3->stop();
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
    m_help->present(rows, ui::scaledFontPoints(22, m_clientHeight));
}
