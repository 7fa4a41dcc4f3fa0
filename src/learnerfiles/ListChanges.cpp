#include "learnerfiles/ListChanges.h"

#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerList.h"
#include "learnerfiles/LearnerRecord.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/NigateLog.h"
#include "learnerfiles/TextFiles.h"

#include <QFileInfo>

namespace learners {

namespace {

bool exists(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.exists() || info.isSymLink();
}

// The list file's bytes as they stand; a missing list holds nobody. Nothing when it is there
// but cannot be read: it may still hold names, so it must not be written over.
std::optional<QByteArray> currentListBytes()
{
    if (!exists(listFileName()))
        return QByteArray();
    return textfiles::readBytes(listFileName());
}

// The list as it stands, read under the folder lock and held for one change. Its names go into
// `change` at once, so that the caller shows them whatever becomes of the change.
struct HeldList {
    explicit HeldList(ListChange &change)
    {
        if (!lock.acquire())
            return;
        const std::optional<QByteArray> read = currentListBytes();
        if (!read)
            return;
        bytes = *read;
        entries = entriesFromBytes(bytes);
        change.names = namesOf(entries);
        held = true;
    }
    FolderLock lock;
    bool held = false;
    QByteArray bytes;
    QList<ListEntry> entries;
};

} // namespace

ListChange addLearner(const QString &name, qint16 secondsPerPage)
{
    ListChange change;
    HeldList list(change);
    if (!list.held)
        return change;
    QList<ListEntry> &entries = list.entries;
    change.refusal = checkNewName(name, *change.names);
    const std::optional<ListEntry> entry = entryFor(name);
    if (change.refusal != NameProblem::None || !entry)
        return change;

    // The name is not listed, so a record under it belongs to nobody; it is still put back if
    // the list cannot take the name, and one that cannot be read is left alone.
    const QString record = record::fileName(name);
    const bool hadRecord = exists(record);
    const std::optional<QByteArray> previous = textfiles::readBytes(record);
    if (hadRecord && !previous)
        return change;
    // The record comes first, so a listed learner never lacks one.
    if (!record::create(name, secondsPerPage))
        return change;
    entries.append(*entry);
    if (!writeEntries(entries)) {
        // If this fails as well the record stays, unlisted, as after a copy killed between the
        // two writes: no listed learner has changed.
        if (previous)
            textfiles::writeBytes(record, *previous);
        else
            textfiles::remove(record);
        return change;
    }
    // A mistake log or a にがて file under the new name is left from a learner deleted by an older
    // copy, which does not know them: they are not this child's.
    textfiles::remove(mistakes::fileName(name));
    textfiles::remove(nigatelog::fileName(name));
    change.done = true;
    change.names = namesOf(entries);
    return change;
}

ListChange deleteLearner(const QString &name, int occurrence)
{
    ListChange change;
    HeldList list(change);
    if (!list.held)
        return change;
    QList<ListEntry> &entries = list.entries;
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).name == name)
            rows.append(i);
    }
    if (rows.isEmpty()) {
        // Another copy took it out already.
        change.done = true;
        return change;
    }
    entries.removeAt(rows.at(qBound(0, occurrence, int(rows.size()) - 1)));

    // The list goes first: if it cannot be written, the learner keeps both its line and its record.
    if (!writeEntries(entries))
        return change;
    // A list from an older copy may hold the name twice; the record then still belongs to the
    // other line. A name unfit for a file has no record of ours to delete.
    const bool recordGoes = canBeFileName(name) && !namesOf(entries).contains(name, Qt::CaseInsensitive);
    if (recordGoes && !textfiles::remove(record::fileName(name))) {
        // A learner whose record is still there keeps its line. Should even that fail, the record
        // stays on the disk, unlisted, and nothing of the learner's progress is gone.
        if (!textfiles::writeBytes(listFileName(), list.bytes))
            change.names = namesOf(entries);
        return change;
    }
    // The learner is gone by now. A log that cannot be removed is cleared when the name is
    // added again.
    if (recordGoes) {
        textfiles::remove(mistakes::fileName(name));
        textfiles::remove(nigatelog::fileName(name));
    }
    change.done = true;
    change.names = namesOf(entries);
    return change;
}

bool createListIfMissing()
{
    FolderLock lock;
    if (!lock.acquire())
        return false;
    return exists(listFileName()) || writeEntries({});
}

void removeStrayTemporaries()
{
    // Under the lock no copy is in the middle of a write of its own, so every temporary file
    // there is one whose writer was killed. Start-up does not wait for it: a lock left by a copy
    // on another PC only goes stale after seconds, and the next start clears up as well.
    FolderLock lock;
    if (lock.acquire(0))
        textfiles::removeStrayTemporaries();
}

} // namespace learners
