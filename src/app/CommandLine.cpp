#include "app/CommandLine.h"

namespace commandline {

Options parse(const QStringList &arguments)
{
    Options o;
    const QString dataDirOption = QStringLiteral("--data-dir");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
        } else if (a == QLatin1String("--version")) {
            o.version = true;
        } else if (a == dataDirOption) {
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
        } else {
            o.error = QStringLiteral("unknown option: %1").arg(a);
            return o;
        }
    }
    return o;
}

QString usage()
{
    return QStringLiteral(
        u"使い方 / Usage: kotonohamaru [--data-dir DIR]\n"
        u"\n"
        u"漢字の読みを練習する、小学生のためのプログラムです。\n"
        u"Drills the readings of kanji for primary-school children, grades 1 to 6.\n"
        u"\n"
        u"  --data-dir DIR  学習者のファイルをこのフォルダに置く\n"
        u"                  keep the learners' files (so7siyou.dat and the records) in DIR\n"
        u"  --help          この説明 / show this help\n"
        u"  --version       版 / show the version\n"
        u"\n"
        u"Without --data-dir the files stay in the program's own folder when it can be written,\n"
        u"and go to the user's data folder otherwise.\n");
}

QString version()
{
    return QStringLiteral(u"ことのは丸　Ver 3 (kotonohamaru " KOTONOHA_VERSION ")\n");
}

} // namespace commandline
