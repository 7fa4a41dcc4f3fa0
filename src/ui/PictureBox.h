#pragma once

#include <QImage>
#include <QWidget>

namespace ui {

// An image that stretches its picture to its box and clicks like a button.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(const QString &pictureFile, QWidget *parent = nullptr);
    // Draws the picture at its own size from the top-left corner instead of stretching it.
    void setStretched(bool stretched) { m_stretched = stretched; m_image = {}; update(); }
    void setPicture(const QString &pictureFile) { m_file = pictureFile; m_image = {}; update(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_file;
    // The drawing on show, held while the box lives: a large one is not held anywhere else.
    QImage m_image;
    bool m_stretched = true;
    bool m_pressed = false;
};

} // namespace ui
