#pragma once

#include <QLabel>

namespace ui {

// A label used as a command button: looks pressed while the mouse button is held on it
// (no border, grey text), returns to single border and black text on release, and clicks
// after the release when the pointer is still inside. Enter and Space do the same from the keyboard:
// pressed look while the key is down, the click on its release.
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
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
    int m_pressedKey = 0;
};

} // namespace ui
