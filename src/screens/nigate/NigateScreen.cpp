#include "screens/nigate/NigateScreen.h"

#include "bank/QuestionBank.h"
#include "board/CardBoard.h"
#include "board/PageLoader.h"
#include "board/SampleStrip.h"
#include "kit/Blinker.h"
#include "kit/LabelButton.h"
#include "kit/Layout.h"
#include "kit/PrintPanel.h"
#include "kit/PrintedText.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/WriteLater.h"
#include "learnerfiles/NigateLog.h"
#include "program/Program.h"
#include "records/NigateBoxes.h"

#include <QDir>
#include <QLabel>

namespace {

using namespace ui::lengths;
using ui::Placement;
using play::nigate::PairId;

// The side panel's own places: left, top, width, height in cells and the font base. The board,
// the strip and the rest of the side panel lie as on the matching screen; the seconds' box and
// やりなおす are placed but never shown, as nothing here runs against the clock or is redone.
constexpr Placement kLayout[] = {
    {"lbltime", M(0.1), M(1.2), M(1.8), M(0.8), 20},
    {"lblten", M(2.1), M(1.2), M(1.8), M(0.8), 20},
    {"lblyarinaosi", M(0.2), M(7.2), M(3.6), M(0.5), 16},
    {"lblend", M(0.2), M(9), M(3.6), M(1), 32},
};

} // namespace

NigateScreen::NigateScreen(ui::Program &program, play::shuffle::RandomFactory random, QWidget *parent)
    : ui::PairingScreen(program, random, {QStringLiteral("monkey.svg"), QStringLiteral("dinosaur.svg")},
                        {program.state.nigateCoverColor, program.state.nigateRedoPhase,
                         program.state.nigateNextPhase},
                        parent),
      m_pick(std::move(random))
{
    setObjectName(QStringLiteral("frmnigate"));
    m_strip->title()->setText(QStringLiteral(u"にがて　れんしゅう"));
    m_side->time()->hide();
    m_redo->hide();

    // Never disabled, so not among the commands the rules switch: it only goes back.
    m_end = m_side->addCommand(ui::SidePanel::end());
    m_end->setToolTip(QStringLiteral(u"がくしゅうするひとを　えらぶ　がめんに　もどるよ"));
    m_end->setEnabled(true);

    connect(m_next, &ui::LabelButton::clicked, this, &NigateScreen::nextPage);
    connect(m_end, &ui::LabelButton::clicked, this, &NigateScreen::leave);
}

NigateScreen::~NigateScreen() = default;

QString NigateScreen::doneText()
{
    return QStringLiteral(u"きょうの　にがては　おしまい！");
}

play::nigate::Day NigateScreen::today() const
{
    return records::dayOf(m_program.today());
}

void NigateScreen::open(const QRect &area)
{
    layOut(area, kLayout);
    ui::checkEveryControlPlaced(this);
    m_side->time()->clear();
    deal();
    m_pairing = play::Pairing{};

    disableCommands();

    // Read on the writer thread, after every line this program has asked to write so far: the
    // screen never waits for the writer. Its first page comes once they are read.
    struct Read {
        std::optional<records::LearnerNigate> nigate;
        QString unreadable;
    };
    const QString folder = m_program.learnersFolder;
    const QString name = m_program.state.learnerName;
    writelater::compute<Read>(
        [folder, name] {
            Read r;
            r.nigate = records::readNigate(folder, name, &r.unreadable);
            return r;
        },
        this, [this](Read r) { firstPage(r.nigate, r.unreadable); });
}

void NigateScreen::firstPage(const std::optional<records::LearnerNigate> &read, const QString &unreadable)
{
    if (closed())
        return;
    // Told once the hand-over that opens this screen is over.
    if (!read) {
        m_notKept = true; // nothing of this practice could be kept either
        QMetaObject::invokeMethod(this, [this, unreadable] { cannotRead(unreadable); }, Qt::QueuedConnection);
        return;
    }
    m_boxes = read->boxes;
    m_pagesReached = read->pagesReached;
    const auto first = play::nigate::choosePage(m_boxes, today(), m_pagesReached, bank::kPageCount,
                                                records::faceOf, m_pick());
    if (!first) {
        // Another copy may have practised them since learner selection looked.
        QMetaObject::invokeMethod(this, &NigateScreen::allDone, Qt::QueuedConnection);
        return;
    }
    showPage(*first);
    disableCommands();
}

// A file that cannot be read may hold months of practice: nothing is played over it.
void NigateScreen::cannotRead(const QString &unreadable)
{
    if (closed())
        return;
    m_program.boxes.inform(this,
                           QStringLiteral(u"にがての　きろくが　よめないよ。\rせんせいに　しらせてね。")
                               + QStringLiteral(u"\r\r（先生へ）「%1」を読めません。ファイルを確かめてください。")
                                     .arg(QDir::toNativeSeparators(unreadable)),
                           QStringLiteral(u"エラー"), [this] {
                               if (!closed())
                                   leave();
                           });
}

