#include "cardflip/CardFlipScreen.h"

#include "bank/PageLoader.h"
#include "bank/QuestionBank.h"
#include "ui/CardBoard.h"
#include "ui/Countdown.h"
#include "ui/Fonts.h"
#include "ui/GradeChooser.h"
#include "ui/HelpPanel.h"
#include "ui/LabelButton.h"
#include "ui/Layout.h"
#include "ui/LayoutTable.h"
#include "ui/Look.h"
#include "ui/PictureBox.h"
#include "ui/PrintPanel.h"
#include "ui/PrintedText.h"
#include "ui/Program.h"
#include "ui/SampleStrip.h"
#include "ui/SidePanel.h"
#include "ui/ToolPanel.h"

#include <QApplication>
#include <QLabel>
#include <climits>
#include <iterator>
#include <vector>

namespace {

const QString kChooserPicture = QStringLiteral("fancy_dress.svg");

using namespace ui::lengths;
using ui::Placement;

// Left, top, width, height inside the parent, in masu unless W or H (the screen's pixels); font
// base. Fractions stand as they are: the table places edges, not whole masu.
constexpr Placement kLayout[] = {
    {"picmain", M(0), M(3), M(12), M(9)},
    {"pichelp", M(0), M(0), W, H},
    {"pichyosi", M(0), M(0), W, H},
    // A quarter of the free width from the left: the prompt sits left of the middle on purpose.
    {"lblerabu", (W - M(10)) / 4, M(2.5), M(10), M(1), 20},
    {"lbldai", M(0), M(0.5), M(10), M(1.5), 40},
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
    {"pictool", W - M(5), M(0.2), M(4.8), M(3)},
    {"lbltool", M(0.2), M(0.2), M(2.3), M(0.5), 10},
    {"Option1", M(0.5), M(0.7), M(2), M(0.5), 12},
    {"Option2", M(0.5), M(1.3), M(2), M(0.5), 10},
    {"cmd1he", M(2.5), M(2), M(2), M(0.4), 12},
    {"cmdend", M(2.5), M(2.5), M(2), M(0.4), 12},
    {"picoto", M(2.5), M(0.1), M(2), M(1.8), 12},
    {"lbloto", M(0.1), M(0.1), M(1.8), M(0.4), 12},
    {"Option3", M(0.2), M(0.6), M(1.8), M(0.4), 12},
    {"Option4", M(0.2), M(1.1), M(1.8), M(0.4), 12},
};

constexpr int kCoverColours = 6;
constexpr int kFirstCoverColour = 9;

// How a cleared page is rated by its tries; the last row takes every count above.
struct Rating {
    int mostTries;
    int qbColor;
    const char16_t *praise;
    const char16_t *advice;
    const char *wave;
};
constexpr Rating kRatings[] = {
    {10, 9, u"すごいよ", u"かんじ名人", "meijin.wav"},
    {14, 2, u"まあまあ", u"もう少し", "maamaa.wav"},
    {INT_MAX, 12, u"がんばれ", u"もういちど", "ganbare.wav"},
};

const Rating &ratingFor(int kaisuu)
{
    for (const Rating &r : kRatings) {
        if (kaisuu <= r.mostTries)
            return r;
    }
    return kRatings[std::size(kRatings) - 1];
}

std::vector<ui::PrintRow> helpRows()
{
    // The blanks line the explanations up in a fixed-pitch font.
    return ui::helpRows({
        {4, 2, QStringLiteral(u"やりなおし\u3000\u3000  初めからやりなおします。")},
        {4, 2, QStringLiteral(u"さいしょから\u3000\u3000同じ問題をもう一度します。")},
        {4, 2, QStringLiteral(u"つぎのもんだい\u3000さきにすすみます。")},
        {4, 2, QStringLiteral(u"ほかの学年\u3000\u3000\u3000他の学年の問題をします。")},
        {4, 0, {}},
        {12, 2, QStringLiteral(u"制限時間をつけることができるよ。３０秒だよ。")},
        {12, 0, {}},
    });
}

ui::ToolPanel::Parts toolParts()
{
    return {{{QStringLiteral(u"なし"), QStringLiteral(u"制限時間がないよ"), 0, true},
             {QStringLiteral(u"あり(30秒)"), QStringLiteral(u"制限時間は３０秒だよ"), 30}},
            QStringLiteral(u"音が出ないよ"),
            QStringLiteral("cmd1he"),
            QColor(0, 255, 255),
            QColor(255, 0, 0)};
}

// "１年の漢字はこれで終わりだよ。" and so on, the grade in a full-width digit.
QString gradeEndLine(int g)
{
    return QString(QChar(u'０' + g)) + QStringLiteral(u"年の漢字はこれで終わりだよ。");
}

} // namespace

