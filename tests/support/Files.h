#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#ifndef _WIN32
#include <unistd.h>
#endif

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
