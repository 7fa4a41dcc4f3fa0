/*
 * Waits out the learner-file writes still under way when the program ends, in three stages bounded
 * by one deadline: a quiet wait, then a wait behind a centred notice that is also announced to
 * assistive tools as an alert, then a message box that holds the process until it is answered. The
 * boolean tells the caller whether every write was made.
 */
#include "app/ClosingWrites.h"

#include "kit/MessageBoxes.h"
#include "learnerfiles/WriteLater.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

bool finishWrites(ui::MessageBoxes &boxes, const QString &folder, int boundMs, int noticeAfterMs)
{
    if (!writelater::underWay())
        return true;
    // Started before the first wait, so the later wait only gets what is left: with boundMs 20000
    // and noticeAfterMs 300, a first wait that fails leaves about 19700 ms.
    const QDeadlineTimer deadline(boundMs);
    // Most ends find the writer done within a moment: no window flashes up for those.
    if (writelater::waitForAll(std::min(noticeAfterMs, boundMs)))
        return true;

    QLabel notice(QStringLiteral(u"きろくを　かいているよ。まってね…"));
    notice.setObjectName(QStringLiteral("lblkakikomi"));
    notice.setWindowTitle(QStringLiteral(u"ことのは丸　Ver 3"));
    notice.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    notice.setAlignment(Qt::AlignCenter);
    notice.setMargin(32);
    QFont font = notice.font();
    font.setPointSize(20);
    notice.setFont(font);
    notice.setAccessibleName(notice.text());
    notice.adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        notice.move(screen->geometry().center() - notice.rect().center());
    notice.show();
    QAccessibleEvent shown(&notice, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);

    // Clamped at 0 so that waitForAll never gets a negative time once the deadline has passed.
    const bool done = writelater::waitForAll(int(std::max<qint64>(0, deadline.remainingTime())));
    notice.hide();
    if (done)
        return true;
    // A quit called before exec is lost, so if inform runs its callback at once, the flag keeps
    // exec from waiting forever.
    QEventLoop told;
    bool answered = false;
    boxes.inform(nullptr,
                 QStringLiteral(u"さいごの　きろくが　できなかったよ。\rせんせいに　しらせてね。")
                     + QStringLiteral(u"\r\r（先生へ）終わる前に、学習者のファイルのフォルダ「%1」への書きこみが"
                                      u"終わりませんでした。サーバーにつながっているか、ほかのパソコンのことのは丸が"
                                      u"使いつづけていないかを確かめてください。")
                           .arg(QDir::toNativeSeparators(folder)),
                 QStringLiteral(u"エラー"), [&told, &answered] {
                     answered = true;
                     told.quit();
                 });
    if (!answered)
        told.exec();
    return false;
}
