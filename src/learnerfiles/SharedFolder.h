#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// What a class folder on a school's server asks of every write and read. Over SMB (Windows' own
// client, or a Samba client on Linux) a file that is open anywhere cannot be deleted or replaced,
// so a write can fail while another PC only reads the file; and a client may answer for a moment
// with what it knew of a file before another PC changed it.
namespace shared {

// A replace or a delete that another PC's reader holds up is done a moment later: readers keep a
// file open for milliseconds, and a client closes its handle on the server a little after the
// program closed the file.
constexpr int kRetryMs = 1000;

// Runs `step` until it returns true, pausing ever longer in between, for at most `boundMs`;
// true once it has succeeded.
bool retried(const std::function<bool()> &step, int boundMs = kRetryMs);

// Deletes the file, trying again while it is still there; true when it is gone.
bool removeFile(const QString &path);

// The whole file as it stands on the server, for a change made from it under the folder lock: a
// file system that keeps a file's size for a second (a FUSE client such as smbnetfs) would
// otherwise read a list another PC has just made longer cut at its old length, and the change
// would write the cut list back. Setting the file's permissions to what they are makes such a
// client ask the server again; anywhere else it changes nothing. Nothing when the file is there
// but cannot be read, an empty array when it is missing.
std::optional<QByteArray> readForChange(const QString &fileName);

} // namespace shared
