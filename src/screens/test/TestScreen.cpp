#include "screens/test/TestScreen.h"

#include "board/PageLoader.h"
#include "bank/QuestionBank.h"
#include "learnerfiles/ExtraTime.h"
#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerRecord.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/WriteLater.h"
#include "screens/test/LevelPasswords.h"
#include "board/CardBoard.h"
#include "kit/Countdown.h"
#include "kit/Fonts.h"
#include "kit/LabelButton.h"
#include "kit/Look.h"
#include "kit/PrintPanel.h"
#include "program/Program.h"
#include "board/SampleStrip.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QPointer>

namespace {

// The test's own places, inside the side panel: left, top, width, height in cells and the font
// base. The board, the strip and the rest of the side panel lie as on the matching screen.
using ui::lengths::M;
constexpr ui::Placement kLayout[] = {
    {"lbltime", M(0.2), M(1.2), M(1.8), M(0.8), 20},
    {"lblgakunen", M(2.2), M(1.2), M(1.6), M(0.8), 20},
    {"lblyarinaosi", M(0.2), M(7.2), M(3.6), M(0.8), 24},
    {"lblend", M(0.2), M(9), M(3.6), M(1), 32},
};

QString levelTitle(play::TestRun::Level level)
{
    switch (level) {
    case play::TestRun::Level::Beginner: return QStringLiteral(u"漢字合わせテスト  初級");
    case play::TestRun::Level::Intermediate: return QStringLiteral(u"漢字合わせテスト  中級");
    case play::TestRun::Level::Advanced: return QStringLiteral(u"漢字合わせテスト  上級");
    case play::TestRun::Level::None: break;
    }
    return QString();
}

// The wrong pair on page pagesPassed: for the card chosen first and the one clicked second, the kanji
// each belongs to and the caption of the other. Kanji p lies on card p, its reading on p + 6.
mistakes::Mistake wrongPairOn(const QDate &today, int pagesPassed, const play::Outcome &pair)
{
    mistakes::Mistake m{today, pagesPassed, {}, {}};
    const bank::PageData *page = bank::findPage(pagesPassed);
    if (!page)
        return m;
    const auto caption = [page](int card) {
        const bank::PairData &p = page->pairs[play::kumi(card) - 1];
        return QString::fromUtf16(card <= play::kPairs ? p.kanji : p.reading);
    };
    const int cards[2] = {pair.first, pair.card};
    for (int k = 0; k < 2; ++k) {
        m.kanji[k] = QString::fromUtf16(page->pairs[play::kumi(cards[k]) - 1].kanji);
        m.pairedWith[k] = caption(cards[1 - k]);
    }
    return m;
}

} // namespace

TestScreen::TestScreen(ui::Program &program, play::shuffle::RandomFactory random, QWidget *parent)
    : ui::PairingScreen(program, std::move(random),
                        {QStringLiteral("cheering.svg"), QStringLiteral("haunted_show.svg"), false},
                        {program.state.testCoverColor, program.state.testRedoPhase, program.state.testNextPhase},
                        parent),
      m_run(bank::kPageCount)
{
    setObjectName(QStringLiteral("frmkanjit"));
    // The window colour, white on a usual desktop, shows right of the side panel on wide screens.
    ui::look::setBackground(this, QApplication::palette().color(QPalette::Base));

    m_strip->title()->clear();
    ui::look::setTextColor(m_strip->title(), QColor(255, 0, 255));
    m_side->problemCount()->setText(QStringLiteral(u"全部で８８ページ"));
    m_side->explanation()->setFont(ui::font(ui::kGothic, 12));
    m_side->explanation()->setBackgroundColor(QColor(255, 255, 255));

    m_grade = new QLabel(m_side);
    m_grade->setObjectName(QStringLiteral("lblgakunen"));
    m_grade->setAlignment(Qt::AlignCenter);
    m_grade->setFont(ui::font(ui::kGothic, 12));
    ui::look::setBackground(m_grade, QColor(192, 192, 255));
    ui::look::setTextColor(m_grade, QColor(128, 0, 0));
    ui::look::setBorder(m_grade, true);
    m_grade->hide();

    // Blue and red until the first press or reset gives them the black of every command label.
    ui::look::setTextColor(m_redo, QColor(0, 0, 255));
    // Never disabled, so not among the commands the rules switch.
    m_end = m_side->addCommand(ui::SidePanel::end());
    ui::look::setTextColor(m_end, QColor(255, 0, 0));
    m_end->setEnabled(true);

    connect(m_next, &ui::LabelButton::clicked, this, &TestScreen::nextPage);
    connect(m_redo, &ui::LabelButton::clicked, this, &TestScreen::redoPage);
    connect(m_end, &ui::LabelButton::clicked, this, &TestScreen::endTest);
}

TestScreen::~TestScreen() = default;

void TestScreen::open(const QRect &area)
{
    layOut(area, kLayout);
    ui::checkEveryControlPlaced(this);
    m_side->time()->clear();
    deal();

    m_pairing = play::Pairing{};
    readRecord();
    m_strip->title()->setText(levelTitle(m_run.level()));
    m_side->pageCounter()->setText(QString::number(m_run.pagesPassed() + 1) + QStringLiteral(u"ページ"));
    startCountdown();
    loadCurrentPage();
    copyKanjiToStrip();
    m_strip->clearMarks();
    copyReadingsToStrip(true);
    m_board->focusFirstSlot();
}

