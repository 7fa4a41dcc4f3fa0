#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#ifndef _WIN32
#include <unistd.h>
#endif

// A temporary folder of a test's own, made the current folder as the program's folder is at start;
// at its end the current folder moves out of it first, so that it can be removed on every system.
class ScratchFolder : public QTemporaryDir
{
public:
    ScratchFolder()
    {
        if (!isValid() || !QDir::setCurrent(path()))
            qFatal("no scratch folder could be made the current folder");
    }
    ~ScratchFolder() { QDir::setCurrent(QDir::tempPath()); }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;
};

// A file's bytes, or "<missing>" so a comparison shows at once that the file is gone.
inline QByteArray fileBytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Lays a file down as an older copy of the program (or a damaged disk) would have left it.
inline void putFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The tests that mount a small file system of their own need root, and Linux.
inline bool canMountSmallDisks()
{
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

// A helper program built beside the tests (a second copy of the program writing the same folder).
inline QString helperProgram(const char *path)
{
#ifdef _WIN32
    // Built beside the test; the build's own path is a Linux one when the test runs under Wine.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QFileInfo(QString::fromUtf8(path)).fileName();
#else
    return QString::fromUtf8(path);
#endif
}