CardFlipScreen::CardFlipScreen(ui::Program &program, ui::shuffle::RandomFactory random, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_program(program), m_random(std::move(random))
{
    setObjectName(QStringLiteral("frmkanji"));
    setWindowTitle(QStringLiteral(u"ことのは丸　Ver 3"));
    // The system window colour shows right of the side panel on screens wider than 4:3.
    ui::look::setBackground(this, QApplication::palette().color(QPalette::Base));

    // Created back to front: board, strip, side panel, cover panel, help panel.
    m_board = new ui::CardBoard(this, ui::CardBoard::ClickOn::Covers);
    m_strip = new ui::SampleStrip(this);
    ui::look::setTextColor(m_strip->title(), QColor(255, 0, 0));
    for (int i = 1; i <= 6; ++i) {
        ui::look::setBackground(m_strip->mihon(i), QColor(255, 255, 128));
        m_strip->mihon(i)->show();
    }

    m_side = new ui::SidePanel({QStringLiteral("duck.svg"), QStringLiteral("owl.svg")}, this);
    // The page counter is a tall transparent label whose caption sits at its top, above the
    // counters and the picture square that lie over the rest of it.
    QLabel *kai = m_side->kai();
    ui::look::setTransparent(kai);
    ui::look::setBorder(kai, false);
    kai->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_side->mondaisu()->setFont(ui::font(ui::kGothic, 12, true));
    ui::look::setBorder(m_side->setumei(), true);
    m_side->setumei()->setBackgroundColor(QColor(255, 255, 255));

    const struct {
        const char *name;
        const char16_t *caption;
        QColor face;
        const char16_t *tip;
    } commands[] = {
        {"lblyarinaosi", u"やりなおす", QColor(255, 128, 255), u"今のページをやりなおせるよ"},
        {"lblsaisyo", u"さいしょから", QColor(192, 192, 0), u"さいしょからやりなおせるよ"},
        {"lbltugi", u"つぎのもんだい", QColor(255, 0, 0), u"次のページにすすむよ"},
        {"lblhoka", u"ほかの学年", QColor(128, 255, 128), u"他の学年のもんだいができるよ"},
        {"lblend", u"おわり", QApplication::palette().color(QPalette::Button), u"終わりにするよ"},
        {"lblhelp", u"つかいかた", QColor(0, 255, 255), u"このソフトの使い方がわかるよ"},
    };
    std::vector<ui::LabelButton *> buttons;
    for (const auto &c : commands) {
        ui::LabelButton *b = m_side->addCommand(QString::fromLatin1(c.name), QString::fromUtf16(c.caption), c.face,
                                                QString::fromUtf16(c.tip));
        b->setEnabled(true);
        buttons.push_back(b);
    }
    m_helpButton = buttons[5];

    m_chooser = new ui::GradeChooser(QStringLiteral(u"カードめくり"),
                                     {QStringLiteral(u"１ねん"), QStringLiteral(u"２年"), QStringLiteral(u"３年"),
                                      QStringLiteral(u"４年"), QStringLiteral(u"５年"), QStringLiteral(u"６年")},
                                     this);
    m_chooser->setBackgroundPicture(kChooserPicture);
    m_chooser->setGradeLook(QColor(0, 255, 0), QStringLiteral("card_pointer.svg"));
    ui::look::setTextColor(m_chooser->findChild<QLabel *>(QStringLiteral("lbldai")), QColor(128, 128, 128));
    m_tools = new ui::ToolPanel(toolParts(), m_chooser);
    m_help = new ui::HelpPanel(this);

    m_timer1 = new ui::Countdown(this);

    // Queued: a wrong pair pauses in a nested event loop, which should not run inside the mouse
    // event of a window that may be closed meanwhile.
    connect(m_board, &ui::CardBoard::cardClicked, this, &CardFlipScreen::turnCard, Qt::QueuedConnection);
    connect(m_timer1, &ui::Countdown::shown, this, [this](int nokori) { m_side->time()->setText(QString::number(nokori)); });
    connect(m_timer1, &ui::Countdown::timedOut, this, &CardFlipScreen::jikangire);
    connect(m_chooser, &ui::GradeChooser::gradeChosen, this, &CardFlipScreen::chooseGrade);
    connect(buttons[0], &ui::LabelButton::clicked, this, &CardFlipScreen::redoPage);
    connect(buttons[1], &ui::LabelButton::clicked, this, &CardFlipScreen::restartGrade);
    connect(buttons[2], &ui::LabelButton::clicked, this, &CardFlipScreen::nextPage);
    connect(buttons[3], &ui::LabelButton::clicked, this, &CardFlipScreen::otherGrade);
    connect(buttons[4], &ui::LabelButton::clicked, this, [this] { m_program.navigator.endProgram(); });
    connect(m_helpButton, &ui::LabelButton::clicked, this, &CardFlipScreen::showHelp);
    connect(m_tools, &ui::ToolPanel::endChosen, this, [this] { m_program.navigator.endProgram(); });
    connect(m_tools, &ui::ToolPanel::backToCover, this, [this] { m_program.navigator.show(ui::ScreenId::Cover); });
    connect(m_tools, &ui::ToolPanel::limitChosen, this, &CardFlipScreen::chooseLimit);
    connect(m_tools, &ui::ToolPanel::soundChosen, this, [this](int off) { m_state.otonasi = off; });
}

CardFlipScreen::~CardFlipScreen() = default;

void CardFlipScreen::open(const QRect &area)
{
    m_clientHeight = area.height();
    m_masu = ui::layOutGameScreen(this, kLayout, area, ui::MasuRounding::Truncate);
    m_board->setMasu(m_masu);
    jyunbi();

    // The opening state; the time limit starts at none, as the tool panel shows.
    m_state = State{};
    m_program.state.seigenjikan = 0;
    m_chooser->raise();
    m_help->raise();
}

const ui::shuffle::Order &CardFlipScreen::junban() const
{
    return m_board->order();
}

// ---- The board and the legend ----

void CardFlipScreen::jyunbi()
{
    m_board->place(ui::shuffle::jyunbi(m_random()));
    m_board->coverAll();
}

void CardFlipScreen::narabikae()
{
    m_board->place(ui::shuffle::narabikae(m_random()));
}

void CardFlipScreen::setumei()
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
    ui::printRows(*m_side->setumei(), rows);
}

