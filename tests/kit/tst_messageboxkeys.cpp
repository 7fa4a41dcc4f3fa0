// The real message boxes answered from the keyboard, as a child without a mouse answers them.
#include "Fakes.h"
#include "kit/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

namespace {

// Plays `keys` into the box once it is open, then reports whether it was still open, and clicks
// `thenClick` if it was, so that a box Escape left open does not hang the test.
struct BoxPlayer {
    QList<int> keys;
    QString thenClick;
    std::optional<bool> stillOpenAfterKeys;

    void start()
    {
        auto *poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll->stop();
            poll->deleteLater();
            for (int key : keys)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key(key));
            stillOpenAfterKeys = box->isVisible();
            if (!box->isVisible())
                return;
            for (QAbstractButton *button : box->buttons()) {
                if (button->text() == thenClick)
                    button->click();
            }
        });
        poll->start();
    }
};

} // namespace

class MessageBoxKeysTest : public QObject
{
    Q_OBJECT
private slots:
    // Escape on the test's save question answered いいえ, and the test ended without saving.
    void escapeLeavesAQuestionOpenAndTheButtonsStillAnswer_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("thenClick");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Escape, then はい clicked") << QList<int>{Qt::Key_Escape} << QStringLiteral(u"はい") << true << true;
        QTest::newRow("Escape, then いいえ clicked") << QList<int>{Qt::Key_Escape} << QStringLiteral(u"いいえ") << true << false;
        QTest::newRow("Escape twice, then Enter on the default はい")
            << QList<int>{Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Return} << QString() << false << true;
        QTest::newRow("Tab to いいえ, Space") << QList<int>{Qt::Key_Tab, Qt::Key_Space} << QString() << false << false;
    }
    void escapeLeavesAQuestionOpenAndTheButtonsStillAnswer()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, thenClick);
        QFETCH(bool, stillOpen);
        QFETCH(bool, answer);
        QWidget parent;
        parent.show();
        BoxPlayer player{keys, thenClick, {}};
        player.start();
        ui::QtMessageBoxes boxes;
        const std::optional<bool> saved = askAndWait(boxes, &parent, QStringLiteral(u"記録を保存しますか。"), QStringLiteral(u"記録の保存"));
        QCOMPARE(player.stillOpenAfterKeys, std::optional<bool>(stillOpen));
        QCOMPARE(saved, std::optional<bool>(answer));
    }

    // Closing the question through its frame (Alt+F4, a close box) answered いいえ the same way.
    void closingTheQuestionsWindowAnswersNothing()
    {
        QWidget parent;
        parent.show();
        std::optional<bool> closedByFrame;
        auto *poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, poll, [&closedByFrame, poll] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll->stop();
            poll->deleteLater();
            closedByFrame = box->close();
            if (box->isVisible())
                box->buttons().constLast()->click(); // いいえ, so the test ends
        });
        poll->start();
        ui::QtMessageBoxes boxes;
        QCOMPARE(askAndWait(boxes, &parent, QStringLiteral(u"記録を保存しますか。"), QStringLiteral(u"終わりにします。")),
                 std::optional<bool>(false));
        QCOMPARE(closedByFrame, std::optional<bool>(false));
    }

    // A box with only OK must still close on Escape, or a keyboard user learns that Escape is dead.
    void escapeClosesABoxWithOnlyOk()
    {
        QWidget parent;
        parent.show();
        BoxPlayer player{{Qt::Key_Escape}, QStringLiteral("OK"), {}};
        player.start();
        ui::QtMessageBoxes boxes;
        informAndWait(boxes, &parent, QStringLiteral(u"おしかったね。\rもう一度がんばれ。"), QStringLiteral(u"ことのは丸"));
        QCOMPARE(player.stillOpenAfterKeys, std::optional<bool>(false));
    }
};

QTEST_MAIN(MessageBoxKeysTest)
#include "tst_messageboxkeys.moc"
