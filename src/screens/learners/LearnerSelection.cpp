#include "screens/learners/LearnerSelection.h"

#include "screens/learners/ClassFiles.h"

#include "learnerfiles/ExtraTime.h"
#include "learnerfiles/WriteLater.h"
#include "board/BoardViews.h"
#include "board/LevelLook.h"
#include "learnerfiles/LearnerList.h"
#include "learnerfiles/LearnerName.h"
#include "learnerfiles/ListChanges.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/NigateLog.h"
#include "records/NigateBoxes.h"
#include "kit/AccessibleViews.h"
#include "kit/Fonts.h"
#include "kit/Keyboard.h"
#include "kit/Look.h"
#include "kit/Pictures.h"
#include "program/Program.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>
#include <QGuiApplication>
#include <QWindow>

namespace {

const QColor kWindowColour(192, 255, 255);
const QString kErrorTitle = QStringLiteral(u"エラー");
const QString kNotRecorded = QStringLiteral(u"名前を　きろくできなかったよ。\rせんせいに　しらせてね。");
const QString kNotDeleted = QStringLiteral(u"名前を　けせなかったよ。\rせんせいに　しらせてね。");
const QString kUnusableName = QStringLiteral(u"この名前では　きろくが　つかえないよ。\rせんせいに　しらせてね。");
const QString kStart = QStringLiteral(u"はじめる");
const QString kWaiting = QStringLiteral(u"まってね…");
const QString kNothingDue = QStringLiteral(u"いま　れんしゅうする　にがては　ないよ");
const QString kNigateTip = QStringLiteral(u"にがてな　漢字を　れんしゅうするよ");
// A file that is there but cannot be read may hold months of practice: にがて stays off, and the
// teacher is told which file to look at.
const QString kNigateUnreadable = QStringLiteral(u"にがての　きろくが　よめないよ。せんせいに　しらせてね。\n"
                                                 u"（先生へ）「%1」を読めません。ファイルを確かめてください。");

// The window is laid out in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QString faceStyle(const QString &face)
{
    return QStringLiteral("QPushButton { background-color: %1; border: 2px outset rgb(160, 160, 160); }"
                          "QPushButton:pressed, QPushButton:checked { border: 2px inset rgb(96, 96, 96); }"
                          "QPushButton:disabled { color: rgb(128, 128, 128); }")
        .arg(face);
}

} // namespace

