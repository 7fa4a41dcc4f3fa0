/*
 * Turns the arguments into Options in one pass. Each argument is passed over as the toolkit's,
 * sets a flag, takes a value, or stops the pass with an error. Only when every argument has been
 * read is --csv checked against --records.
 */
#include "app/CommandLine.h"

namespace commandline {

namespace {

// The toolkit's own options (with one dash or two), which it takes out once it starts. The command
// line is read before that, so that a wrong option is answered without a display.
const QStringList kToolkitOptionsWithValue = {
    QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
    QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("geometry"),
    QStringLiteral("qwindowicon"), QStringLiteral("icon"), QStringLiteral("qwindowtitle"),
    QStringLiteral("title"), QStringLiteral("session"), QStringLiteral("display"), QStringLiteral("name"),
    QStringLiteral("visual"), QStringLiteral("style"), QStringLiteral("stylesheet"),
};
// Options that never take a value of their own.
const QStringList kToolkitFlags = {
    QStringLiteral("reverse"), QStringLiteral("testability"), QStringLiteral("widgetcount"),
    QStringLiteral("nograb"), QStringLiteral("dograb"), QStringLiteral("sync"), QStringLiteral("qmljsdebugger"),
};

// How many arguments from `i` on belong to the toolkit: 0 when `arguments[i]` is not one of its.
qsizetype toolkitArguments(const QStringList &arguments, qsizetype i)
{
    QString a = arguments[i];
    // A lone "-" or "--" is not the toolkit's, so parse reports it as an unknown option.
    if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-") || a == QLatin1String("--"))
        return 0;
    // Strips one dash or two, so "-style" and "--style" match the same name.
    a = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype equals = a.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? a : a.left(equals);
    // A value joined by '=' keeps the option to one argument: "--style=fusion" gives name "style"
    // and 1. A flag given a value, such as "--sync=1", also counts as one.
    if (kToolkitFlags.contains(name) || (equals >= 0 && kToolkitOptionsWithValue.contains(name)))
        return 1;
    if (kToolkitOptionsWithValue.contains(name))
        return i + 1 < arguments.size() ? 2 : 1;
    return 0;
}

} // namespace

Options parse(const QStringList &arguments)
{
    Options o;
    const QString dataDirOption = QStringLiteral("--data-dir");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (const qsizetype skip = toolkitArguments(arguments, i); skip > 0) {
            // The loop adds the last 1, so a skip of 2 moves past the value.
            i += skip - 1;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else if (a == QLatin1String("--version")) {
            o.version = true;
        } else if (a == dataDirOption) {
            // The next argument is taken whatever it looks like: "--data-dir --records" sets
            // dataDir to "--records". When the option is repeated, the last one wins.
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                o.error = QStringLiteral("--data-dir needs a folder");
                return o;
            }
            o.dataDir = arguments[++i];
        } else if (a.startsWith(dataDirOption + QLatin1Char('='))) {
            o.dataDir = a.mid(dataDirOption.size() + 1);
            if (o.dataDir.isEmpty()) {
                o.error = QStringLiteral("--data-dir needs a folder");
                return o;
            }
        } else if (a == QLatin1String("--records")) {
            o.records = true;
        } else if (a == QLatin1String("--csv")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
                o.error = QStringLiteral("--csv needs a file");
                return o;
            }
            o.csv = arguments[++i];
        } else {
            // Returns at the first unknown argument, so later ones are never read, while help or
            // version set earlier stay set.
            o.error = QStringLiteral("unknown option: %1").arg(a);
            return o;
        }
    }
    // Checked after the loop, so "--csv f --records" is accepted too. The error is set without
    // clearing the other fields.
    if (!o.csv.isEmpty() && !o.records)
        o.error = QStringLiteral("--csv goes with --records");
    return o;
}

QString usage()
{
    return QStringLiteral(
        u"使い方 / Usage: kotonohamaru [--data-dir DIR] [--records [--csv FILE]]\n"
        u"\n"
        u"漢字の読みを練習する、小学生のためのプログラムです。\n"
        u"Drills the readings of kanji for primary-school children, grades 1 to 6.\n"
        u"\n"
        u"  --data-dir DIR  学習者のファイルをこのフォルダに置く\n"
        u"                  keep the learners' files (so7siyou.dat and the records) in DIR\n"
        u"  --records       先生用の「きろく」：学習者ごとの進み方と、よくまちがえる漢字\n"
        u"                  the teacher's record of every learner (nothing is changed)\n"
        u"  --csv FILE      --records と：画面なしで、きろくの表を FILE に書き出す\n"
        u"                  with --records: write the record's table to FILE (CSV), no display needed\n"
        u"  --help          この説明 / show this help\n"
        u"  --version       版 / show the version\n"
        u"\n"
        u"Without --data-dir the files stay in the program's own folder when it can be written,\n"
        u"and go to the user's data folder otherwise.\n");
}

QString version()
{
    // KOTONOHA_VERSION must be a string literal, joined to the text when compiled.
    return QStringLiteral(u"ことのは丸　Ver 3 (kotonohamaru " KOTONOHA_VERSION ")\n");
}

} // namespace commandline
