#pragma once

#include "learnerfiles/FolderLock.h"
#include "play/TestRun.h"
#include "board/PairingScreen.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;

// frmkanjit, the test: a named learner works through all 88 pages of the bank in order, each
// under the learner's level time, starting from the page kept in the learner's record.
class TestScreen : public ui::PairingScreen
{
    Q_OBJECT
public:
    struct State : ui::PlayState {
        int pagesPassed = 0; // the page's place in the 88-page sequence, from 0
    };

    explicit TestScreen(ui::Program &program, play::shuffle::RandomFactory random = play::shuffle::clockSeeded,
                        QWidget *parent = nullptr);
    ~TestScreen() override;

    // Places the window over `area`, lays it out, deals the board, reads the learner's record and
    // starts its page with the countdown running. Showing it is the caller's business.
    void open(const QRect &area);

    State state() const;
    static QString mistakesLostText();

    void nextPage();
    void redoPage();
    // おわり: the save question, then back to the cover screen.
    void endTest();
    void levelClear();

protected:
    void pageCleared() override;
    // The level's seconds, twice as many for a learner the teacher has given more time.
    int pageSeconds() const override;
    void wrongPair(const play::Outcome &pair) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void readRecord();
    void loadCurrentPage();
    // Saves on the writer thread; `then` runs once the record is saved, or once the learner has been
    // told that it, or a wrong pair of the mistake log, could not be kept.
    void keepRecord(QWidget *boxParent, std::function<void()> then);
    void leave();
    void closeUnlessHandedOver();

    play::TestRun m_run;
    ui::LabelButton *m_end;
    QLabel *m_grade;
    bool m_leaving = false;
    bool m_asking = false;
    int m_timeFactor = 1;
    // The folder's problem when a wrong pair could not go into the mistake log; shared with the
    // writer's reports, which may come after this screen has gone.
    std::shared_ptr<std::optional<FolderProblem>> m_mistakesLost = std::make_shared<std::optional<FolderProblem>>();
};