LearnerSelection::LearnerSelection(ui::Program &program, QWidget *parent)
    : QMainWindow(parent), m_program(program)
{
    setObjectName(QStringLiteral("frmsiyousya"));
    setWindowTitle(QStringLiteral(u"ことのは丸　Ver 3     がくしゅうするひとをえらびます"));
    // A fixed dialog frame with a close box and neither minimise nor maximise box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    ui::Keyboard::install();
    buildControls();
    buildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void LearnerSelection::buildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientSize);
    client->setFont(ui::font(ui::kMincho, 9));
    ui::look::setBackground(client, kWindowColour);
    setCentralWidget(client);

    const auto place = [](QWidget *w, const char *name, const QRect &where, qreal points, bool bold = false) {
        w->setObjectName(QLatin1String(name));
        w->setGeometry(where);
        w->setFont(ui::font(ui::kMincho, points, bold));
    };

    m_option2 = new QPushButton(QStringLiteral(u"えらぶ"), client);
    place(m_option2, "Option2", twips(120, 120, 2055, 495), 12);
    m_option2->setToolTip(QStringLiteral(u"自分だけの学習の記録をつけるとき"));
    m_option3 = new QPushButton(QStringLiteral(u"あたらしい名前"), client);
    place(m_option3, "Option3", twips(2280, 120, 2055, 495), 12);
    m_option3->setToolTip(QStringLiteral(u"学習者が新しくなるとき"));
    auto *modes = new QButtonGroup(this);
    for (QPushButton *b : {m_option2, m_option3}) {
        b->setCheckable(true);
        b->setStyleSheet(faceStyle(QStringLiteral("rgb(0, 255, 255)")));
        modes->addButton(b);
    }
    modes->setExclusive(true);
    m_option2->setChecked(true);
    connect(m_option2, &QPushButton::toggled, this, [this](bool on) { if (on) enterChooseMode(); });
    connect(m_option3, &QPushButton::toggled, this, [this](bool on) { if (on) enterNewNameMode(); });

    m_deleteButton = new QPushButton(QStringLiteral(u"名前をけす"), client);
    place(m_deleteButton, "cmddel", twips(4560, 120, 2055, 495), 12);
    m_deleteButton->setStyleSheet(faceStyle(QStringLiteral("rgb(255, 0, 255)")));
    m_deleteButton->setToolTip(QStringLiteral(u"学習者を消します。"));
    m_deleteButton->setEnabled(false);
    connect(m_deleteButton, &QPushButton::clicked, this, &LearnerSelection::deleteSelected);

    m_list1 = new QListWidget(client);
    place(m_list1, "List1", twips(240, 720, 2775, 2265), 15.75);
    m_list1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list1->setSortingEnabled(false);
    m_list1->setAccessibleName(QStringLiteral(u"学習者の名前"));
    connect(m_list1, &QListWidget::currentRowChanged, this, &LearnerSelection::chooseRow);
    // A click on the name that is already selected chooses it again, as after a mode change.
    connect(m_list1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseRow(m_list1->row(item)); });

    // A plain line edit takes input-method text, which Japanese names need.
    m_text1 = new QLineEdit(client);
    place(m_text1, "Text1", twips(240, 720, 3255, 495), 15.75);
    m_text1->hide();
    m_text1->installEventFilter(this);
    m_text1->setAccessibleName(QStringLiteral(u"あたらしい名前の入力"));

    m_frame1 = new QGroupBox(client);
    place(m_frame1, "Frame1", twips(3840, 840, 2295, 2175), 9);
    ui::look::setBackground(m_frame1, kWindowColour);
    m_frame1->hide();

    struct Level {
        QRadioButton *&button;
        const char *name;
        QString caption;
        int top;
        play::Level level;
    };
    const Level levels[] = {
        {m_option1, "Option1", QStringLiteral(u"初級(１０秒)"), 240, play::Level::Beginner},
        {m_option4, "Option4", QStringLiteral(u"中級（８秒）"), 840, play::Level::Intermediate},
        {m_option5, "Option5", QStringLiteral(u"上級（６秒）"), 1440, play::Level::Advanced},
    };
    auto *levelGroup = new QButtonGroup(this);
    for (const Level &level : levels) {
        level.button = new QRadioButton(level.caption, m_frame1);
        place(level.button, level.name, twips(120, level.top, 2055, 495), 12, true);
        ui::look::setTextColor(level.button, ui::levelColor(level.level));
        levelGroup->addButton(level.button);
        const qint16 seconds = qint16(play::secondsOf(level.level));
        connect(level.button, &QRadioButton::toggled, this, [this, seconds](bool on) {
            if (on)
                m_program.state.secondsPerPage = seconds;
        });
    }
    m_option1->setChecked(true);

    m_command2 = new QPushButton(kStart, client);
    place(m_command2, "Command2", twips(1680, 3360, 2895, 495), 20.25, true);
    m_command2->setStyleSheet(faceStyle(QStringLiteral("rgb(0, 255, 0)")));
    m_command2->setToolTip(QStringLiteral(u"学習を始めます。"));
    m_command2->setEnabled(false);
    connect(m_command2, &QPushButton::clicked, this, &LearnerSelection::startTest);
    // An add that waits for the folder lock longer than a moment says so, on the button and to a
    // screen reader.
    m_waitNotice = new QTimer(this);
    m_waitNotice->setSingleShot(true);
    m_waitNotice->setInterval(300);
    connect(m_waitNotice, &QTimer::timeout, this, [this] {
        if (!m_waitingButton)
            return;
        m_waitingButton->setText(kWaiting);
        ui::announce(this, kWaiting);
    });
    // Enter in the name box is a press of はじめる, pressed look and all, when it can be pressed.
    connect(m_text1, &QLineEdit::returnPressed, this, [this] {
        if (m_command2->isEnabled())
            m_command2->animateClick();
    });

    // Left of はじめる, where the window has room: the learner's most-missed pairs, no test.
    m_nigate = new QPushButton(QStringLiteral(u"にがて"), client);
    place(m_nigate, "cmdnigate", twips(120, 3360, 1455, 495), 12, true);
    m_nigate->setStyleSheet(faceStyle(QStringLiteral("rgb(255, 255, 0)")));
    m_nigate->setToolTip(kNothingDue);
    m_nigate->setEnabled(false);
    connect(m_nigate, &QPushButton::clicked, this, &LearnerSelection::startNigate);

    m_cancelButton = new QPushButton(QStringLiteral(u"やめる"), client);
    place(m_cancelButton, "cmdcancel", twips(5400, 3360, 1095, 495), 12);
    m_cancelButton->setToolTip(QStringLiteral(u"表紙にもどります。"));
    connect(m_cancelButton, &QPushButton::clicked, this, &LearnerSelection::backToCover);
}

