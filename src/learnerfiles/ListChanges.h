#pragma once

#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerName.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// Adding and deleting a learner: the list file and the learner's record change together, under
// the folder lock, from the list as it stands on the disk at that moment (another copy may have
// changed it since this one showed it). Each ends with both files as they were before or as
// they should be after, as far as the system lets a step be undone.
namespace learners {

struct ListChange {
    bool done = false;
    // Set when the name was refused by the check made under the lock (it may have been added by
    // another copy in the meantime).
    NameProblem refusal = NameProblem::None;
    // The names in the list file once the change is over, whether it was made or not; nothing
    // when the list could not be read.
    std::optional<QStringList> names;
    // Set when the folder lock could not be had: the folder cannot be written, or another copy
    // kept it for the whole wait.
    FolderProblem problem = FolderProblem::None;
};

// Creates the record with page 0 and these seconds, then appends the name to the list; a mistake
// log or a にがて file left under the name by an earlier learner goes.
ListChange addLearner(const QString &folder, const QString &name, qint16 secondsPerPage);
// Takes out the `occurrence`-th line (from 0) naming exactly `name`, or its last one when there
// are fewer now, then deletes the record, the mistake log and the にがて file unless another line
// still names it. A name that is no longer listed is nothing to delete.
ListChange deleteLearner(const QString &folder, const QString &name, int occurrence);

// An empty list file when there is none yet; false only when one was needed and could not be made.
bool createListIfMissing(const QString &folder);
// At start-up: the temporary files of writes that were killed before they finished, a start's
// write check that the share would not let go, and what copies from before the current folder
// lock left of theirs, unless another copy is changing the files at this very moment.
void removeStrayTemporaries(const QString &folder);

} // namespace learners