void CardFlipScreen::fillStrip()
{
    for (int i = 1; i <= 6; ++i)
        m_strip->setKanji(i, m_board->card(i)->text());
}

void CardFlipScreen::startClock()
{
    if (m_program.state.seigenjikan == 0)
        return;
    m_timer1->start(m_program.state.seigenjikan);
    m_helpButton->setEnabled(false);
}

void CardFlipScreen::clearTries()
{
    m_state.kaisuu = 0;
    m_state.seikai = 0;
    m_side->ten()->setText(QString());
}

void CardFlipScreen::chooseLimit(int seconds)
{
    m_program.state.seigenjikan = qint16(seconds);
    if (seconds == 0)
        m_timer1->stop();
}

// ---- Page set-ups. Their steps keep the order in which a page is built: shuffle, load,
// strip, clock. ----

void CardFlipScreen::chooseGrade(int g)
{
    m_chooser->hide();
    m_state.gakunen = g;
    bank::loadPage(m_board->cards(), m_clientHeight, g, 1);
    m_side->mondaisu()->setText(bank::pageCountCaption(g));
    fillStrip();
    setumei();
    m_side->kai()->setText(QStringLiteral(u"１ページ"));
    m_helpButton->setEnabled(true);
    startClock();
    m_state.sentaku = 0;
    m_side->time()->setText(QStringLiteral(u"はじめ"));
    m_board->focusFirstSlot();
}

void CardFlipScreen::redoPage()
{
    clearTries();
    m_state.sentaku = 0;
    setumei();
    m_board->coverAll();
    startClock();
    m_board->focusFirstSlot();
}

void CardFlipScreen::restartGrade()
{
    clearTries();
    m_state.kai = 0;
    m_state.sentaku = 0;
    m_side->kai()->setText(QStringLiteral(u"１ページ"));
    jyunbi();
    setumei();
    bank::loadPage(m_board->cards(), m_clientHeight, m_state.gakunen, 1);
    fillStrip();
    startClock();
    m_board->focusFirstSlot();
}

void CardFlipScreen::nextPage()
{
    // Moving on does not wait for the page to be cleared, but stops at the grade's last page.
    if (m_state.kai == bank::lastPageIndex(m_state.gakunen))
        return;
    clearTries();
    setumei();
    narabikae();
    ++m_state.kai;
    // Half-width from page 2 on, unlike the full-width "１ページ" of page 1.
    m_side->kai()->setText(QString::number(m_state.kai + 1) + QStringLiteral(u"ページ"));
    bank::loadPage(m_board->cards(), m_clientHeight, m_state.gakunen, m_state.kai + 1);
    m_board->coverAll();
    fillStrip();
    m_board->setCoverColor(ui::takeCoverColor(m_program.state.cardFlipIro, kCoverColours, kFirstCoverColour));
    startClock();
    m_state.sentaku = 0;
    m_board->focusFirstSlot();
}

