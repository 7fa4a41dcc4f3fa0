#pragma once

#include <QColor>

class QWidget;
class QFrame;

// Colours and borders of labels and panels, kept in the widget's palette so tests can read them back.
namespace ui::look {

void setBackground(QWidget *w, const QColor &color);
void setTransparent(QWidget *w);
void setTextColor(QWidget *w, const QColor &color);
void setBorder(QFrame *f, bool single);

QColor background(const QWidget *w);
QColor textColor(const QWidget *w);
bool hasBorder(const QFrame *f);

} // namespace ui::look
