#pragma once

#include <QLabel>

namespace ui {

// A label used as a command button: looks pressed while the mouse button is held on it
// (no border, grey text), returns to single border and black text on release, and clicks
// after the release when the pointer is still inside.
class LabelButton : public QLabel
{
    Q_OBJECT
public:
    explicit LabelButton(const QString &text, QWidget *parent = nullptr);

    void showNormalLook();
    void showPressedLook();
    // The lit look of a blinking label: no border, white text.
    void showLitLook();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
};

} // namespace ui