void CardFlipScreen::otherGrade()
{
    m_state.kai = 0;
    clearTries();
    m_state.gakunen = 0;
    jyunbi();
    m_chooser->show();
    if (m_program.state.seigenjikan != 0)
        m_timer1->stop();
}

// ---- Play ----

void CardFlipScreen::turnCard(int c)
{
    ui::Program &program = m_program;
    ui::ProgramState &shared = program.state;
    // A card already face up has no cover to click; a click queued before it turned is dropped.
    if (shared.cardFlipMati == 1 || m_board->cover(c)->isHidden())
        return;
    m_board->uncoverCard(c);
    if (m_state.sentaku != 1) {
        m_side->time()->setText(QString());
        shared.cardFlipHitotume = c;
        m_state.sentaku = 1;
        return;
    }

    m_side->setumei()->hide();
    ++m_state.kaisuu;
    m_side->ten()->setText(QString::number(m_state.kaisuu));

    if (ui::shuffle::kumi(c) == ui::shuffle::kumi(shared.cardFlipHitotume)) {
        ++m_state.seikai;
        m_side->clearedPicture()->show();
        m_side->time()->setText(QStringLiteral("OK"));
        if (m_state.otonasi == 0)
            program.sound.beep();
        if (m_state.seikai == 6) {
            dekita();
            saigo();
        }
    } else {
        m_side->clearedPicture()->hide();
        m_side->timeUpPicture()->show();
        m_side->time()->setText(QStringLiteral(u"おしい"));
        // The clock and the command labels go on during the pause; only the covers wait. The
        // screen may be closed meanwhile, but mati belongs to the program and must not stay
        // set, or the next opening of the screen would refuse every card.
        shared.cardFlipMati = 1;
        const bool open = program.pause.wait(1000, this);
        shared.cardFlipMati = 0;
        if (!open || program.navigator.ending())
            return;
        m_side->timeUpPicture()->hide();
        m_side->showSetumei();
        // Whatever page is up by now, the two cards of this try go face down.
        m_board->coverCard(c);
        m_board->coverCard(shared.cardFlipHitotume);
    }
    m_state.sentaku = 0;
}

void CardFlipScreen::dekita()
{
    if (m_program.state.seigenjikan != 0) {
        m_timer1->stop();
        m_helpButton->setEnabled(true);
    }
    m_side->clearedPicture()->hide();
    m_side->showSetumei();
    m_side->time()->setText(QStringLiteral(u"クリア"));

    const Rating &r = ratingFor(m_state.kaisuu);
    // " かいで" begins with a half-width blank: 8 tries read "8 かいで".
    const ui::PrintRow rows[] = {
        {ui::PrintRow::kKeepColor, 0, {}},
        {r.qbColor, 3, QString::number(m_state.kaisuu) + QStringLiteral(u" かいで")},
        {ui::PrintRow::kKeepColor, 7, QStringLiteral(u"できたね")},
        {ui::PrintRow::kKeepColor, 0, {}},
        {ui::PrintRow::kKeepColor, 3, QString::fromUtf16(r.praise)},
        {ui::PrintRow::kKeepColor, 0, {}},
        {ui::PrintRow::kKeepColor, 3, QString::fromUtf16(r.advice)},
    };
    ui::printRows(*m_side->setumei(), rows);
    if (m_state.otonasi == 0)
        m_program.sound.play(QString::fromLatin1(r.wave));
}

void CardFlipScreen::saigo()
{
    const int g = m_state.gakunen;
    if (g < 1 || g > 6 || m_state.kai < bank::lastPageIndex(g))
        return;
    m_state.kai = 0;
    m_program.boxes.inform(this, gradeEndLine(g), QStringLiteral(u"終了"));
    otherGrade();
}

void CardFlipScreen::jikangire()
{
    m_timer1->stop();
    m_program.boxes.inform(this, QStringLiteral(u"もう一度がんばれ"), QStringLiteral(u"時間ぎれ"));
    m_state.sentaku = 0;
    redoPage();
}

void CardFlipScreen::showHelp()
{
    const std::vector<ui::PrintRow> rows = helpRows();
    m_help->present(rows, ui::scaledFontPoints(22, m_clientHeight));
}
