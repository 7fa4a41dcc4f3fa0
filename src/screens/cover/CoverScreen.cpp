#include "screens/cover/CoverScreen.h"

#include "screens/cover/KeyWatch.h"
#include "kit/Maker.h"
#include "kit/Layout.h"
#include "kit/Look.h"
#include "kit/PictureBox.h"
#include "kit/Pictures.h"
#include "program/Program.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

namespace {

const QColor kGreen(0, 255, 0);

// The mode buttons' face and text: palette colours, which the style draws raised or pressed in.
void setToggleColors(QPushButton *button, const QColor &text)
{
    QPalette p = button->palette();
    p.setColor(QPalette::Button, QColor(0, 255, 255));
    p.setColor(QPalette::ButtonText, text);
    button->setPalette(p);
}

} // namespace

CoverScreen::CoverScreen(ui::Program &program, QWidget *parent)
    : QMainWindow(parent), m_program(program)
{
    setObjectName(QStringLiteral("frmkhyosi"));
    setWindowTitle(QStringLiteral(u"ことのは丸　Ver 3"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    ui::look::setBackground(client, kGreen);
    setCentralWidget(client);

    m_practiceMode = new QPushButton(QStringLiteral(u"練習モード"), client);
    m_practiceMode->setObjectName(QStringLiteral("oprensyu"));
    setToggleColors(m_practiceMode, QColor(0, 0, 255));
    m_practiceMode->setToolTip(QStringLiteral(u"学年ごとに漢字の読みの練習ができるよ"));

    m_testMode = new QPushButton(QStringLiteral(u"試験モード"), client);
    m_testMode->setObjectName(QStringLiteral("opsiken"));
    setToggleColors(m_testMode, m_testMode->palette().color(QPalette::ButtonText));
    m_testMode->setToolTip(QStringLiteral(u"漢字の読み仮名のテストだよ"));

    auto *modes = new QButtonGroup(this);
    for (QPushButton *b : {m_practiceMode, m_testMode}) {
        b->setCheckable(true);
        b->setFocusPolicy(Qt::TabFocus);
        modes->addButton(b);
    }
    modes->setExclusive(true);
    m_practiceMode->setChecked(true);
    connect(m_testMode, &QPushButton::clicked, this, &CoverScreen::openTestMode);

    m_practicePanel = new QWidget(client);
    m_practicePanel->setObjectName(QStringLiteral("picrensyu"));
    ui::look::setBackground(m_practicePanel, kGreen);

    m_matchingPicture = new ui::PictureBox(QStringLiteral("squirrel.svg"), m_practicePanel);
    m_matchingPicture->setObjectName(QStringLiteral("imgmekuri"));
    m_matchingPicture->setToolTip(QStringLiteral(u"漢字と読み仮名あわせ"));
    m_matchingPicture->setAccessibleName(QStringLiteral(u"漢字と読み仮名合わせ"));
    connect(m_matchingPicture, &ui::PictureBox::clicked, this,
            [this] { m_program.navigator.show(ui::ScreenId::Matching); });

    m_cardFlipPicture = new ui::PictureBox(QStringLiteral("chicken.svg"), m_practicePanel);
    m_cardFlipPicture->setObjectName(QStringLiteral("imgawase"));
    m_cardFlipPicture->setToolTip(QStringLiteral(u"カードめくりゲーム"));
    m_cardFlipPicture->setAccessibleName(QStringLiteral(u"カードめくり"));
    connect(m_cardFlipPicture, &ui::PictureBox::clicked, this,
            [this] { m_program.navigator.show(ui::ScreenId::CardFlip); });

    m_label1 = new QLabel(QStringLiteral(u"漢字と読み仮名合わせ"), m_practicePanel);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2 = new QLabel(QStringLiteral(u"カードめくり"), m_practicePanel);
    m_label2->setObjectName(QStringLiteral("Label2"));
    for (QLabel *l : {m_label1, m_label2}) {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        ui::look::setBackground(l, kGreen);
    }

    // From the keyboard: the pictures first, the left one with the focus, then the mode buttons.
    m_matchingPicture->takeKeys();
    m_cardFlipPicture->takeKeys();
    setTabOrder(m_matchingPicture, m_cardFlipPicture);
    setTabOrder(m_cardFlipPicture, m_practiceMode);
    setTabOrder(m_practiceMode, m_testMode);

    buildMenu();
    qApp->installEventFilter(this);
}

CoverScreen::~CoverScreen()
{
    qApp->removeEventFilter(this);
}

void CoverScreen::buildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral(u"えらぶ"));
    file->setObjectName(QStringLiteral("mnufile"));
    QAction *end = file->addAction(QStringLiteral(u"おわり"));
    end->setObjectName(QStringLiteral("mnuend"));
    connect(end, &QAction::triggered, this, [this] { m_program.navigator.endProgram(); });

    QAction *notice = menuBar()->addAction(QStringLiteral(u"試験モードについて"));
    notice->setObjectName(QStringLiteral("mnusiken"));
    connect(notice, &QAction::triggered, this, &CoverScreen::showTestModeNotice);
}

