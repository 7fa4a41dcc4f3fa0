#include "learnerfiles/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace textfiles {

namespace {

// ICU's table: "windows-31j" maps 0x817C to U+FF0D as Windows does; plain "Shift_JIS" would not.
constexpr const char *kCodec = "windows-31j";

std::function<bool(const QString &)> &writeFault()
{
    static std::function<bool(const QString &)> fault;
    return fault;
}

} // namespace

std::optional<QByteArray> toCp932(const QString &text)
{
    QStringEncoder encoder(kCodec, QStringConverter::Flag::Stateless);
    const QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError())
        return std::nullopt;
    // A character that only maps one way (a best fit such as ¥ onto the backslash byte) would
    // come back as something else: refuse it too.
    if (fromCp932(bytes) != text)
        return std::nullopt;
    return bytes;
}

QString fromCp932(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodec, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

bool canEncode(const QString &text)
{
    return toCp932(text).has_value();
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

std::optional<QStringList> readLines(const QString &fileName)
{
    const std::optional<QByteArray> bytes = readBytes(fileName);
    if (!bytes)
        return std::nullopt;
    QString text = fromCp932(*bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line end of the last line does not begin another line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || (writeFault() && writeFault()(fileName))) {
        file.cancelWriting();
        file.commit(); // removes the temporary file; the old one is left alone
        return false;
    }
    return file.commit();
}

bool writeLines(const QString &fileName, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        const std::optional<QByteArray> encoded = toCp932(line);
        if (!encoded)
            return false;
        bytes += *encoded;
        bytes += "\r\n";
    }
    return writeBytes(fileName, bytes);
}

bool remove(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir())
        return false;
    return QFile::remove(fileName);
}

void setWriteFault(std::function<bool(const QString &fileName)> fault)
{
    writeFault() = std::move(fault);
}

} // namespace textfiles