void LearnerSelection::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral(u"えらぶ"));
    file->setObjectName(QStringLiteral("mnufile"));
    m_startTestAction = file->addAction(QStringLiteral(u"学習をする"));
    m_startTestAction->setObjectName(QStringLiteral("mnugakusyu"));
    connect(m_startTestAction, &QAction::triggered, this, &LearnerSelection::startTest);
    // For the teacher: every learner's progress, beside this window.
    QAction *records = file->addAction(QStringLiteral(u"きろくを見る"));
    records->setObjectName(QStringLiteral("mnukiroku"));
    connect(records, &QAction::triggered, this, [this] {
        // One record window: a second click (or three at machine speed) brings the open one forward.
        if (m_records && m_records->isVisible()) {
            m_records->raise();
            m_records->activateWindow();
            return;
        }
        m_records = m_program.navigator.showBeside(ui::ScreenId::Records);
    });
    // For the teacher: the chosen learner's test pages get twice the level's time.
    m_doubleTimeAction = file->addAction(QStringLiteral(u"テストのじかんを２ばいにする"));
    m_doubleTimeAction->setObjectName(QStringLiteral("mnujikan"));
    m_doubleTimeAction->setCheckable(true);
    m_doubleTimeAction->setEnabled(false);
    connect(m_doubleTimeAction, &QAction::toggled, this, &LearnerSelection::setDoubleTime);
    // For the teacher: the class's files out as one zip, and such a zip (or one file) in.
    m_classFiles = new ClassFiles(this, m_program.boxes, m_program.learnersFolder, [this] {
        if (showNames(learners::readList(m_program.learnersFolder))) {
            m_program.state.learnerName.clear();
            enableStart(false);
            showDoubleTime(QString());
            updateNigate();
        }
    });
    QAction *download = file->addAction(QStringLiteral(u"ダウンロード"));
    download->setObjectName(QStringLiteral("mnudownload"));
    connect(download, &QAction::triggered, m_classFiles, &ClassFiles::download);
    QAction *load = file->addAction(QStringLiteral(u"よみこむ"));
    load->setObjectName(QStringLiteral("mnuyomikomu"));
    connect(load, &QAction::triggered, m_classFiles, &ClassFiles::chooseAndLoad);
    file->addSeparator();
    QAction *cancel = file->addAction(QStringLiteral(u"やめる"));
    cancel->setObjectName(QStringLiteral("mnucancel"));
    connect(cancel, &QAction::triggered, this, &LearnerSelection::backToCover);
    file->addSeparator();
    QAction *end = file->addAction(QStringLiteral(u"おわり"));
    end->setObjectName(QStringLiteral("mnuend"));
    connect(end, &QAction::triggered, this, [this] { m_program.navigator.endProgram(); });

    QAction *notice = menuBar()->addAction(QStringLiteral(u"注意"));
    notice->setObjectName(QStringLiteral("mnutyui"));
    connect(notice, &QAction::triggered, this, [this] {
        m_program.boxes.inform(this, QStringLiteral(u"級を変えるときは、\r新しい名前にしてね。"),
                               QStringLiteral(u"注意"));
    });
}

