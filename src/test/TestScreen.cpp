#include "test/TestScreen.h"

#include "bank/PageLoader.h"
#include "bank/QuestionBank.h"
#include "learnerfiles/Fields.h"
#include "learnerfiles/LearnerRecord.h"
#include "learnerfiles/TextFiles.h"
#include "test/LevelPasswords.h"
#include "ui/CardBoard.h"
#include "ui/Countdown.h"
#include "ui/Fonts.h"
#include "ui/LabelButton.h"
#include "ui/Look.h"
#include "ui/PrintPanel.h"
#include "ui/Program.h"
#include "ui/SampleStrip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <algorithm>

namespace {

constexpr int kLastPage = bank::kPageCount - 1;

const QString kGradeLabels[6] = {
    QStringLiteral(u"１年"), QStringLiteral(u"２年"), QStringLiteral(u"３年"),
    QStringLiteral(u"４年"), QStringLiteral(u"５年"), QStringLiteral(u"６年"),
};

// The test's own places, inside the side panel: left, top, width, height in masu and the font
// base. The board, the strip and the rest of the side panel lie as on the matching screen.
using ui::lengths::M;
constexpr ui::Placement kLayout[] = {
    {"lbltime", M(0.2), M(1.2), M(1.8), M(0.8), 20},
    {"lblgakunen", M(2.2), M(1.2), M(1.6), M(0.8), 20},
    {"lblyarinaosi", M(0.2), M(7.2), M(3.6), M(0.8), 24},
    {"lblend", M(0.2), M(9), M(3.6), M(1), 32},
};

QString levelTitle(int seigenjikan)
{
    switch (seigenjikan) {
    case 10: return QStringLiteral(u"漢字合わせテスト  初級");
    case 8: return QStringLiteral(u"漢字合わせテスト  中級");
    case 6: return QStringLiteral(u"漢字合わせテスト  上級");
    default: return QString();
    }
}

} // namespace

TestScreen::TestScreen(ui::Program &program, ui::shuffle::RandomFactory random, QWidget *parent)
    : ui::PairingScreen(program, std::move(random),
                        {QStringLiteral("cheering.svg"), QStringLiteral("haunted_show.svg"), false},
                        {program.state.testIro, program.state.testYarinaosiPhase, program.state.testTugiPhase},
                        parent)
{
    setObjectName(QStringLiteral("frmkanjit"));
    // The window colour, white on a usual desktop, shows right of the side panel on wide screens.
    ui::look::setBackground(this, QApplication::palette().color(QPalette::Base));

    m_strip->title()->clear();
    ui::look::setTextColor(m_strip->title(), QColor(255, 0, 255));
    m_side->mondaisu()->setText(QStringLiteral(u"全部で８８ページ"));
    m_side->setumei()->setFont(ui::font(ui::kGothic, 12));
    m_side->setumei()->setBackgroundColor(QColor(255, 255, 255));

    m_gakunen = new QLabel(m_side);
    m_gakunen->setObjectName(QStringLiteral("lblgakunen"));
    m_gakunen->setAlignment(Qt::AlignCenter);
    m_gakunen->setFont(ui::font(ui::kGothic, 12));
    ui::look::setBackground(m_gakunen, QColor(192, 192, 255));
    ui::look::setTextColor(m_gakunen, QColor(128, 0, 0));
    ui::look::setBorder(m_gakunen, true);
    m_gakunen->hide();

    // Blue and red until the first press or reset gives them the black of every command label.
    ui::look::setTextColor(m_yarinaosi, QColor(0, 0, 255));
    // Never disabled, so not among the commands the rules switch.
    m_end = m_side->addCommand(QStringLiteral("lblend"), QStringLiteral(u"おわり"),
                               QApplication::palette().color(QPalette::Button), QStringLiteral(u"終わりにするよ"));
    ui::look::setTextColor(m_end, QColor(255, 0, 0));
    m_end->setEnabled(true);

    connect(m_tugi, &ui::LabelButton::clicked, this, &TestScreen::nextPage);
    connect(m_yarinaosi, &ui::LabelButton::clicked, this, &TestScreen::redoPage);
    connect(m_end, &ui::LabelButton::clicked, this, &TestScreen::endTest);
}

TestScreen::~TestScreen() = default;

void TestScreen::open(const QRect &area)
{
    layOut(area, kLayout);
    m_side->time()->clear();
    jyunbi();

    m_state = State{};
    readRecord();
    m_strip->title()->setText(levelTitle(m_program.state.seigenjikan));
    m_side->kai()->setText(QString::number(m_state.tuusan + 1) + QStringLiteral(u"ページ"));
    startCountdown();
    loadCurrentPage();
    copyKanjiToStrip();
    m_strip->clearMarks();
    copyReadingsToStrip(true);
}

