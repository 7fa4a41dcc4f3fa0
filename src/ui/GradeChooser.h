#pragma once

#include <QFrame>
#include <QStringList>
#include <array>

class QLabel;

namespace ui {

class ClickGroup;
class PictureBox;

// pichyosi: the cover panel over a whole game screen while a grade is chosen. A signboard picture
// at its own size, the game's title, the prompt and the six grade labels lblgakunen(1)…(6); each
// screen adds its own tool panel. While it is up, the keys stay on it: the focus starts on the
// first grade, Tab goes round the grades and the tools, and a digit 1 to 6 chooses that grade.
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
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    PictureBox *m_background;
    ClickGroup *m_clicks;
    std::array<QLabel *, 6> m_grades{};
};

} // namespace ui
