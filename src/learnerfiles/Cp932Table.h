#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The Japanese Windows code page from a table of its own, for a toolkit without ICU (the browser's):
// the same answers as the system's converters give, damaged bytes included (see systemcalls).
namespace cp932 {

std::optional<QByteArray> encode(const QString &text);
QString decode(const QByteArray &bytes);

} // namespace cp932
