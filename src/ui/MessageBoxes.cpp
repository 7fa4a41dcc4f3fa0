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
} // namespace

void QtMessageBoxes::inform(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, shownText(text), QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool QtMessageBoxes::ask(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, shownText(text), QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral(u"はい"), QMessageBox::YesRole);
    box.addButton(QStringLiteral(u"いいえ"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    EscapeAnswersNothing escapeAnswersNothing;
    box.installEventFilter(&escapeAnswersNothing);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace ui