void LearnerSelection::open(QWidget *over)
{
    // Not on X11: there the window manager centres it as the program asks, and mutter 43 aborted
    // (an assertion on the window group) once a box came over it after the cover it named had gone.
    // Not on Windows either: there a window goes with the window that owns it, and the cover goes
    // at the hand-over (learner selection stayed on the screen, dead to every click).
    const QString platform = QGuiApplication::platformName();
    if (over && over->window()->windowHandle() && platform != QLatin1String("xcb")
        && platform != QLatin1String("windows")) {
        winId(); // its native window, to name the parent on before it is shown
        windowHandle()->setTransientParent(over->window()->windowHandle());
    }
    centre();
    readListFile();
    m_program.state.learnerName.clear();
    m_program.state.secondsPerPage = 10;
    show();
    // Now the frame is known (at once offscreen; with a window manager it may come later).
    centre();
}

void LearnerSelection::centre()
{
    layout()->activate();
    adjustSize();
    const QRect display = screen()->geometry();
    // Before the window is shown its frame is not known; the window's own size stands for it then.
    const QSize outside = frameGeometry().size();
    move(display.x() + (display.width() - outside.width()) / 2,
         display.y() + (display.height() - outside.height()) / 2);
}

void LearnerSelection::readListFile()
{
    const std::optional<QStringList> names = learners::readList(m_program.learnersFolder);
    // Only a list that is not there at all is made anew: an unreadable one may still hold names.
    if (!names)
        learners::createListIfMissing(m_program.learnersFolder);
    m_list1->addItems(names.value_or(QStringList()));
}

bool LearnerSelection::showNames(const std::optional<QStringList> &names)
{
    if (!names || *names == listedNames())
        return false;
    const QSignalBlocker quiet(m_list1);
    m_list1->clear();
    m_list1->addItems(*names);
    return true;
}

void LearnerSelection::enableStart(bool enabled)
{
    m_command2->setEnabled(enabled);
    m_startTestAction->setEnabled(enabled);
}

// The teacher's setting shown for the chosen learner, or off and unavailable without one.
void LearnerSelection::showDoubleTime(const QString &name)
{
    if (!m_doubleTimeAction)
        return;
    const QSignalBlocker quiet(m_doubleTimeAction);
    m_doubleTimeAction->setEnabled(!name.isEmpty() && learners::canBeFileName(name));
    m_doubleTimeAction->setChecked(m_doubleTimeAction->isEnabled() && extratime::factor(m_program.learnersFolder, name) == 2);
}

void LearnerSelection::setDoubleTime(bool doubled)
{
    const QString name = m_program.state.learnerName;
    if (name.isEmpty())
        return;
    // On the writer thread, as every change: the menu closes at once, whatever the folder lock.
    writelater::compute<bool>([folder = m_program.learnersFolder, name, doubled] {
                                  return extratime::setDoubled(folder, name, doubled);
                              }, this,
                              [this, name](bool done) {
                                  if (done)
                                      return;
                                  // The setting as it stands on the disk, and why it did not change.
                                  if (m_program.state.learnerName == name)
                                      showDoubleTime(name);
                                  m_program.boxes.inform(this, kNotRecorded, kErrorTitle);
                              });
}

void LearnerSelection::enterChooseMode()
{
    showDoubleTime(QString());
    m_frame1->hide();
    enableStart(false);
    updateNigate();
    m_list1->show();
    m_text1->hide();
}

void LearnerSelection::enterNewNameMode()
{
    showDoubleTime(QString());
    m_frame1->show();
    m_list1->hide();
    m_command2->setEnabled(false);
    m_deleteButton->setEnabled(false);
    updateNigate();
    m_text1->show();
    m_text1->setFocus();
}

bool LearnerSelection::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text1 && event->type() == QEvent::FocusIn)
        enableStart(true);
    return QMainWindow::eventFilter(watched, event);
}

void LearnerSelection::chooseRow(int row)
{
    if (row < 0 || row >= m_list1->count())
        return;
    m_program.state.learnerName = m_list1->item(row)->text();
    enableStart(true);
    m_deleteButton->setEnabled(true);
    showDoubleTime(m_program.state.learnerName);
    updateNigate();
}

