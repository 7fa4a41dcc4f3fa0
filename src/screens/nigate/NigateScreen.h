#pragma once

#include "board/PairingScreen.h"
#include "learnerfiles/NigateLog.h"
#include "play/Nigate.h"
#include "records/NigateBoxes.h"

#include <QDate>
#include <array>
#include <optional>

// frmnigate, にがて practice: a face-up board of six pairs the learner keeps getting wrong (or
// pairs of pages already met, where fewer are due), played as in the matching game but with no
// countdown and no level. What the child does moves the pairs between the にがて boxes and is
// kept at once in the にがて file; no test and no record is touched.
class NigateScreen : public ui::PairingScreen
{
    Q_OBJECT
public:
    explicit NigateScreen(ui::Program &program, play::shuffle::RandomFactory random = play::shuffle::clockSeeded,
                          QWidget *parent = nullptr);
    ~NigateScreen() override;

    // Places the window over `area`, lays it out, works out the learner's boxes from the files in
    // the current folder and puts the first page on the board. With nothing due it says so and
    // goes back to learner selection. Showing it is the caller's business.
    void open(const QRect &area);

    // The page on the board, and where the pairs stand now.
    const play::nigate::Page &page() const { return m_page; }
    const play::nigate::Boxes &boxes() const { return m_boxes; }

    void nextPage();
    // おわり: back to learner selection; what was played is kept already.
    void leave();

    static QString doneText();
    static QString notKeptText();

protected:
    void showTries(int tries) override;
    // にがて has no clock, whatever the learner's level: nothing counts down, and J says so.
    int pageSeconds() const override { return 0; }
    void wrongPair(const play::Outcome &pair) override;
    void pairFound(const play::Outcome &pair) override;
    void pageCleared() override;

    std::vector<ui::PrintRow> usualExplanation() const override;

private:
    void firstPage(const std::optional<records::LearnerNigate> &read, const QString &unreadable);
    void cannotRead(const QString &unreadable);
    void showPage(const play::nigate::Page &page);
    void allDone();
    // A page's lines that could not be written: the practice is not kept, and the child is not
    // shown it as kept.
    void notKept(FolderProblem problem);
    void recordLater(const QList<nigatelog::Entry> &entries);
    play::nigate::Day today() const;

    play::nigate::Boxes m_boxes;
    int m_pagesReached = 0;
    play::nigate::Page m_page;
    std::optional<play::nigate::Page> m_following;
    std::array<bool, play::kPairs> m_missedHere{};
    play::shuffle::RandomFactory m_pick;
    ui::LabelButton *m_end;
    bool m_leaving = false;
    bool m_notKept = false;
};
