#include "app/Folders.h"

#include "learnerfiles/SharedFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace folders {

namespace {

const QString kProbeFile = QStringLiteral("meijin.wav");
// Left beside the program by the Windows installer: a folder it made is a system install too,
// and Program Files is writable for an administrator, whose learners would then be nobody else's.
const QString kInstallerMark = QStringLiteral("uninstall.exe");
const QString kInstalledWaves = QStringLiteral("../share/kotonohamaru");
const QString kInstalledModules = QStringLiteral("../" KOTONOHA_MODULE_DIR);

} // namespace

ProgramFiles findProgramFiles(const QString &executableDir)
{
    const QDir here(executableDir);
    const QString installedWaves = QDir::cleanPath(here.filePath(kInstalledWaves));
    // Beside the executable wins: a portable copy stays whole even inside a folder named bin.
    if (here.exists(kProbeFile) || !QFileInfo::exists(QDir(installedWaves).filePath(kProbeFile)))
        return {executableDir, executableDir, here.exists(kInstallerMark)};
    return {installedWaves, QDir::cleanPath(here.filePath(kInstalledModules)), true};
}

// An empty file made and deleted again. Not a QTemporaryFile: it deletes its file once, straight
// after closing it, and over SMB a file cannot be deleted until the client has closed it on the
// server too, a moment later; the check then left its file in the class folder.
bool canWriteIn(const QString &dir)
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 20; ++attempt) {
        QString name = QStringLiteral(".kotonohamaru-write-check-");
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
        QFile probe(QDir(dir).filePath(name));
        if (probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            probe.close();
            // One that still cannot be deleted is cleared at a later start.
            shared::removeFile(probe.fileName());
            return true;
        }
        if (!probe.exists())
            return false;
    }
    return false;
}

DataFolder chooseDataFolder(const ProgramFiles &files, const QString &executableDir, const QString &requested,
                            const QString &userDataDir, const std::function<bool(const QString &)> &canWrite)
{
    if (!requested.isEmpty()) {
        const QFileInfo info(requested);
        if (info.exists() && !info.isDir())
            return {{}, QStringLiteral(u"学習者のファイルを置くフォルダとして「%1」が指定されましたが、これはファイルで、フォルダではありません。")
                            .arg(requested)};
        if (!info.isDir())
            return {{}, QStringLiteral(u"学習者のファイルを置くフォルダ「%1」が見つかりません。").arg(requested)};
        if (!canWrite(info.absoluteFilePath()))
            return {{}, QStringLiteral(u"学習者のファイルを置くフォルダ「%1」に書きこめません。").arg(requested)};
        return {info.absoluteFilePath(), {}};
    }
    if (!files.installed && canWrite(executableDir))
        return {executableDir, {}};
    if (userDataDir.isEmpty() || !QDir().mkpath(userDataDir) || !canWrite(userDataDir))
        return {{}, QStringLiteral(u"学習者のファイルを置くフォルダ「%1」をつくれません。").arg(userDataDir)};
    return {userDataDir, {}};
}

QString recordsFolder(const ProgramFiles &files, const QString &executableDir, const QString &requested,
                      const QString &userDataDir)
{
    if (!requested.isEmpty())
        return QFileInfo(requested).absoluteFilePath();
    const auto holdsList = [](const QString &dir) {
        return !dir.isEmpty() && QFileInfo::exists(QDir(dir).filePath(QStringLiteral("so7siyou.dat")));
    };
    if (!files.installed && holdsList(executableDir))
        return executableDir;
    if (holdsList(userDataDir))
        return userDataDir;
    return files.installed || userDataDir.isEmpty() ? userDataDir : executableDir;
}

} // namespace folders
