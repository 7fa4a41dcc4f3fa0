#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The program's own text files: CP932 with CR LF, opened by bare name in the current folder
// (start-up makes that the program's folder).
namespace textfiles {

// Nothing when the text holds a character the Japanese Windows code page cannot hold.
std::optional<QByteArray> toCp932(const QString &text);
// Bytes that are not CP932 come back as U+FFFD, so a damaged file still yields what it can.
QString fromCp932(const QByteArray &bytes);
bool canEncode(const QString &text);

// The whole file, or nothing when it is missing or cannot be read.
std::optional<QByteArray> readBytes(const QString &fileName);
// The lines of a file, each without its line end. CR LF, a lone CR and a lone LF all end a line,
// so a file edited elsewhere still reads.
std::optional<QStringList> readLines(const QString &fileName);

// Replaces the file whole: the bytes go to a temporary file beside it, which is then renamed over
// the old one. On false the old file is exactly as it was.
bool writeBytes(const QString &fileName, const QByteArray &bytes);
// Every line ended by CR LF. False, and nothing written, when a line cannot be held in CP932.
bool writeLines(const QString &fileName, const QStringList &lines);

// True when the file is gone afterwards, including when it was never there.
bool remove(const QString &fileName);

// Tests make a write fail after its bytes have gone out, as a full disk does; returning true
// fails the write of that file. An empty function turns it off.
void setWriteFault(std::function<bool(const QString &fileName)> fault);

} // namespace textfiles
