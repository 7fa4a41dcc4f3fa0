// Appends wrong pairs to one learner's mistake log from a process of its own, through the same
// function as the test's writer thread, so that tests can run two of these at once. Arguments:
// the folder, the learner, the first date (yyyy-MM-dd), how many: one line a day from that date.
#include "learnerfiles/MistakeLog.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: mistakewriter <folder> <learner> <first date> <count>\n");
        return 2;
    }
    const QDate first = QDate::fromString(args.at(3), Qt::ISODate);
    int failed = 0;
    const int count = args.at(4).toInt();
    for (int i = 0; i < count; ++i) {
        const mistakes::Mistake m{first.addDays(i), 0, {QStringLiteral(u"雨"), QStringLiteral(u"休")},
                                  {QStringLiteral(u"やす－む"), QStringLiteral(u"あめ")}};
        if (!mistakes::append(args.at(1), args.at(2), m))
            ++failed;
    }
    if (failed)
        std::fprintf(stderr, "%d of %d lines not appended\n", failed, count);
    return failed ? 1 : 0;
}
