#include "ui/MessageBoxes.h"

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
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace ui
