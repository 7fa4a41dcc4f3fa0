#pragma once

#include <QString>
#include <QStringList>

// The program's few options, for whoever installs it; a child never sees them.
namespace commandline {

struct Options {
    bool help = false;
    bool version = false;
    QString dataDir;
    bool records = false; // the teacher's record instead of the children's screens
    QString csv;          // with records: write the record's table here, without a display
    QString error; // an option not understood: say so and show the usage
};

// The arguments after the program's name. The toolkit's own options (-platform xcb, -style X, …)
// are passed over: the toolkit reads them itself.
Options parse(const QStringList &arguments);

QString usage();
QString version();

} // namespace commandline
