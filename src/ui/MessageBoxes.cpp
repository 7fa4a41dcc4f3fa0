#include "ui/MessageBoxes.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {
QString shownText(QString text)
{
    // Qt draws a bare CR as nothing; the program's own texts break lines with it.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A question's answers keep or lose a child's work, so neither Escape nor the frame's close (Alt+F4,
// the window manager's close box) may pick one: Qt would take either as いいえ.
class EscapeAnswersNothing : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// A box is modal: minimised through the desktop (a key, the frame's menu) it would hold the whole
// program out of sight, and a child would find it stuck. It comes straight back instead.
class StayInView : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto *box = static_cast<QWidget *>(watched);
            if (box->windowState() & Qt::WindowMinimized) {
                QMetaObject::invokeMethod(box, [box] {
                    box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
                    box->show();
                    box->raise();
                    box->activateWindow();
                }, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

// No minimise or maximise box on the frame, where the desktop draws one from these hints.
void dress(QMessageBox &box, StayInView &stay)
{
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                       | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.installEventFilter(&stay);
}

} // namespace

void QtMessageBoxes::inform(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, shownText(text), QMessageBox::NoButton, parent);
    StayInView stay;
    dress(box, stay);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool QtMessageBoxes::ask(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, shownText(text), QMessageBox::NoButton, parent);
    StayInView stay;
    dress(box, stay);
    QPushButton *yes = box.addButton(QStringLiteral(u"はい"), QMessageBox::YesRole);
    box.addButton(QStringLiteral(u"いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    EscapeAnswersNothing escapeAnswersNothing;
    box.installEventFilter(&escapeAnswersNothing);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace ui
