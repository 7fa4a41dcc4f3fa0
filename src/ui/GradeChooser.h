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

    QLabel *gradeLabel(int g) const { return m_grades[g - 1]; }

    // Draws the background ahead, on a worker thread, for a chooser that will cover `area`: it is
    // the largest picture of the program, and a game screen then opens without waiting for it.
    static void prepareBackground(const QSize &area, qreal ratio);

signals:
    void gradeChosen(int gakunen);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PictureBox *m_background;
    std::array<QLabel *, 6> m_grades{};
};

} // namespace ui
