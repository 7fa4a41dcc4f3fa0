#pragma once

#include <QString>
#include <QStringList>

namespace learners {

// Why a new learner's name cannot be taken. A name becomes a record file (name + ".dat") and a
// line of the list file, so it must be a plain file name on Windows and read back unchanged.
enum class NameProblem {
    None,
    Blank,            // nothing but blanks
    EdgeBlank,        // the list file drops leading blanks and Windows trailing ones
    ListSeparator,    // a comma or a double quote would split or swallow the name in the list file
    PathCharacter,    // / \ : * ? < > |
    ControlCharacter,
    EndsWithDot,      // ".", ".." and "name." are not the files they look like on Windows
    DeviceName,       // CON, PRN, AUX, NUL, COM0-9, LPT0-9, with or without an extension
    NotCp932,         // the files are CP932; an emoji would be lost on the way
    TooLong,
    ListFileName,     // "so7siyou": its record would be the list file itself
    AlreadyListed,    // both learners would share one record
};

inline constexpr int kMaxNameLength = 32;

// `listed` are the names already in the list.
NameProblem checkNewName(const QString &name, const QStringList &listed);

// Whether a name may become a record file: the same rules as a new name, less the duplicate
// check. A name read from a list file passes here before any file is opened for it, so a damaged
// list naming "so7siyou" or "../x" cannot reach the list itself or a file outside the folder.
bool canBeFileName(const QString &name);

// What the child is told, in words a first-grader can read. A line break is a single CR.
QString refusalText(NameProblem problem);

} // namespace learners
