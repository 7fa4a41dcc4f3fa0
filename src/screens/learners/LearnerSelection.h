#pragma once

#include "play/Nigate.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <utility>

namespace learners {
struct ListChange;
}

class QAction;
class QTimer;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ui {
struct Program;
}

// Learner selection: the child chooses its name from the list, or enters a new name with a level.
// It keeps the learner list file and creates and deletes the learners' records.
class ClassFiles;

class LearnerSelection : public QMainWindow
{
    Q_OBJECT
public:
    // Works on the program's learners' folder.
    explicit LearnerSelection(ui::Program &program, QWidget *parent = nullptr);

    // Centres the window, reads the list file and shows the window.
    // `over`: the screen it opens over, which it is a dialog of until that screen goes.
    void open(QWidget *over = nullptr);

    // The area below the menu bar that the controls are placed in.
    static constexpr QSize kClientSize{456, 268};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void centre();
    void readListFile();
    void enterChooseMode();
    void enterNewNameMode();
    void chooseRow(int row);
    void startTest();
    // The add, made on the writer thread: the window goes on answering while the folder lock is
    // awaited (seconds on a busy server), says so after a moment, and takes no second はじめる.
    void addThenStart(const QString &name);
    void added(const QString &name, const learners::ListChange &change);
    void startNamedTest();
    void deleted(const learners::ListChange &change);
    // A change handed to the writer: はじめる and 名前をけす take no click until it is told, and the
    // button pressed says 「まってね…」 once it has waited a moment.
    void startWaiting(QPushButton *button);
    void stopWaiting();
    void deleteSelected();
    void deleteRow(int row);
    void backToCover();
    void enableStart(bool enabled);
    void showDoubleTime(const QString &name);
    void setDoubleTime(bool doubled);
    // にがて: enabled only for a learner chosen from the list who has pairs due today.
    // Worked out on the writer thread; with `thenStart`, にがて opens once it is known to be due.
    void updateNigate(bool thenStart = false);
    void showNigate(int due, const QString &unreadable, const QString &next, bool chosen = true);
    static QString nextText(std::optional<play::nigate::Day> next, play::nigate::Day today);
    void startNigate();
    QStringList listedNames() const;
    // Puts these names in the list when they differ from those shown; true when it did.
    bool showNames(const std::optional<QStringList> &names);

    ui::Program &m_program;

    QPushButton *m_option2;
    QPushButton *m_option3;
    QPushButton *m_deleteButton;
    QListWidget *m_list1;
    QLineEdit *m_text1;
    QGroupBox *m_frame1;
    QRadioButton *m_option1;
    QRadioButton *m_option4;
    QRadioButton *m_option5;
    QPushButton *m_command2;
    QPushButton *m_cancelButton;
    QPushButton *m_nigate;
    QAction *m_startTestAction = nullptr;
    QAction *m_doubleTimeAction = nullptr;
    ClassFiles *m_classFiles = nullptr;
    QPointer<QWidget> m_records;
    bool m_changing = false;
    int m_nigateAsked = 0;
    QTimer *m_waitNotice = nullptr;
    QPushButton *m_waitingButton = nullptr;
    QString m_waitingText;
    std::pair<bool, bool> m_enabledBefore; // はじめる, 名前をけす
};
