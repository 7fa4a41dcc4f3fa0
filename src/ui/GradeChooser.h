#pragma once

#include <QFrame>
#include <QStringList>
#include <array>

class QLabel;

namespace ui {

class PictureBox;

// pichyosi: the cover panel over a whole game screen while a grade is chosen. A signboard picture
// at its own size, the game's title, the prompt and the six grade labels lblgakunen(1)…(6); each
// screen adds its own tool panel.
class GradeChooser : public QFrame
{
    Q_OBJECT
public:
    GradeChooser(const QString &title, const QStringList &gradeCaptions, QWidget *parent = nullptr);

    // Each game dresses its chooser in its own picture, stretched over the whole panel, and
    // its own colours for the grade labels and their pointer.
    void setBackgroundPicture(const QString &pictureFile);
    void setGradeLook(const QColor &textColor, const QString &pointerFile);


signals:
    void gradeChosen(int gakunen);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PictureBox *m_background;
    std::array<QLabel *, 6> m_grades{};
};

} // namespace ui
