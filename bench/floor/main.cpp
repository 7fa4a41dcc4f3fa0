// The toolkit's floor: one label, shown, and gone after its first paint. With --full-screen the
// label covers the whole screen, as every screen of the program does.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {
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
            QTimer::singleShot(0, qApp, &QApplication::quit);
        }
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Label label(QStringLiteral(u"ことのは丸"));
    if (app.arguments().contains(QStringLiteral("--full-screen")))
        label.setGeometry(label.screen()->geometry());
    label.show();
    return app.exec();
}