// The record as written by learner selection or by an earlier test, read field by field so that
// one damaged number does not cost the other. A record that is missing or cannot be read starts
// the first page; it is written afresh at the next save.
void TestScreen::readRecord()
{
    const record::Read record = record::read(m_program.learnersFolder, m_program.state.learnerName);
    m_run.start(record.pagesPassed, record.secondsPerPage, m_program.state.secondsPerPage);
    m_program.state.secondsPerPage = qint16(m_run.secondsPerPage());
    // The teacher's setting doubles the page time alone: the level, and so the record and the
    // password, stay the level's.
    m_timeFactor = extratime::factor(m_program.learnersFolder, m_program.state.learnerName);
}

int TestScreen::pageSeconds() const
{
    return m_program.state.secondsPerPage * m_timeFactor;
}

TestScreen::State TestScreen::state() const
{
    State s;
    static_cast<ui::PlayState &>(s) = playState();
    s.pagesPassed = m_run.pagesPassed();
    return s;
}

// The page pagesPassed onto the cards, with the grade shown on the first page of each grade only and
// the last page named as such.
void TestScreen::loadCurrentPage()
{
    bank::loadPage(m_board->cards(), m_clientHeight, m_run.pagesPassed());
    if (const std::optional<bank::GradePage> at = bank::gradePage(m_run.pagesPassed())) {
        if (at->page == 1) {
            m_grade->setText(bank::gradeCaption(at->grade));
            m_grade->show();
        } else if (at->page == 2) {
            m_grade->hide();
        }
    }
    if (m_run.onLastPage())
        m_side->pageCounter()->setText(QStringLiteral(u"最後だよ"));
}

// ---- Page set-ups ----

void TestScreen::nextPage()
{
    stopBlinking();
    m_next->showNormalLook();
    if (!m_run.next())
        return;
    m_pairing.newPage();
    reshuffle();
    m_side->pageCounter()->setText(QString::number(m_run.pagesPassed() + 1) + QStringLiteral(u" ページ"));
    loadCurrentPage();
    freshPage(true);
    cycleCoverColour();
    closePageStart(false);
}

void TestScreen::redoPage()
{
    m_pairing.newPage();
    deal();
    printExplanation();
    freshPage(false);
    closePageStart(true);
    stopBlinking();
    m_redo->showNormalLook();
}

// ---- The two ways out ----

void TestScreen::pageCleared()
{
    if (!m_run.onLastPage()) {
        showPageCleared();
        return;
    }
    m_countdown->stop();
    levelClear();
}

// For the teacher's record; the game goes on whatever becomes of the write.
void TestScreen::wrongPair(const play::Outcome &pair)
{
    mistakes::appendLater(m_program.learnersFolder, m_program.state.learnerName,
                          wrongPairOn(m_program.today(), m_run.pagesPassed(), pair), nullptr, [lost = m_mistakesLost](FolderProblem problem) {
                              if (!*lost)
                                  *lost = problem;
                          });
}

void TestScreen::endTest()
{
    if (m_asking || closed())
        return;
    m_asking = true;
    // The countdown goes on behind the question: the page may still run out of time meanwhile.
    m_program.boxes.ask(this, QStringLiteral(u"記録を保存しますか。"), QStringLiteral(u"終わりにします。"),
                        [this](bool save) {
                            m_asking = false;
                            if (closed())
                                return;
                            leave();
                            // Over the cover screen, which stays when this one goes.
                            if (save)
                                keepRecord(m_program.navigator.current(), {});
                            closeUnlessHandedOver();
                        });
}

void TestScreen::levelClear()
{
    const auto finish = [this] {
        if (closed())
            return;
        // A record that cannot be kept is told on this screen, before it goes.
        keepRecord(this, [this] {
            leave();
            closeUnlessHandedOver();
        });
    };
    levelpasswords::LevelClear clear;
    if (levelpasswords::forLevel(m_run.level(), &clear))
        m_program.boxes.inform(this, clear.text, clear.title, finish);
    else
        finish();
}

// The hand-over may keep this screen on show a moment under the cover screen, so that no desktop
// shows between the two; it closes it then.
void TestScreen::closeUnlessHandedOver()
{
    if (!m_program.navigator.closesLater(this))
        close();
}

void TestScreen::keepRecord(QWidget *boxParent, std::function<void()> then)
{
    const play::TestRun::Saved saved = m_run.toSave();
    const record::Record record{qint16(saved.pagesPassed), qint16(saved.secondsPerPage)};
    // Saved on the writer thread, after the page's wrong pairs: the screen never waits for the
    // folder lock, and the outcome comes back once the mistake log's are known too.
    struct Outcome {
        bool kept = false;
        FolderProblem problem = FolderProblem::None;
    };
    ui::Program &program = m_program;
    const QString folder = m_program.learnersFolder;
    const QString name = m_program.state.learnerName;
    writelater::compute<Outcome>(
        [folder, name, record] {
            Outcome outcome;
            outcome.kept = record::save(folder, name, record, &outcome.problem);
            return outcome;
        },
        boxParent,
        [&program, boxParent, folder, lost = m_mistakesLost, then = std::move(then)](Outcome outcome) {
            // The old record is still there as it was; the child is told, in its words, to tell a
            // grown-up, and the grown-up what is wrong with the folder, when that is known. A wrong
            // pair that could not go into the mistake log is told the same way.
            QString text;
            if (!outcome.kept)
                text = QStringLiteral(u"どこまで　すすんだかを　きろくできなかったよ。\rせんせいに　しらせてね。")
                       + folderProblemText(outcome.problem, folder);
            else if (*lost)
                text = mistakesLostText() + folderProblemText(**lost, folder);
            if (text.isEmpty()) {
                if (then)
                    then();
                return;
            }
            program.boxes.inform(boxParent, text, QStringLiteral(u"エラー"), then);
        });
}

QString TestScreen::mistakesLostText()
{
    return QStringLiteral(u"まちがえた　漢字を　きろくできなかったよ。\rせんせいに　しらせてね。");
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