void CoverScreen::open()
{
    // The whole display, the menu bar inside it. The full-screen state itself, not only a window
    // of the display's size: a desktop keeps its panels over a plain window (weston's covered the
    // cover's bottom 32 pixels), and Windows its taskbar. The geometry stays for a bare X server,
    // where no window manager acts on the state. A frame fitted round it afterwards would take
    // the window out of that state again (Windows then clipped it to its work area).
    setGeometry(screen()->geometry());
    setWindowState(windowState() | Qt::WindowFullScreen);
    show();
    layout()->activate();
    layoutFor(centralWidget()->height());
    m_matchingPicture->setFocus(Qt::OtherFocusReason);
}

void CoverScreen::layoutFor(int clientHeight)
{
    const float k = ui::coverScale(clientHeight);
    const auto setCont = [k](QWidget *cont, int width, int height, int left, int top) {
        cont->setGeometry(ui::coverPlace(k, left), ui::coverPlace(k, top),
                          ui::coverPlace(k, width), ui::coverPlace(k, height));
    };
    setCont(m_practiceMode, 350, 100, 100, 50);
    setCont(m_testMode, 350, 100, 550, 50);
    setCont(m_practicePanel, 800, 400, 100, 200);
    setCont(m_matchingPicture, 300, 300, 50, 20);
    setCont(m_cardFlipPicture, 300, 300, 450, 20);
    setCont(m_label1, 300, 50, 50, 320);
    setCont(m_label2, 300, 50, 450, 320);

    const auto setFont = [](QWidget *w, float points) {
        QFont f = w->font();
        f.setPointSizeF(points);
        w->setFont(f);
    };
    setFont(m_practiceMode, ui::coverFontPoints(k, 40));
    setFont(m_testMode, ui::coverFontPoints(k, 40));
    setFont(m_label1, ui::coverFontPoints(k, 20));
    setFont(m_label2, ui::coverFontPoints(k, 20));
}

void CoverScreen::openTestMode()
{
    if (!m_program.navigator.show(ui::ScreenId::Learners))
        m_practiceMode->setChecked(true); // nothing to open yet: stay in practice mode
}

void CoverScreen::showTestModeNotice()
{
    const QStringList lines = {
        QStringLiteral(u"試験モードで最後のページをクリアすると"),
        QStringLiteral(u"パスワードが出ます。"),
        QStringLiteral(u"上級モードのパスワードを手に入れたら"),
        QStringLiteral(u"下記のアドレスまでメールをください。"),
        QString(),
        maker::kContactAddress,
        QString(),
        QStringLiteral(u"学校名、学年、氏名"),
        QStringLiteral(u"を書いてください。"),
        QStringLiteral(u"ホームページ上で紹介をしたいと思います。"),
    };
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\r');
    m_program.boxes.inform(this, text, QStringLiteral(u"パスワードを手に入れよう。"));
}

void CoverScreen::keyTyped(QChar typed)
{
    if (keywatch::feed(m_program.state.coverKeyBuffer, typed))
        m_program.boxes.inform(this, maker::kCredits, QStringLiteral(u"制作"));
}

void CoverScreen::setPointer()
{
    const QCursor pointer = ui::pictures::cursor(QStringLiteral("pointer.svg"));
    m_matchingPicture->setCursor(pointer);
    m_cardFlipPicture->setCursor(pointer);
}

bool CoverScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer over the pictures is drawn from its picture once the screen has reached the
    // display: drawing it first would hold back the first frame, and no child points at a picture
    // in the moment before.
    if (event->type() == QEvent::Paint && watched == m_practicePanel && !m_pointerSet) {
        m_pointerSet = true;
        QMetaObject::invokeMethod(this, &CoverScreen::setPointer, Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // A cover being handed over stays on show a moment and may still hold the keyboard; what is
    // typed then is not for it.
    if (m_program.navigator.closesLater(this))
        return false;
    // An unhandled key travels up to the parents and passes this filter at each; take it only at
    // its first receiver so no character is counted twice.
    QWidget *first = QApplication::focusWidget();
    if (!first || first->window() != this)
        first = this;
    if (watched == first) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        for (const QChar c : text)
            keyTyped(c);
    }
    return false; // the character goes on to the control unchanged
}
