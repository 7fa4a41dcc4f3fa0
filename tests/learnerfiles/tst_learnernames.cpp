// The check a new learner's name passes before it becomes a record file and a list line.
#include "learnerfiles/LearnerName.h"

#include <QSet>
#include <QtTest>

using learners::NameProblem;
// Registers NameProblem with Qt's metatype system, so that it can be a column of the data table
// and be fetched with QFETCH and compared with QCOMPARE.
Q_DECLARE_METATYPE(learners::NameProblem)

class LearnerNamesTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a name with the one problem checkNewName must report for it, None where the
    // name is accepted.
    void newNameIsChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<NameProblem>("problem");
        const auto row = [](const char *tag, const QString &name, NameProblem problem) {
            QTest::newRow(tag) << name << problem;
        };
        row("hiragana", QStringLiteral(u"たろう"), NameProblem::None);
        row("kanji and full-width", QStringLiteral(u"山田　花子２"), NameProblem::None);
        row("latin with a dot inside", QStringLiteral("ken.t"), NameProblem::None);
        row("32 characters", QString(32, QChar(u'あ')), NameProblem::None);
        // A device name is refused only as the whole name or the part before a dot: "CONAN"
        // passes, while "PRN.txt" and "com9.dat" are refused.
        row("device name inside a longer word", QStringLiteral("CONAN"), NameProblem::None);
        row("COM0", QStringLiteral("COM0"), NameProblem::DeviceName);
        row("lpt0, lower case", QStringLiteral("lpt0"), NameProblem::DeviceName);
        // Full-width letters are not folded to ASCII for the device check, yet the already-listed
        // rows show them matched without regard to case ("ａｂ" against "ＡＢ").
        row("full-width CON", QStringLiteral(u"ＣＯＮ"), NameProblem::None);

        row("empty", QString(), NameProblem::Blank);
        row("blanks only", QStringLiteral("   "), NameProblem::Blank);
        // The ideographic blank U+3000 counts as a blank, both in a name of blanks only and at
        // either edge.
        row("ideographic blanks only", QStringLiteral(u"　　"), NameProblem::Blank);
        row("leading blank", QStringLiteral(u" たろう"), NameProblem::EdgeBlank);
        row("trailing blank", QStringLiteral(u"たろう "), NameProblem::EdgeBlank);
        row("trailing ideographic blank", QStringLiteral(u"たろう　"), NameProblem::EdgeBlank);
        row("comma", QStringLiteral(u"た,ろう"), NameProblem::ListSeparator);
        row("double quote", QStringLiteral(u"\"たろう\""), NameProblem::ListSeparator);
        // Each of the eight characters gets its own row, with the character in the tag so that no
        // two tags are the same.
        for (const char c : {'/', '\\', ':', '*', '?', '<', '>', '|'})
            row(qPrintable(QStringLiteral("path character %1").arg(QLatin1Char(c))),
                QStringLiteral(u"た") + QLatin1Char(c) + QStringLiteral(u"ろう"), NameProblem::PathCharacter);
        row("tab", QStringLiteral(u"た\tろう"), NameProblem::ControlCharacter);
        row("line feed", QStringLiteral(u"た\nろう"), NameProblem::ControlCharacter);
        row("carriage return", QStringLiteral(u"たろう\r"), NameProblem::ControlCharacter);
        row("dot", QStringLiteral("."), NameProblem::EndsWithDot);
        row("dot dot", QStringLiteral(".."), NameProblem::EndsWithDot);
        row("ending in a dot", QStringLiteral(u"たろう."), NameProblem::EndsWithDot);
        row("CON", QStringLiteral("CON"), NameProblem::DeviceName);
        row("con, lower case", QStringLiteral("con"), NameProblem::DeviceName);
        row("PRN with an extension", QStringLiteral("PRN.txt"), NameProblem::DeviceName);
        row("AUX", QStringLiteral("Aux"), NameProblem::DeviceName);
        // A blank between the device name and the dot does not let the name through.
        row("NUL with a blank before the dot", QStringLiteral("NUL .a"), NameProblem::DeviceName);
        row("COM1", QStringLiteral("COM1"), NameProblem::DeviceName);
        row("com9 with an extension", QStringLiteral("com9.dat"), NameProblem::DeviceName);
        row("LPT1", QStringLiteral("LPT1"), NameProblem::DeviceName);
        row("LPT9", QStringLiteral("lpt9"), NameProblem::DeviceName);
        row("emoji", QStringLiteral(u"たろう😀"), NameProblem::NotCp932);
        row("yen sign", QStringLiteral(u"た¥ろう"), NameProblem::NotCp932);
        // 32 characters pass and 33 fail, so the limit counts characters, not CP932 bytes: the 32
        // 'あ' of the row above take 64 bytes.
        row("33 characters", QString(33, QChar(u'あ')), NameProblem::TooLong);
        // The list file's own base name is refused in any case, so no record file can take its
        // name.
        row("list file", QStringLiteral("so7siyou"), NameProblem::ListFileName);
        row("list file, upper case", QStringLiteral("SO7SIYOU"), NameProblem::ListFileName);
        row("already listed", QStringLiteral(u"はなこ"), NameProblem::AlreadyListed);
        // Matching against the list ignores case: "KEN" is refused because "Ken" is listed.
        row("already listed in another case", QStringLiteral("KEN"), NameProblem::AlreadyListed);
        row("already listed, full-width in another case", QStringLiteral(u"ａｂ"), NameProblem::AlreadyListed);
    }
    void newNameIsChecked()
    {
        QFETCH(QString, name);
        QFETCH(NameProblem, problem);
        // The same three listed names serve every row, so only the AlreadyListed rows may match
        // them.
        const QStringList listed{QStringLiteral(u"はなこ"), QStringLiteral("Ken"), QStringLiteral(u"ＡＢ")};
        QCOMPARE(learners::checkNewName(name, listed), problem);
    }

    // Each refusal tells the child its own reason.
    void everyRefusalHasItsOwnText()
    {
        QSet<QString> texts;
        // Walks the values from Blank through AlreadyListed as integers, leaving None out; every
        // value between the two must be a problem.
        for (int p = int(NameProblem::Blank); p <= int(NameProblem::AlreadyListed); ++p) {
            const QString text = learners::refusalText(NameProblem(p));
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(p)));
            texts.insert(text);
        }
        // The set is only as large as the number of problems when no two of them share a text.
        QCOMPARE(texts.size(), int(NameProblem::AlreadyListed) - int(NameProblem::Blank) + 1);
    }
};

// Runs without a GUI application object, since checking names needs none.
QTEST_GUILESS_MAIN(LearnerNamesTest)
#include "tst_learnernames.moc"