// The record as written by learner selection or by an earlier test, read field by field so that
// one damaged number does not cost the other: a page out of the sequence becomes the nearest one
// (the first for one that is not a number), and a level that cannot time a page becomes the one
// learner selection showed. A record that is missing or cannot be read starts the first page; it
// is written afresh at the next save.
void TestScreen::readRecord()
{
    const qint16 shown = m_program.state.seigenjikan > 0 ? m_program.state.seigenjikan : qint16(10);
    m_program.state.seigenjikan = shown;
    const std::optional<QByteArray> bytes = textfiles::readBytes(kiroku::fileName(m_program.state.namae));
    if (!bytes)
        return;
    fields::NumberReader reader(textfiles::fromCp932(*bytes));
    const std::optional<qint16> tuusan = reader.next();
    const std::optional<qint16> seigenjikan = reader.next();
    if (tuusan)
        m_state.tuusan = std::clamp<int>(*tuusan, 0, kLastPage);
    if (seigenjikan && *seigenjikan > 0)
        m_program.state.seigenjikan = *seigenjikan;
}

// The page tuusan onto the cards, with the grade shown on the first page of each grade only and
// the last page named as such.
void TestScreen::loadCurrentPage()
{
    bank::loadPage(m_board->cards(), m_clientHeight, m_state.tuusan);
    if (const std::optional<bank::GradePage> at = bank::gradePage(m_state.tuusan)) {
        if (at->page == 1) {
            m_gakunen->setText(kGradeLabels[at->gakunen - 1]);
            m_gakunen->show();
        } else if (at->page == 2) {
            m_gakunen->hide();
        }
    }
    if (m_state.tuusan == kLastPage)
        m_side->kai()->setText(QStringLiteral(u"最後だよ"));
}

// ---- Page set-ups ----

void TestScreen::nextPage()
{
    stopBlinking();
    m_tugi->showNormalLook();
    if (m_state.tuusan >= kLastPage)
        return;
    m_state.sentaku = 0;
    m_state.seikai = 0;
    narabikae();
    ++m_state.tuusan;
    m_side->kai()->setText(QString::number(m_state.tuusan + 1) + QStringLiteral(u" ページ"));
    loadCurrentPage();
    freshPage(true);
    cycleCoverColour();
    closePageStart(false);
}

void TestScreen::redoPage()
{
    m_state.seikai = 0;
    m_state.sentaku = 0;
    jyunbi();
    setumei();
    freshPage(false);
    closePageStart(true);
    stopBlinking();
    m_yarinaosi->showNormalLook();
}

// ---- The two ways out ----

void TestScreen::pageCleared()
{
    if (m_state.tuusan < kLastPage) {
        dekita();
        return;
    }
    m_timer1->stop();
    levelClear();
}

void TestScreen::endTest()
{
    if (m_asking || closed())
        return;
    m_asking = true;
    const QPointer<TestScreen> alive(this);
    // The countdown goes on behind the question: the page may still run out of time meanwhile.
    const bool save = m_program.boxes.ask(this, QStringLiteral(u"記録を保存しますか。"),
                                          QStringLiteral(u"終わりにします。"));
    if (!alive)
        return;
    m_asking = false;
    if (closed())
        return;
    leave();
    if (save)
        keepRecord(m_program.navigator.current());
    closeUnlessHandedOver();
}

void TestScreen::levelClear()
{
    levelpasswords::LevelClear clear;
    if (levelpasswords::forLevel(m_program.state.seigenjikan, &clear)) {
        const QPointer<TestScreen> alive(this);
        m_program.boxes.inform(this, clear.text, clear.title);
        if (!alive || closed())
            return;
    }
    keepRecord(this);
    leave();
    closeUnlessHandedOver();
}

// The hand-over may keep this screen on show a moment under the cover screen, so that no desktop
// shows between the two; it closes it then.
void TestScreen::closeUnlessHandedOver()
{
    if (!m_program.navigator.closesLater(this))
        close();
}

void TestScreen::keepRecord(QWidget *boxParent)
{
    const kiroku::Record record{qint16(m_state.tuusan), m_program.state.seigenjikan};
    if (kiroku::hozon(m_program.state.namae, record))
        return;
    // The old record is still there as it was; the child is told, in its words, to tell a grown-up.
    m_program.boxes.inform(boxParent,
                           QStringLiteral(u"どこまで　すすんだかを　きろくできなかったよ。\rせんせいに　しらせてね。"),
                           QStringLiteral(u"エラー"));
}

// The cover screen is shown first; the hand-over then closes this screen.
void TestScreen::leave()
{
    m_leaving = true;
    m_program.navigator.show(ui::ScreenId::Cover);
}

void TestScreen::closeEvent(QCloseEvent *event)
{
    if (m_leaving || m_program.navigator.ending()) {
        PairingScreen::closeEvent(event);
        return;
    }
    // Closed by other means, a system close key: ask as おわり does, so that a child's progress
    // is never dropped without a question. Queued, so the question is not asked inside the close.
    event->ignore();
    QMetaObject::invokeMethod(this, &TestScreen::endTest, Qt::QueuedConnection);
}
