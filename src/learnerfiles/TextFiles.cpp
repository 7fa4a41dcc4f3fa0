#include "learnerfiles/TextFiles.h"

#include "learnerfiles/SharedFolder.h"
#include "learnerfiles/SystemCalls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace textfiles {

namespace {

// A suffix of our own, so that clearing up after a killed write can never take somebody else's file.
const QString kTemporarySuffix = QStringLiteral(".kotonoha-tmp");

Fault &currentFault()
{
    static Fault fault;
    return fault;
}

bool faulty(Step step, const QString &fileName)
{
    // Tests name the file as the folder shows it, whatever folder it is in.
    return currentFault() && currentFault()(step, QFileInfo(fileName).fileName());
}

QString randomTag()
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
    return tag;
}

// A new file beside the target that nobody else has: created with NewOnly, it takes the default
// permissions a plain file would get, so another user of a shared folder can read it too.
bool openTemporary(QFile &temp, const QString &fileName)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp.setFileName(fileName + QLatin1Char('.') + randomTag() + kTemporarySuffix);
        if (temp.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (temp.error() != QFileDevice::OpenError || !QFileInfo::exists(temp.fileName()))
            return false;
    }
    return false;
}

} // namespace

std::optional<QByteArray> toCp932(const QString &text)
{
    const std::optional<QByteArray> bytes = systemcalls::encodeCp932(text);
    if (!bytes)
        return std::nullopt;
    // A character that only maps one way (a best fit such as ¥ onto the backslash byte) would
    // come back as something else: refuse it too.
    if (fromCp932(*bytes) != text)
        return std::nullopt;
    return bytes;
}

QString fromCp932(const QByteArray &bytes)
{
    return systemcalls::decodeCp932(bytes);
}

bool canEncode(const QString &text)
{
    return toCp932(text).has_value();
}

QList<QByteArray> byteLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    forEachLine(bytes, [&lines](QByteArrayView line) { lines.append(line.toByteArray()); });
    return lines;
}

bool isThere(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() || info.isSymLink();
}

std::optional<QByteArray> readBytes(const QString &fileName)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// QSaveFile is not used: in Qt 6.4 its commit reports success when its last flush failed.
bool writeBytes(const QString &fileName, const QByteArray &bytes)
{
    const QFileInfo target(fileName);
    if (target.isDir())
        return false;
    QFile temp;
    if (!openTemporary(temp, fileName))
        return false;
    if (target.exists())
        temp.setPermissions(target.permissions());
    bool done = !faulty(Step::Write, fileName) && temp.write(bytes) == bytes.size() && temp.flush();
    done = done && !faulty(Step::Sync, fileName) && systemcalls::syncToDisk(temp.handle());
    temp.close();
    done = done && temp.error() == QFileDevice::NoError;
    // Over SMB a file another PC has open cannot be replaced: a reader holds it for a moment.
    done = done && !faulty(Step::Rename, fileName)
           && shared::retried([&] { return systemcalls::replaceFile(temp.fileName(), fileName); });
    if (!done) {
        // Left behind only if this fails too; the next start clears it away.
        QFile::remove(temp.fileName());
        return false;
    }
    systemcalls::syncFolderOf(fileName);
    return true;
}

bool remove(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() || faulty(Step::Remove, fileName))
        return false;
    return QFile::remove(fileName);
}

bool isStrayTemporary(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.[A-Za-z0-9]{6}")
                                            + QRegularExpression::escape(kTemporarySuffix) + QLatin1Char('$'));
    return pattern.match(fileName).hasMatch();
}

void removeStrayTemporaries(const QString &folder)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : files) {
        if (isStrayTemporary(name))
            QFile::remove(dir.filePath(name));
    }
}

QString inFolder(const QString &folder, const QString &fileName)
{
    return QDir(folder).filePath(fileName);
}

void setFault(Fault fault)
{
    currentFault() = std::move(fault);
}

void setWriteFault(std::function<bool(const QString &fileName)> fault)
{
    if (!fault) {
        setFault({});
        return;
    }
    setFault([fault = std::move(fault)](Step step, const QString &fileName) {
        return step == Step::Write && fault(fileName);
    });
}

} // namespace textfiles
