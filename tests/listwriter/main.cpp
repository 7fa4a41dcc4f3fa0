// Adds learners to the list of a folder through the same functions as learner selection, so that
// tests can run two of these at once, or kill one in the middle. Arguments: the folder, a prefix,
// how many: adds <prefix>0, <prefix>1, ... and ends with 1 if any add was not made.
#include "learnerfiles/ListChanges.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || !QDir::setCurrent(args.at(1))) {
        std::fprintf(stderr, "usage: listwriter <folder> <prefix> <count>\n");
        return 2;
    }
    const QString folder = QDir::currentPath();
    int failed = 0;
    const int count = args.at(3).toInt();
    for (int i = 0; i < count; ++i) {
        if (!learners::addLearner(folder, args.at(2) + QString::number(i), 10).done)
            ++failed;
    }
    if (failed)
        std::fprintf(stderr, "%d of %d learners not added\n", failed, count);
    return failed ? 1 : 0;
}
