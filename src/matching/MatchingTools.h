#pragma once

#include <QFrame>

class QRadioButton;
class QPushButton;

// pictool: the matching game's tool panel on the cover panel. Time limit 8, 10, 15 or 20 seconds,
// sound on or off, back to the cover screen, end.
class MatchingTools : public QFrame
{
    Q_OBJECT
public:
    explicit MatchingTools(QWidget *parent = nullptr);

signals:
    void limitChosen(int seconds);
    // otonasi: 0 sound on, 1 sound off.
    void soundChosen(int otonasi);
    void backToCover();
    void endChosen();

private:
    QRadioButton *option(QWidget *parent, int n, const QString &caption, const QString &tip);
};
