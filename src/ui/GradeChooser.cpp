/*
 * Builds the grade panel: a signboard picture under everything, resized to the panel's inner area,
 * a red title and prompt, and six blue grade labels. The panel filters mouse events on its own
 * grade labels and turns a left press and release on the same label, pointer still inside, into
 * gradeChosen with the grade 1 to 6.
 */
#include "ui/GradeChooser.h"

#include "ui/Fonts.h"
#include "ui/Look.h"
#include "ui/PictureBox.h"
#include "ui/Pictures.h"

#include <QLabel>
#include <QMouseEvent>

namespace ui {

namespace {

// Each caption is centred bold Gothic 12 pt text on a transparent background, so the signboard
// shows through.
QLabel *caption(QWidget *parent, const QString &name, const QString &text, const QColor &color)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(ui::font(kGothic, 12, true));
    look::setTextColor(l, color);
    look::setTransparent(l);
    return l;
}

} // namespace

GradeChooser::GradeChooser(const QString &title, const QStringList &gradeCaptions, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pichyosi"));
    look::setBorder(this, true);
    look::setBackground(this, QColor(255, 255, 255));

    m_background = new PictureBox(QStringLiteral("signboard.svg"), this);
    m_background->setObjectName(QStringLiteral("pichyosiPicture"));
    m_background->setStretched(false);
    // Kept at the bottom of the stacking order so every caption draws over it.
    m_background->lower();

    const QColor red(255, 0, 0), blue(0, 0, 255);
    caption(this, QStringLiteral("lbldai"), title, red);
    caption(this, QStringLiteral("lblerabu"), QStringLiteral(u"学習する学年をえらんでね。"), red);

    const QCursor pointer = pictures::cursor(QStringLiteral("grade_pointer.svg"));
    for (int g = 1; g <= 6; ++g) {
        // value() gives an empty caption when fewer than six are passed; a list of four leaves
        // grades 5 and 6 blank.
        QLabel *l = caption(this, QStringLiteral("lblgakunen(%1)").arg(g), gradeCaptions.value(g - 1), blue);
        l->setAccessibleName(l->text());
        l->setCursor(pointer);
        l->installEventFilter(this);
        m_grades[g - 1] = l;
    }
}

void GradeChooser::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    m_background->setGeometry(contentsRect());
}

bool GradeChooser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return QFrame::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    auto *label = static_cast<QLabel *>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressed = label;
        return true;
    }
    const bool click = m_pressed == label && label->rect().contains(mouse->position().toPoint());
    m_pressed = nullptr;
    if (click) {
        const int g = static_cast<int>(std::find(m_grades.begin(), m_grades.end(), label) - m_grades.begin()) + 1;
        emit gradeChosen(g);
    }
    return true;
}

} // namespace ui
