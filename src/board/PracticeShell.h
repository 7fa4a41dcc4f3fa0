#pragma once

#include "play/GradeRun.h"
#include "kit/PrintedText.h"
#include "board/ToolPanel.h"

#include <QObject>
#include <QSize>
#include <vector>

class QLabel;
class QWidget;

namespace ui {

struct Program;
class GradeChooser;
class HelpPanel;
class LabelButton;
class SidePanel;

// The numbers both practice games hold beside their rule's.
struct PracticeState {
    int grade = 1; // 0 once ほかの学年 has brought the chooser back
    int pageInGrade = 0;     // page index within the grade, from 0
    int silent = 0; // 1: sound off
};

// What a practice game does on a grade chosen and on its command labels.
class PracticeGame
{
public:
    virtual void chooseGrade(int g) = 0;
    virtual void nextPage() = 0;     // つぎ
    virtual void redoPage() = 0;     // やりなおす
    virtual void restartGrade() = 0; // さいしょから
    virtual void otherGrade() = 0;   // ほかの学年

protected:
    ~PracticeGame() = default;
};

// What the two practice games share around their boards: the grade chooser with the game's tool
// panel on it (time limits, sound, 表紙へ, おわり), the help panel, the おわり label beside the
// board, and the run through a grade's pages. Each game composes one and keeps only its own.
class PracticeShell : public QObject
{
    Q_OBJECT
public:
    struct Parts {
        QString title;              // the game's name on the chooser
        ToolPanel::Parts tools;
        std::vector<PrintRow> help; // the game's own lines, on its command labels
    };

    struct Commands {
        LabelButton *next;
        LabelButton *redo;
        LabelButton *restart;
        LabelButton *hoka;
        LabelButton *help;
    };

    // Made after the board: the chooser, then the help panel above it.
    PracticeShell(Program &program, const Parts &parts, QWidget *screen, PracticeGame &game);
    // The game's command labels to its page set-ups, つかいかた to the help.
    void connectCommands(const Commands &commands);
    // Places the chooser, the help panel and the tool panel's frame, its sound box and おわり, which
    // lie alike in both games; each game's table places the rest.
    void layOut(int cell, QSize screen);

    GradeChooser *chooser() const { return m_chooser; }
    play::GradeRun &run() { return m_run; }
    const play::GradeRun &run() const { return m_run; }
    bool soundOn() const { return m_silent == 0; }
    PracticeState state() const { return {m_run.grade(), m_run.pageInGrade(), m_silent}; }

    // Every opening: no grade yet, sound on, the tool panel's own time limit, and the chooser
    // with the help panel above the board. `clientHeight` sizes the help.
    void open(int clientHeight);
    // Grade g of so many pages starts on its first page, the chooser put away.
    void startGrade(int g, int pages);
    // さいしょから: the grade's first page again, and the page counter says so.
    void restartGrade(QLabel *pageCounter);
    // おわり beside the board: the program ends at once; never disabled.
    LabelButton *addEnd(SidePanel *side);
    void showHelp();
    // "１年の漢字はこれで終わりだよ。" and so on, the grade in a full-width digit.
    QString gradeEndLine() const;

signals:
    void limitChosen(int seconds);

private:
    Program &m_program;
    QWidget *m_screen;
    PracticeGame &m_game;
    std::vector<PrintRow> m_helpRows;
    int m_firstLimit = 0;
    int m_clientHeight = 0;
    int m_silent = 0;
    play::GradeRun m_run;
    GradeChooser *m_chooser;
    HelpPanel *m_help;
};

} // namespace ui
