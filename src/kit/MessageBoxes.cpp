#include "kit/MessageBoxes.h"

#include "kit/FirstFrame.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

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

// A box is modal: minimised through the desktop (a key, the frame's menu, the minimise button that
// the toolkit's own frame on Wayland always draws) it would hold the whole program out of sight,
// and a child would find it stuck. It comes straight back instead. On Wayland a window cannot be
// taken out of its minimised state by the program (the protocol has no such request), so the box
// is mapped afresh: a new window, shown again over its screen.
class StayInView : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto *box = static_cast<QWidget *>(watched);
            if (box->windowState() & Qt::WindowMinimized) {
                QMetaObject::invokeMethod(box, [box] {
                    box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
                    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
                        QWidget *focus = box->focusWidget();
                        box->hide();
                        box->show();
                        if (focus)
                            focus->setFocus(Qt::OtherFocusReason);
                    } else {
                        box->show();
                    }
                    box->raise();
                    box->activateWindow();
                }, Qt::QueuedConnection);
            }
        }
        return false;
    }
};

// Wide enough for its title: a narrow box had it cut short in its frame (「終わりにしま」), where the
// frame also keeps room for its buttons on one side and its icon on the other.
void fitTitle(QMessageBox *box, const QString &title)
{
    auto *grid = qobject_cast<QGridLayout *>(box->layout());
    if (!grid)
        return;
    QFont font = box->font();
    font.setBold(true);
    const int titleWidth = QFontMetrics(font).horizontalAdvance(title);
    constexpr int kFrameButtonsAndIcon = 2 * 96;
    grid->addItem(new QSpacerItem(titleWidth + kFrameButtonsAndIcon, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// No minimise or maximise box on the frame, where the desktop draws one from these hints. A dialog
// of the window it was opened for: desktops place it over that window, keep it above it and give
// it a dialog's frame; as a window of its own a Wayland desktop put it anywhere.
QMessageBox *makeBox(QWidget *parent, const QString &text, const QString &title)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, title, shownText(text), QMessageBox::NoButton, parent);
    box->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                        | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box->installEventFilter(new StayInView(box));
    box->setWindowModality(Qt::ApplicationModal);
    fitTitle(box, title);
    if (parent && parent->window()->windowHandle()) {
        box->winId();
        box->windowHandle()->setTransientParent(parent->window()->windowHandle());
    }
    holdUntilDrawn(box);
    return box;
}

} // namespace

void QtMessageBoxes::inform(QWidget *parent, const QString &text, const QString &title, std::function<void()> then)
{
    QMessageBox *box = makeBox(parent, text, title);
    box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QObject::connect(box, &QDialog::finished, box, [this, box, then = std::move(then)] {
        closed(box);
        if (then)
            then();
        runWaiting();
    });
    opened(box);
}

void QtMessageBoxes::ask(QWidget *parent, const QString &text, const QString &title,
                         std::function<void(bool yes)> answered)
{
    QMessageBox *box = makeBox(parent, text, title);
    QPushButton *yes = box->addButton(QStringLiteral(u"はい"), QMessageBox::YesRole);
    box->addButton(QStringLiteral(u"いいえ"), QMessageBox::NoRole);
    box->setDefaultButton(yes);
    box->installEventFilter(new EscapeAnswersNothing(box));
    QObject::connect(box, &QDialog::finished, box, [this, box, yes, answered = std::move(answered)] {
        closed(box);
        if (answered)
            answered(box->clickedButton() == yes);
        runWaiting();
    });
    opened(box);
}

QtMessageBoxes::~QtMessageBoxes()
{
    const auto open = std::move(m_open);
    for (const QPointer<QWidget> &box : open)
        delete box.data();
}

void QtMessageBoxes::opened(QWidget *box)
{
    m_open.emplace_back(box);
    // A box that goes with its screen is never answered; what waits for it runs once it is gone,
    // not in the middle of the screen's deletion.
    QObject::connect(box, &QObject::destroyed, &m_context, [this, box] {
        if (std::erase_if(m_open, [box](const QPointer<QWidget> &b) { return b.isNull() || b == box; }))
            QTimer::singleShot(0, &m_context, [this] { runWaiting(); });
    });
    box->show();
}

void QtMessageBoxes::closed(QWidget *box)
{
    std::erase_if(m_open, [box](const QPointer<QWidget> &b) { return b.isNull() || b == box; });
    box->hide();
    box->deleteLater();
}

void QtMessageBoxes::whenNoneOpen(QObject *context, std::function<void()> then)
{
    m_waiting.push_back({context, std::move(then)});
    runWaiting();
}

void QtMessageBoxes::runWaiting()
{
    std::erase_if(m_open, [](const QPointer<QWidget> &b) { return b.isNull(); });
    // In the order they came; one that opens a box holds back the rest until that is answered.
    while (m_open.empty() && !m_waiting.empty()) {
        Waiting next = std::move(m_waiting.front());
        m_waiting.erase(m_waiting.begin());
        if (next.context)
            next.then();
    }
}

} // namespace ui
