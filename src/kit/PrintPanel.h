#pragma once

#include <QFrame>
#include <QImage>

namespace ui {

// A panel that is printed on line by line like a page, and on which rectangles and lines can be
// drawn. What is drawn lives in an image of its own, so it survives being covered and uncovered.
class PrintPanel : public QFrame
{
    Q_OBJECT
public:
    explicit PrintPanel(QWidget *parent = nullptr);

    void setBackgroundColor(const QColor &color);
    void setTextColor(const QColor &color) { m_textColor = color; }

    // Wipes the drawing and puts the print position back at the top-left corner.
    void clear();
    // Prints one line in the current text colour, starting after `indent` half-width columns, in
    // the panel's font times `scale`.
    void printLine(const QString &text = QString(), int indent = 0, qreal scale = 1.0);
    // The panel's font times `scale`, as printLine prints with it.
    QFont scaledFont(qreal scale) const;
    void fillRect(const QRectF &rect, const QColor &color);
    void drawLine(const QPointF &from, const QPointF &to, const QColor &color);

    // The area that can be drawn on: the panel less its border.
    QSize drawableSize() const { return contentsRect().size(); }
    const QImage &drawing() const { return m_image; }

    // What has been printed since the last clear, one entry per line, for tests and accessibility.
    struct PrintedLine {
        QString text;
        QColor color;
        int indent;
        qreal scale = 1.0;
    };
    const QList<PrintedLine> &printedLines() const { return m_lines; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ensureImage();

    QImage m_image;
    QColor m_background = Qt::white;
    QColor m_textColor = Qt::black;
    qreal m_printY = 0;
    QList<PrintedLine> m_lines;
};

} // namespace ui
