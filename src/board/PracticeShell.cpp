/*
 * Builds and wires what both practice games share around their boards. The constructor makes the
 * grade chooser, the tool panel on it and the help panel, then routes the chooser's grade to the
 * game and the tool panel's choices to the navigator, the program state or the sound flag.
 * connectCommands hands the game's command labels to the game's own methods. open resets the run,
 * sound and time limit on each opening, startGrade and restartGrade move the GradeRun, and
 * gradeEndLine builds its closing sentence from the run's grade.
 */
#include "board/PracticeShell.h"

#include "board/GradeChooser.h"
#include "board/HelpPanel.h"
#include "kit/LabelButton.h"
#include "kit/Layout.h"
#include "kit/LayoutTable.h"
#include "program/Program.h"
#include "board/SidePanel.h"

#include <QLabel>

namespace ui {

namespace {

using namespace lengths;

// Left, top, width, height inside the parent, in cells unless W or H (the screen's pixels); font base.
constexpr Placement kLayout[] = {
    {"pichyosi", M(0), M(0), W, H},
    {"lbldai", M(0), M(0.5), M(10), M(1.5), 40},
    {"pictool", W - M(5), M(0.2), M(4.8), M(3)},
    {"picoto", M(2.5), M(0.1), M(2), M(1.8), 12},
    {"lbloto", M(0.1), M(0.1), M(1.8), M(0.4), 12},
    {"cmdend", M(2.5), M(2.5), M(2), M(0.4), 12},
    {"pichelp", M(0), M(0), W, H},
};

} // namespace

PracticeShell::PracticeShell(Program &program, const Parts &parts, QWidget *screen, PracticeGame &game)
    : QObject(screen), m_program(program), m_screen(screen), m_game(game), m_helpRows(parts.help)
{
    // If several limits are marked selected the last one wins; if none is, m_firstLimit stays 0.
    for (const ToolPanel::Limit &l : parts.tools.limits) {
        if (l.selected)
            m_firstLimit = l.seconds;
    }
    // A first grader cannot read 年 yet.
    QStringList grades{QStringLiteral(u"１ねん")};
    // Grade 1 takes the hand-written caption above and the rest come from bank::gradeCaption, so
    // list index 0 is grade 1.
    for (int g = 2; g <= bank::kGradeCount; ++g)
        grades.append(bank::gradeCaption(g));
    m_chooser = new GradeChooser(parts.title, grades, screen);
    // Parented to the chooser, the tool panel is hidden whenever the chooser is hidden.
    auto *tools = new ToolPanel(parts.tools, m_chooser);
    m_help = new HelpPanel(screen);

    connect(m_chooser, &GradeChooser::gradeChosen, this, [this](int g) { m_game.chooseGrade(g); });
    connect(tools, &ToolPanel::endChosen, this, [this] { m_program.navigator.endProgram(); });
    connect(tools, &ToolPanel::backToCover, this, [this] { m_program.navigator.show(ScreenId::Cover); });
    // The state is written before the signal, so anything reacting to limitChosen already reads
    // the new seconds there.
    connect(tools, &ToolPanel::limitChosen, this, [this](int s) {
        m_program.state.secondsPerPage = qint16(s);
        emit limitChosen(s);
    });
    // 0 means sound on and 1 off, which is what soundOn tests.
    connect(tools, &ToolPanel::soundChosen, this, [this](int off) { m_silent = off; });
}

void PracticeShell::connectCommands(const Commands &commands)
{
    connect(commands.next, &LabelButton::clicked, this, [this] { m_game.nextPage(); });
    connect(commands.redo, &LabelButton::clicked, this, [this] { m_game.redoPage(); });
    connect(commands.restart, &LabelButton::clicked, this, [this] { m_game.restartGrade(); });
    connect(commands.hoka, &LabelButton::clicked, this, [this] { m_game.otherGrade(); });
    connect(commands.help, &LabelButton::clicked, this, &PracticeShell::showHelp);
}

void PracticeShell::layOut(int cell, QSize screen)
{
    applyLayout(m_screen, kLayout, cell, screen);
}

void PracticeShell::open(int clientHeight)
{
    // Kept so showHelp can scale its font to the window's height.
    m_clientHeight = clientHeight;
    m_run = play::GradeRun{};
    m_silent = 0;
    m_program.state.secondsPerPage = qint16(m_firstLimit);
    // Chooser first, then help, so the help panel ends up above the chooser and both above the
    // board.
    m_chooser->raise();
    m_help->raise();
}

void PracticeShell::startGrade(int g, int pages)
{
    m_chooser->hide();
    m_run.choose(g, pages);
}

void PracticeShell::restartGrade(QLabel *pageCounter)
{
    m_run.restart();
    // The run goes back to its first page, but the label is not refreshed from it, so its text is
    // set here.
    pageCounter->setText(QStringLiteral(u"１ページ"));
}

LabelButton *PracticeShell::addEnd(SidePanel *side)
{
    LabelButton *end = side->addCommand(SidePanel::end());
    // addCommand leaves every label disabled, so おわり has to be enabled here.
    end->setEnabled(true);
    connect(end, &LabelButton::clicked, this, [this] { m_program.navigator.endProgram(); });
    return end;
}

void PracticeShell::showHelp()
{
    m_help->present(m_helpRows, scaledFontPoints(22, m_clientHeight));
}

QString PracticeShell::gradeEndLine() const
{
    // Full-width digits follow one another in Unicode, so adding the grade to '０' gives that
    // grade's digit: grade 3 gives "３年の漢字はこれで終わりだよ。".
    return QString(QChar(u'０' + m_run.grade())) + QStringLiteral(u"年の漢字はこれで終わりだよ。");
}

} // namespace ui
