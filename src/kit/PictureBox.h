#pragma once

#include <QWidget>

namespace ui {

// An image that stretches its picture to its box and clicks like a button.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(const QString &pictureFile, QWidget *parent = nullptr);
    void setPicture(const QString &pictureFile) { m_file = pictureFile; update(); }
    // Tab reaches it, and Enter or Space clicks it on the key's release.
    void takeKeys();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QString m_file;
    bool m_pressed = false;
    int m_pressedKey = 0;
};

} // namespace ui
