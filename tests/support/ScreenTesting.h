#pragma once

#include "play/Shuffle.h"

#include <QObject>
#include <QString>
#include <cmath>

// A screen's control by object name; a missing one stops the run with its name, so a renamed
// control reads as such instead of as a crash.
template <typename T = QObject>
T *namedChild(const QObject *root, const QString &name)
{
    T *child = root->findChild<T *>(name);
    if (!child)
        qFatal("no control named %s", qPrintable(name));
    return child;
}

// Shuffle sources for a screen under test: deal n draws the constant (n × step) mod 1 every time,
// so two deals differ, and `deals` counts them.
inline play::shuffle::RandomFactory constantPerDeal(int &deals, double step)
{
    return [&deals, step] {
        const double r = std::fmod(step * ++deals, 1.0);
        return play::shuffle::Random([r] { return r; });
    };
}
