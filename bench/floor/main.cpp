// The toolkit's floor: one label, shown, and gone after its first paint. With --full-screen the
// label covers the whole screen, as every screen of the program does. With --stay it waits to be
// ended from outside (for memory readings); with --switch each click replaces the window by a new
// full-screen one, shown before the old one closes, as the program hands over between screens,
// except a click on the card-sized square in its top-left corner, which only recolours that square.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {

bool g_quitAfterPaint = true;
bool g_switch = false;

class Label : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        QLabel::paintEvent(e);
        if (!m_painted) {
            m_painted = true;
            if (g_quitAfterPaint)
                QTimer::singleShot(0, qApp, &QApplication::quit);
        }
    }

    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (!g_switch)
            return;
        auto *next = new Label(QStringLiteral(u"ことのは丸"));
        next->setAttribute(Qt::WA_DeleteOnClose);
        next->setGeometry(screen()->geometry());
        next->addCard();
        next->show();
        close();
    }

public:
    void addCard()
    {
        auto *card = new Card(this);
        card->setGeometry(0, 0, 192, 192);
    }

private:
    class Card : public QLabel
    {
    public:
        explicit Card(QWidget *parent) : QLabel(QStringLiteral(u"字"), parent)
        {
            setAlignment(Qt::AlignCenter);
            setAutoFillBackground(true);
        }

    protected:
        void mouseReleaseEvent(QMouseEvent *) override
        {
            QPalette p = palette();
            p.setColor(QPalette::Window, p.color(QPalette::Window) == Qt::lightGray ? Qt::white : Qt::lightGray);
            setPalette(p);
        }
    };

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    g_switch = args.contains(QStringLiteral("--switch"));
    g_quitAfterPaint = !g_switch && !args.contains(QStringLiteral("--stay"));
#ifdef __EMSCRIPTEN__
    // A page is timed from outside to its first frame, full screen as the program's, and stays.
    const bool fullScreen = true;
    g_quitAfterPaint = false;
#else
    const bool fullScreen = args.contains(QStringLiteral("--full-screen"));
#endif
    auto *label = new Label(QStringLiteral(u"ことのは丸"));
    label->setAttribute(Qt::WA_DeleteOnClose);
    if (g_switch || fullScreen)
        label->setGeometry(label->screen()->geometry());
    if (g_switch)
        label->addCard();
    label->show();
    return app.exec();
}
