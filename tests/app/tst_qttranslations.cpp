// The toolkit's own dialogs in Japanese: the save dialog of 「CSV に書き出す」, the print dialog and
// its preview, and the standard buttons the toolkit names itself. Catches the translations not
// found (Debian's qt6-translations-l10n missing, or looked for under the system's language, which
// on a school PC may be English or C) and English words left on any of them.
#include "app/QtTranslations.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

namespace {

// The words a user reads on a dialog: its title, labels, buttons and actions (tool bar buttons).
QStringList wordsOn(QWidget *dialog)
{
    QStringList words{dialog->windowTitle()};
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->isVisibleTo(dialog))
            words.append(label->text());
    }
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(dialog))
            words.append(button->text());
    }
    for (QAction *action : dialog->findChildren<QAction *>())
        words.append(action->text());
    return words;
}

// An English word of three letters or more, the shortcuts' ampersands aside.
QStringList english(const QStringList &words)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    QStringList found;
    for (QString w : words) {
        w.remove(QLatin1Char('&'));
        // Names that stay as they are in Japanese too.
        for (const char *name : {"PDF", "CUPS", "CSV"})
            w.remove(QLatin1String(name));
        if (word.match(w).hasMatch())
            found.append(w);
    }
    return found;
}

} // namespace

class QtTranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Whatever language the system speaks, the program speaks Japanese.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY2(qttranslations::install(QCoreApplication::applicationDirPath()),
                 "qtbase_ja.qm not found: is qt6-translations-l10n installed?");
    }

    void standardButtonsAreJapanese()
    {
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Save
                             | QDialogButtonBox::Close);
        const QStringList words = wordsOn(&box);
        QVERIFY2(english(words).isEmpty(), qPrintable(english(words).join(QLatin1Char('|'))));
        QVERIFY(words.contains(QStringLiteral(u"キャンセル")));
    }

    void saveDialogIsJapanese()
    {
        QFileDialog dialog(nullptr, QStringLiteral(u"CSV に書き出す"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("CSV (*.csv)"));
        const QStringList words = wordsOn(&dialog);
        QVERIFY2(english(words).isEmpty(), qPrintable(english(words).join(QLatin1Char('|'))));
    }

    void printDialogAndPreviewAreJapanese()
    {
        QPrinter printer;
        QPrintDialog print(&printer);
        QStringList words = wordsOn(&print);
        QVERIFY2(english(words).isEmpty(), qPrintable(english(words).join(QLatin1Char('|'))));
        QPrintPreviewDialog preview(&printer);
        words = wordsOn(&preview);
        QVERIFY2(english(words).isEmpty(), qPrintable(english(words).join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "tst_qttranslations.moc"
