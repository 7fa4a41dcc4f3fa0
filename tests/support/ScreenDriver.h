#pragma once

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

// Finds the controls of the screen under test by their design names and clicks them as a child
// would. Card clicks reach a screen's rules through the event queue, so they are delivered here.
class ScreenDriver : public QObject
{
protected:
    virtual QWidget *root() const = 0;

    template <typename T = QLabel>
    T *find(const QString &name) const
    {
        T *w = root()->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    QLabel *numbered(const char *name, int i) const { return find(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i)); }
    QLabel *card(int i) const { return numbered("lbl", i); }
    QLabel *cover(int i) const { return numbered("lblb", i); }
    QLabel *sampleLabel(int i) const { return numbered("lblmihon", i); }
    QLabel *readingLabel(int i) const { return numbered("lblyomi", i); }

    void press(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    void press(const char *name) { press(find<QWidget>(QString::fromLatin1(name))); }
    void pressCard(int i)
    {
        press(card(i));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
};
