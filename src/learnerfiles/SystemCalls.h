#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The calls of the learner files that differ between Linux and Windows, each with a twin per
// system (SystemCallsPosix.cpp, SystemCallsWindows.cpp, SystemCallsWeb.cpp for the browser);
// everything above them is the same code.
namespace systemcalls {

// Hands the bytes already written through this descriptor (the C runtime's, from QFile::handle())
// to the disk itself: QFile's own flush only hands them to the system, where a failing disk or a
// power cut may still lose them.
bool syncToDisk(int descriptor);

// Puts `from` in the place of `to` in one step, replacing `to` when it exists. On false `to` is
// as it was.
bool replaceFile(const QString &from, const QString &to);

// Makes a finished rename itself last: without this a power cut could bring back the old name.
// Nothing can be undone by then, so it reports nothing.
void syncFolderOf(const QString &fileName);

// The Japanese Windows code page, as Windows itself maps it (0x817C is U+FF0D, not U+2212).
// Nothing when a character has no byte sequence of its own there; a best fit does not count.
std::optional<QByteArray> encodeCp932(const QString &text);
// A damaged file still yields what it can: an unmapped pair comes back as U+FFFD, a stray byte as
// U+001A, and a character cut off at the end is dropped.
QString decodeCp932(const QByteArray &bytes);

// True only when this PC has no running process of that id: one that ended (or never was).
// False when unsure, so a lock of a live copy is never taken for a dead one's.
bool processHasEnded(qint64 pid);

} // namespace systemcalls