void NigateScreen::showPage(const play::nigate::Page &page)
{
    m_page = page;
    m_missedHere = {};
    m_pairing.newPage();
    m_side->triesCounter()->setText(QString());
    m_side->pageCounter()->setText(QStringLiteral(u"のこり　%1").arg(page.dueAfter));
    std::array<const bank::PairData *, bank::kPairsPerPage> pairs{};
    for (int p = 0; p < play::kPairs; ++p) {
        const bank::PageData *bankPage = bank::findPage(page.pairs[p].page);
        pairs[p] = bankPage ? &bankPage->pairs[page.pairs[p].pair] : nullptr;
    }
    bank::loadPairs(m_board->cards(), m_clientHeight, pairs);
    printExplanation();
    resetCards();
    copyKanjiToStrip();
    m_strip->clearMarks();
    copyReadingsToStrip(true);
    m_board->focusFirstSlot();
}

std::vector<ui::PrintRow> NigateScreen::usualExplanation() const
{
    return {
        {ui::PrintRow::kKeepColor, 0, {}},
        {9, 0, QStringLiteral(u"にがてを")},
        {9, 3, QStringLiteral(u"なくそう")},
        {2, 0, QStringLiteral(u"漢字と")},
        {2, 3, QStringLiteral(u"よみがなを")},
        {12, 0, QStringLiteral(u"あわせてね。")},
        {ui::PrintRow::kKeepColor, 0, {}},
        {9, 3, QStringLiteral(u"がんばれ")},
    };
}

void NigateScreen::nextPage()
{
    stopBlinking();
    m_next->showNormalLook();
    if (!m_following)
        return;
    const play::nigate::Page page = *m_following;
    m_following.reset();
    reshuffle();
    showPage(page);
    cycleCoverColour();
    closePageStart(false);
}

void NigateScreen::showTries(int tries)
{
    m_side->triesCounter()->setText(QString::number(tries));
}

// Each pair of a wrong try goes back into box 1 and is kept as a miss; a filler changes no box.
void NigateScreen::wrongPair(const play::Outcome &pair)
{
    const QDate date = m_program.today();
    QList<nigatelog::Entry> entries;
    for (const int p : {play::kumi(pair.first), play::kumi(pair.card)}) {
        m_missedHere[p - 1] = true;
        if (m_page.filler[p - 1])
            continue;
        const PairId id = m_page.pairs[p - 1];
        m_boxes.miss(id, records::dayOf(date));
        entries.append({date, id.page + 1, id.pair + 1, false});
    }
    if (!entries.isEmpty())
        recordLater(entries);
}

// Found with no wrong try involving it on this page: one box on, when it was due.
void NigateScreen::pairFound(const play::Outcome &pair)
{
    const int p = pair.pair();
    if (m_page.filler[p - 1] || m_missedHere[p - 1])
        return;
    const PairId id = m_page.pairs[p - 1];
    const QDate date = m_program.today();
    m_boxes.found(id, records::dayOf(date));
    recordLater({{date, id.page + 1, id.pair + 1, true}});
}

void NigateScreen::pageCleared()
{
    m_program.sound.play(QStringLiteral("meijin.wav"));
    m_following = play::nigate::choosePage(m_boxes, today(), m_pagesReached, bank::kPageCount, records::faceOf,
                                           m_pick());
    showPageCleared();
    m_redo->setEnabled(false);
    if (!m_following) {
        m_next->setEnabled(false);
        m_nextBlinker->stop();
        allDone();
    }
}

void NigateScreen::recordLater(const QList<nigatelog::Entry> &entries)
{
    nigatelog::appendLater(m_program.learnersFolder, m_program.state.learnerName, entries, this,
                           [this](FolderProblem problem) { notKept(problem); });
}

void NigateScreen::notKept(FolderProblem problem)
{
    if (m_notKept || closed())
        return;
    m_notKept = true;
    disableCommands();
    m_program.boxes.inform(this, notKeptText() + folderProblemText(problem, m_program.learnersFolder),
                           QStringLiteral(u"エラー"), [this] {
                               if (!closed())
                                   leave();
                           });
}

QString NigateScreen::notKeptText()
{
    return QStringLiteral(u"れんしゅうした　ことを　きろくできなかったよ。\rせんせいに　しらせてね。");
}

// Told only once every line of the practice is known to be written: a line that failed is told
// instead, and the practice is never shown as done.
void NigateScreen::allDone()
{
    writelater::afterAll(this, [this] {
        if (m_notKept || closed())
            return;
        m_program.boxes.inform(this, doneText(), QStringLiteral(u"にがて"), [this] {
            if (!closed())
                leave();
        });
    });
}

void NigateScreen::leave()
{
    if (m_leaving || closed())
        return;
    m_leaving = true;
    m_program.navigator.show(ui::ScreenId::Learners);
}
