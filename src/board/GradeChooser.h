#pragma once

#include "bank/QuestionBank.h"

#include <QFrame>
#include <QStringList>
#include <array>

class QLabel;

namespace ui {

class ClickGroup;
class PictureBox;

// pichyosi: the cover panel over a whole game screen while a grade is chosen. A picture, the
// game's title, the prompt and the six grade labels lblgakunen(1)…(6); each screen adds its own
// tool panel.
//
// The labels stand on the game's grid, which follows the screen's height alone; so does the
// picture: it is drawn as high as the panel, from the left, keeping its proportions, and cut at
// the right edge (stretched sideways only on a screen wider than the picture). Each part of the
// picture then lies under the same labels on every screen, 4:3, 5:4 or 16:9.
//
// While it is up, the keys stay on it: the focus starts on the first grade, Tab goes round the
// grades and the tools, and a digit 1 to 6 chooses that grade.
class GradeChooser : public QFrame
{
    Q_OBJECT
public:
    GradeChooser(const QString &title, const QStringList &gradeCaptions, QWidget *parent = nullptr);

    // Each game dresses its chooser in its own picture and its own colours for the grade labels
    // and their pointer.
    void setBackgroundPicture(const QString &pictureFile);
    void setGradeLook(const QColor &textColor, const QString &pointerFile);


signals:
    void gradeChosen(int grade);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placePicture();

    PictureBox *m_background;
    ClickGroup *m_clicks;
    QString m_pictureFile;
    std::array<QLabel *, bank::kGradeCount> m_grades{};
};

} // namespace ui