void LearnerSelection::updateNigate(bool thenStart)
{
    const QString name = m_program.state.learnerName;
    const int asked = ++m_nigateAsked;
    // Only for a learner chosen from the list, as はじめる is enabled then.
    if (!m_option2->isChecked() || !m_command2->isEnabled() || name.isEmpty()) {
        showNigate(0, QString(), QString(), false);
        return;
    }
    const QString folder = m_program.learnersFolder;
    const play::nigate::Day day = records::dayOf(m_program.today());
    struct Due {
        int due = 0;
        std::optional<play::nigate::Day> next;
        QString unreadable;
    };
    // Read on the writer thread, after the lines a test or a にがて page just left may still be
    // writing: the window never waits for them.
    writelater::compute<Due>(
        [folder, name, day] {
            Due d;
            const auto read = records::readNigate(folder, name, &d.unreadable);
            d.due = read ? read->boxes.dueCount(day) : 0;
            if (read)
                d.next = read->boxes.nextDue();
            return d;
        },
        this,
        [this, asked, thenStart](Due d) {
            // A later choice has asked again.
            if (asked != m_nigateAsked)
                return;
            showNigate(d.due, d.unreadable, nextText(d.next, records::dayOf(m_program.today())));
            if (!thenStart)
                return;
            if (d.due > 0)
                m_program.navigator.show(ui::ScreenId::Nigate);
            else if (d.unreadable.isEmpty())
                m_program.boxes.inform(this, kNothingDue + QStringLiteral(u"。\r")
                                                 + nextText(d.next, records::dayOf(m_program.today())),
                                       QStringLiteral(u"にがて"));
        });
}

// The button says how many pairs wait today (「にがて　３」), and so does a screen reader. With none
// due it stays reachable, by keys too, and says when the next come (`next`).
void LearnerSelection::showNigate(int due, const QString &unreadable, const QString &next, bool chosen)
{
    m_nigate->setText(due > 0 ? QStringLiteral(u"にがて　") + ui::fullWidthNumber(due) : QStringLiteral(u"にがて"));
    m_nigate->setEnabled(chosen && unreadable.isEmpty());
    m_nigate->setToolTip(due > 0                ? kNigateTip
                         : !unreadable.isEmpty() ? kNigateUnreadable.arg(QDir::toNativeSeparators(unreadable))
                         : next.isEmpty()        ? kNothingDue
                                                 : kNothingDue + QLatin1Char('\n') + next);
}

// When the next pairs are due, in a child's words: 「つぎは　あした」, 「つぎは　３日ご」; or that there
// are none yet.
QString LearnerSelection::nextText(std::optional<play::nigate::Day> next, play::nigate::Day today)
{
    if (!next)
        return QStringLiteral(u"まだ　にがては　ないよ");
    const auto days = *next - today;
    if (days <= 0)
        return QString();
    if (days == 1)
        return QStringLiteral(u"つぎは　あした");
    return QStringLiteral(u"つぎは　") + ui::fullWidthNumber(int(days)) + QStringLiteral(u"日ご");
}

// Asked again on the press: another copy may have practised the pairs since.
void LearnerSelection::startNigate()
{
    updateNigate(true);
}

QStringList LearnerSelection::listedNames() const
{
    QStringList names;
    for (int i = 0; i < m_list1->count(); ++i)
        names.append(m_list1->item(i)->text());
    return names;
}

void LearnerSelection::startTest()
{
    if (m_option3->isChecked()) {
        const QString name = m_text1->text();
        if (name.isEmpty())
            return;
        const learners::NameProblem problem = learners::checkNewName(name, listedNames());
        if (problem != learners::NameProblem::None) {
            m_program.boxes.inform(this, learners::refusalText(problem), kErrorTitle, [this] { m_text1->setFocus(); });
            return;
        }
        addThenStart(name);
        return;
    }
    startNamedTest();
}

void LearnerSelection::startWaiting(QPushButton *button)
{
    m_changing = true;
    m_waitingButton = button;
    m_waitingText = button->text();
    m_enabledBefore = {m_command2->isEnabled(), m_deleteButton->isEnabled()};
    enableStart(false);
    m_deleteButton->setEnabled(false);
    m_waitNotice->start();
}

void LearnerSelection::stopWaiting()
{
    m_changing = false;
    m_waitNotice->stop();
    if (m_waitingButton)
        m_waitingButton->setText(m_waitingText);
    m_waitingButton = nullptr;
    // As they were: what the outcome changes, it changes itself.
    enableStart(m_enabledBefore.first);
    m_deleteButton->setEnabled(m_enabledBefore.second);
}

