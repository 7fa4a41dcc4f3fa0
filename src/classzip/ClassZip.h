#pragma once

#include "learnerfiles/FolderLock.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// A class's files as one zip, out of a class folder and into one: how a teacher moves a class
// between the browser, whose files only the program itself can reach, and a PC's folder.
//
// Out: the list and every file the program keeps for its learners (record, mistake log, にがて
// file, time setting), byte for byte, flat, under their own names; unzipped, it is a class folder.
//
// In: a zip of such files, or one such file alone. Each file in it replaces the folder's file of
// that name; a learner's other files stay as they are. The learners of a loaded list are added to
// the end of the present list in their order, a name already there (in any case, as Windows finds
// its files) kept once with its line as it was; a record of a learner who is in neither list adds
// the learner too, as long as it reads as a record. A learner new to the list starts with only what
// was loaded: files an earlier learner of that name left are removed, as adding a learner does.
// Everything is checked before anything is written. What cannot be one of the class's files is
// left out and named in the outcome, and the rest is loaded; nothing at all is loaded when the
// bytes are not a zip that can be read whole, or when the loaded list is damaged (it cannot say
// who the class is).
namespace classzip {

// Bounds far above any class's files (a school of a thousand learners holds a hundred thousand
// lines of logs), which keep a zip bomb from filling the browser's memory.
inline constexpr int kMaxEntries = 10000;
inline constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;
inline constexpr qint64 kMaxTotalBytes = 64 * 1024 * 1024;

// Why the folder could not be read or written as a whole. Busy and Unwritable are the folder
// lock's (folderProblemText gives the teacher's words for them).
enum class Problem {
    None,
    Busy,
    Unwritable,
    NoList,      // the folder holds no list: it is no class folder
    Unreadable,  // files that are there could not be read (`files` names them)
    WriteFailed, // a write failed: every file written before it was put back as it was
};

struct Download {
    Problem problem = Problem::None;
    QStringList files; // for Unreadable, the files that could not be read
    QByteArray zip;    // empty unless problem is None
    QString fileName;  // a name to save it under: ことのは丸_2026-12-13.zip
    int learners = 0;
};

// Holds the folder lock while it reads, so that the zip is one moment of the class.
Download download(const QString &folder);

// Why one entry, or the bytes as a whole, was not loaded.
enum class Refusal {
    // The bytes as a whole: nothing is loaded.
    NotZip,      // named .zip but no zip
    DamagedZip,  // a zip, but cut short or damaged
    Empty,       // a zip with nothing in it
    TooMany,     // more entries than any class has
    TooLarge,    // larger than any class's files, as a whole or this entry alone
    DamagedList, // the loaded list names someone who cannot be a file name (`listedName`)
    // One entry: the rest is loaded.
    InFolder,      // a path: a folder in the zip, "..", an absolute path, a drive
    NotClassFile,  // a name the program never writes (a lock, a temporary file, a picture, a link)
    UnusableName,  // a learner file whose learner's name cannot be a file name
    SameFile,      // a second entry for a file already loaded (names that differ in case alone)
    NotListed,     // a log or setting of a learner who is in neither list
    DamagedRecord, // a record that would add a learner but does not read as a record
    Damaged,       // the entry's bytes are damaged
    Encrypted,     // behind a password
    Unsupported,   // compressed in a way the program does not read
};

struct Refused {
    QString entry; // the entry's name as the zip gives it, or the file's name
    Refusal why = Refusal::NotZip;
    QString listedName; // for DamagedList
    bool operator==(const Refused &) const = default;
};

struct Loaded {
    Problem problem = Problem::None;
    QStringList files;      // for Unreadable and WriteFailed, the file
    QList<Refused> refused; // in the zip's order
    QStringList added;      // learners new to the list, in its order
    int learners = 0;       // learners the load named: listed by it or with a file in it
    int filesWritten = 0;   // the list included
};

// `fileName` is the name the bytes came under: a .zip, or a single file of the class (so7siyou.dat,
// <name>.dat, .mis, .nig, .jkn); a path before it is ignored. The whole change is made under the
// folder lock of `folder`, each file replaced whole (textfiles::writeBytes).
Loaded load(const QString &folder, const QByteArray &bytes, const QString &fileName);

} // namespace classzip
