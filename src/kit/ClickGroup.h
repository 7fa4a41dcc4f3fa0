#pragma once

#include <QObject>
#include <QWidget>

class QKeyEvent;
#include <vector>

namespace ui {

// Turns a numbered group of plain labels (cards, grade labels) into buttons: a press and a release
// on the same member is a click, reported by its number from 1. The press is taken, so a click on
// a member never reaches the panel beneath it.
class ClickGroup : public QObject
{
    Q_OBJECT
public:
    explicit ClickGroup(QObject *parent = nullptr) : QObject(parent) {}

    // Appends a member; its number is its place in the group.
    void add(QWidget *member);
    // A member that has the focus also clicks with Enter or Space, on the key's release.
    void takeKeys(QWidget *member);
    // A click on member `number` from elsewhere (a digit typed on the panel).
    void activate(int number);

signals:
    void clicked(int number);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyEvent(QWidget *member, QKeyEvent *key);

    std::vector<QWidget *> m_members;
    QWidget *m_pressed = nullptr;
    QWidget *m_keyPressed = nullptr;
    int m_pressedKey = 0;
};

} // namespace ui
