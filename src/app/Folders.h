#pragma once

#include <QString>
#include <functional>

// Where the program finds its own files, and where it keeps the learners'.
//
// Two layouts exist. The portable one keeps everything in one folder beside the executable (what
// ./run makes, a USB stick, a teacher's shared folder). A system install puts the executable in
// PREFIX/bin, the sound module in PREFIX/lib/<architecture>/kotonohamaru and the wave files in
// PREFIX/share/kotonohamaru, none of which a pupil can write. The Windows installer keeps the
// portable layout in Program Files and counts as a system install (its uninstaller marks it).
namespace folders {

struct ProgramFiles {
    QString waves;   // the wave files
    QString modules; // the sound module
    bool installed = false;
};

ProgramFiles findProgramFiles(const QString &executableDir);

// True when a file can really be made there: a read-only mount or a folder of another user's
// says no, whatever the permission bits suggest.
bool canWriteIn(const QString &dir);

struct DataFolder {
    QString path;    // empty when there is none to use
    QString problem; // what to tell the teacher when there is none
};

// The folder for the learner list and records: the one asked for on the command line, or the
// program's own folder when the portable layout can be written, or the user's data folder
// (made on first use).
DataFolder chooseDataFolder(const ProgramFiles &files, const QString &executableDir, const QString &requested,
                            const QString &userDataDir,
                            const std::function<bool(const QString &)> &canWrite = canWriteIn);

// The folder the teacher's record reads: the one asked for, or the one holding the learner list
// among those the program itself would use. Decided without a write, as the record writes nothing.
QString recordsFolder(const ProgramFiles &files, const QString &executableDir, const QString &requested,
                      const QString &userDataDir);

} // namespace folders