void LearnerSelection::addThenStart(const QString &name)
{
    if (m_changing)
        return;
    startWaiting(m_command2);
    const qint16 seconds = m_program.state.secondsPerPage;
    // Made from the list as it stands then: another copy may have added names, this one among them.
    writelater::compute<learners::ListChange>(
        [folder = m_program.learnersFolder, name, seconds] { return learners::addLearner(folder, name, seconds); }, this,
        [this, name](learners::ListChange change) { added(name, change); });
}

void LearnerSelection::added(const QString &name, const learners::ListChange &change)
{
    stopWaiting();
    showNames(change.names);
    if (change.refusal != learners::NameProblem::None) {
        m_program.boxes.inform(this, learners::refusalText(change.refusal), kErrorTitle,
                               [this] { m_text1->setFocus(); });
        return;
    }
    if (!change.done) {
        m_program.boxes.inform(this, kNotRecorded + folderProblemText(change.problem, m_program.learnersFolder),
                               kErrorTitle);
        return;
    }
    m_program.state.learnerName = name;
    startNamedTest();
}

void LearnerSelection::startNamedTest()
{
    if (m_program.state.learnerName.isEmpty()) {
        m_program.boxes.inform(this, QStringLiteral(u"名前を書いてね。"), kErrorTitle);
        return;
    }
    // A damaged list can name what is no file name; it is shown, but no file is opened for it.
    if (!learners::canBeFileName(m_program.state.learnerName)) {
        m_program.boxes.inform(this, kUnusableName, kErrorTitle);
        return;
    }
    m_program.navigator.show(ui::ScreenId::Test);
}

void LearnerSelection::deleteSelected()
{
    const int row = m_list1->currentRow();
    if (row < 0)
        return;
    m_program.boxes.ask(this, QStringLiteral(u"消していいですか。"), QStringLiteral(u"学習者の削除"),
                        [this, row](bool yes) {
                            if (yes)
                                deleteRow(row);
                        });
}

void LearnerSelection::deleteRow(int row)
{
    if (m_changing)
        return;
    const QString name = m_list1->item(row)->text();
    // Which of several equal lines was chosen: the list on the disk may have changed around it.
    const int occurrence = int(listedNames().mid(0, row).count(name));
    startWaiting(m_deleteButton);
    // On the writer thread, as the add: the teacher's setting goes with the learner, unless the
    // list still holds the name.
    writelater::compute<learners::ListChange>(
        [folder = m_program.learnersFolder, name, occurrence] {
            learners::ListChange change = learners::deleteLearner(folder, name, occurrence);
            if (change.done && change.names && !change.names->contains(name))
                extratime::setDoubled(folder, name, false);
            return change;
        },
        this, [this](learners::ListChange change) { deleted(change); });
}

void LearnerSelection::deleted(const learners::ListChange &change)
{
    stopWaiting();
    if (!change.done) {
        if (showNames(change.names)) {
            m_program.state.learnerName.clear();
            updateNigate();
        }
        m_program.boxes.inform(this, kNotDeleted + folderProblemText(change.problem, m_program.learnersFolder),
                               kErrorTitle);
        return;
    }
    {
        const QSignalBlocker quiet(m_list1);
        showNames(change.names);
        m_list1->setCurrentRow(-1);
    }
    showDoubleTime(QString());
    m_program.state.learnerName.clear();
    const int count = m_list1->count();
    if (count == 0) {
        updateNigate();
        return;
    }
    {
        const QSignalBlocker quiet(m_list1);
        m_list1->setCurrentRow(count - 1);
    }
    chooseRow(count - 1);
}

void LearnerSelection::backToCover()
{
    m_program.navigator.show(ui::ScreenId::Cover);
}

void LearnerSelection::closeEvent(QCloseEvent *event)
{
    // Closed through the frame while still the open screen: the last window goes, the program ends.
    if (m_program.navigator.current() == this && !m_program.navigator.ending())
        m_program.navigator.endProgram();
    QMainWindow::closeEvent(event);
}
