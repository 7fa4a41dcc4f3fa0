/*
 * Builds the grade-choosing panel: a background picture, two red captions and six blue grade
 * labels. The labels form one click group, and its clicked signal is passed on as gradeChosen, so
 * mouse clicks, the group's keys and the digit keys all end up as one signal. The picture is
 * re-fitted on every resize from the aspect ratio of m_pictureFile, so that name and the picture
 * shown must always change together.
 */
#include "board/GradeChooser.h"
#include "board/BoardViews.h"

#include "kit/LayoutTable.h"
#include "kit/ClickGroup.h"
#include "kit/Fonts.h"
#include "kit/Keyboard.h"
#include "kit/Look.h"
#include "kit/PictureBox.h"
#include "kit/Pictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

const QString kBackground = QStringLiteral("signboard.svg");

// Each label is owned by the parent, so a caller may ignore the returned pointer, as the two
// captions do.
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
    installBoardViews();
    setObjectName(QStringLiteral("pichyosi"));
    const QString prompt = QStringLiteral(u"学習する学年をえらんでね。");
    // A panel of the window to a screen reader, which speaks its name, prompt and all, as the
    // focus comes into it on the first grade.
    setAccessibleName(title + QStringLiteral(u"　") + prompt);
    look::setBorder(this, true);
    look::setBackground(this, QColor(255, 255, 255));

    // This must be set before the first resize, because placePicture reads the aspect ratio from
    // this name, not from the picture box.
    m_pictureFile = kBackground;
    m_background = new PictureBox(kBackground, this);
    m_background->setObjectName(QStringLiteral("pichyosiPicture"));
    // Lowered so that the captions and grade labels, its siblings, are drawn over it.
    m_background->lower();
    placedByParent(m_background);

    const QColor red(255, 0, 0), blue(0, 0, 255);
    caption(this, QStringLiteral("lbldai"), title, red);
    caption(this, QStringLiteral("lblerabu"), prompt, red);

    Keyboard::markAsLayer(this);
    m_clicks = new ClickGroup(this);
    auto *clicks = m_clicks;
    connect(clicks, &ClickGroup::clicked, this, &GradeChooser::gradeChosen);
    const QCursor pointer = pictures::cursor(QStringLiteral("grade_pointer.svg"));
    for (int g = 1; g <= bank::kGradeCount; ++g) {
        QLabel *l = caption(this, QStringLiteral("lblgakunen(%1)").arg(g), gradeCaptions.value(g - 1), blue);
        l->setAccessibleName(l->text());
        l->setCursor(pointer);
        clicks->add(l);
        clicks->takeKeys(l);
        m_grades[g - 1] = l;
    }
}

void GradeChooser::setBackgroundPicture(const QString &pictureFile)
{
    m_pictureFile = pictureFile;
    m_background->setPicture(pictureFile);
    placePicture();
}

void GradeChooser::setGradeLook(const QColor &textColor, const QString &pointerFile)
{
    const QCursor pointer = pictures::cursor(pointerFile);
    for (QLabel *l : m_grades) {
        look::setTextColor(l, textColor);
        l->setCursor(pointer);
    }
}

void GradeChooser::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    placePicture();
}

void GradeChooser::placePicture()
{
    const QRect area = contentsRect();
    const qreal aspect = pictures::aspectRatio(m_pictureFile);
    // With an aspect, the width is the larger of the panel width and height × aspect. Height 600
    // at aspect 1.6 gives 960, wider than an 800-pixel panel, so the picture runs past the right
    // edge; a 1200-pixel panel stretches it to 1200. With an aspect of zero or less, the picture
    // just fills the panel.
    const int width = aspect > 0 ? std::max(area.width(), int(std::lround(area.height() * aspect))) : area.width();
    m_background->setGeometry(QRect(area.topLeft(), QSize(width, area.height())));
}

void GradeChooser::showEvent(QShowEvent *event)
{
    QFrame::showEvent(event);
    // This runs on every show, not only the first.
    m_grades[0]->setFocus(Qt::OtherFocusReason);
}

void GradeChooser::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Key_3 − Key_0 gives 3. Auto-repeats are dropped, so a held digit acts once.
    if (key >= Qt::Key_1 && key <= Qt::Key_6 && !event->isAutoRepeat()) {
        m_clicks->activate(key - Qt::Key_0);
        return;
    }
    QFrame::keyPressEvent(event);
}

} // namespace ui
