#include "learnerfiles/SharedFolder.h"

#include "learnerfiles/TextFiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace shared {

bool retried(const std::function<bool()> &step, int boundMs)
{
    const QDeadlineTimer deadline(boundMs);
    int pauseMs = 5;
    for (;;) {
        if (step())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(qMin<qint64>(pauseMs, qMax<qint64>(1, deadline.remainingTime())));
        pauseMs = qMin(pauseMs * 2, 200);
    }
}

bool removeFile(const QString &path)
{
    return retried([&path] { return !textfiles::isThere(path) || QFile::remove(path); });
}

std::optional<QByteArray> readForChange(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() && !info.isSymLink())
        return QByteArray();
    // A failure here (a share that cannot be written, a file of another user) only leaves the
    // client's knowledge as it was.
    QFile::setPermissions(fileName, info.permissions());
    return textfiles::readBytes(fileName);
}

} // namespace shared
