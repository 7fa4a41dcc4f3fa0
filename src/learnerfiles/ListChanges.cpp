#include "learnerfiles/ListChanges.h"

#include "learnerfiles/ExtraTime.h"
#include "learnerfiles/FolderLock.h"
#include "learnerfiles/LearnerList.h"
#include "learnerfiles/LearnerRecord.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/NigateLog.h"
#include "learnerfiles/SharedFolder.h"
#include "learnerfiles/TextFiles.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace learners {

namespace {

using textfiles::inFolder;

constexpr int kWriteCheckLeftMs = 60000;

// The list file's bytes as they stand on the disk or the server; a missing list holds nobody.
// Nothing when it is there but cannot be read: it may still hold names, so it must not be written
// over.
std::optional<QByteArray> currentListBytes(const QString &folder)
{
    const QString list = inFolder(folder, listFileName());
    if (!textfiles::isThere(list))
        return QByteArray();
    return shared::readForChange(list);
}

// A file another PC is reading cannot be deleted over SMB until it has closed it.
bool removeFile(const QString &fileName)
{
    return shared::retried([&fileName] { return textfiles::remove(fileName); });
}

// The list as it stands, read under the folder lock and held for one change. Its names go into
// `change` at once, so that the caller shows them whatever becomes of the change.
struct HeldList {
    HeldList(const QString &folder, ListChange &change) : lock(folder)
    {
        if (!lock.acquire()) {
            change.problem = lock.problem();
            return;
        }
        const std::optional<QByteArray> read = currentListBytes(folder);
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

// Over SMB two copies' creates of the lock can both seem to succeed, and the one whose lock was
// written over finds out only when it reads the lock back before its write (stillHeld). It has
// changed nothing then: it makes its change again from the start, under the lock taken anew, for
// as long as a lock is waited for. Given up, the change is refused as any other failed write.
ListChange againWhileLockLost(const std::function<ListChange(bool &lockLost)> &once)
{
    const QDeadlineTimer deadline(FolderLock::kWaitMs);
    for (;;) {
        bool lockLost = false;
        ListChange change = once(lockLost);
        if (!lockLost || deadline.hasExpired())
            return change;
    }
}

ListChange addOnce(const QString &folder, const QString &name, qint16 secondsPerPage, bool &lockLost)
{
    ListChange change;
    HeldList list(folder, change);
    if (!list.held)
        return change;
    QList<ListEntry> &entries = list.entries;
    change.refusal = checkNewName(name, *change.names);
    const std::optional<ListEntry> entry = entryFor(name);
    if (change.refusal != NameProblem::None || !entry)
        return change;

    // The name is not listed, so a record under it belongs to nobody; it is still put back if
    // the list cannot take the name, and one that cannot be read is left alone.
    const QString record = inFolder(folder, record::fileName(name));
    const bool hadRecord = textfiles::isThere(record);
    const std::optional<QByteArray> previous = textfiles::readBytes(record);
    if (hadRecord && !previous)
        return change;
    // The record comes first, so a listed learner never lacks one.
    if (!record::create(folder, name, secondsPerPage))
        return change;
    entries.append(*entry);
    // A lock lost to a takeover while this copy stood still must not write a list read before it.
    lockLost = !list.lock.stillHeld();
    if (lockLost || !writeEntries(folder, entries)) {
        // If this fails as well the record stays, unlisted, as after a copy killed between the
        // two writes: no listed learner has changed.
        if (previous)
            textfiles::writeBytes(record, *previous);
        else
            removeFile(record);
        return change;
    }
    // A mistake log, a にがて file or a teacher's time setting under the new name is left from a
    // learner deleted by an older copy, which does not know them: they are not this child's.
    removeFile(inFolder(folder, mistakes::fileName(name)));
    removeFile(inFolder(folder, nigatelog::fileName(name)));
    removeFile(inFolder(folder, extratime::fileName(name)));
    change.done = true;
    change.names = namesOf(entries);
    return change;
}

ListChange deleteOnce(const QString &folder, const QString &name, int occurrence, bool &lockLost)
{
    ListChange change;
    HeldList list(folder, change);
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
    lockLost = !list.lock.stillHeld();
    if (lockLost || !writeEntries(folder, entries))
        return change;
    // A list from an older copy may hold the name twice; the record then still belongs to the
    // other line. A name unfit for a file has no record of ours to delete.
    const bool recordGoes = canBeFileName(name) && !namesOf(entries).contains(name, Qt::CaseInsensitive);
    if (recordGoes && !removeFile(inFolder(folder, record::fileName(name)))) {
        // A learner whose record is still there keeps its line. Should even that fail, the record
        // stays on the disk, unlisted, and nothing of the learner's progress is gone.
        if (!textfiles::writeBytes(inFolder(folder, listFileName()), list.bytes))
            change.names = namesOf(entries);
        return change;
    }
    // The learner is gone by now. A log that cannot be removed is cleared when the name is
    // added again.
    if (recordGoes) {
        removeFile(inFolder(folder, mistakes::fileName(name)));
        removeFile(inFolder(folder, nigatelog::fileName(name)));
    }
    change.done = true;
    change.names = namesOf(entries);
    return change;
}

} // namespace

ListChange addLearner(const QString &folder, const QString &name, qint16 secondsPerPage)
{
    return againWhileLockLost([&](bool &lockLost) { return addOnce(folder, name, secondsPerPage, lockLost); });
}

ListChange deleteLearner(const QString &folder, const QString &name, int occurrence)
{
    return againWhileLockLost([&](bool &lockLost) { return deleteOnce(folder, name, occurrence, lockLost); });
}

bool createListIfMissing(const QString &folder)
{
    FolderLock lock(folder);
    if (!lock.acquire())
        return false;
    return textfiles::isThere(inFolder(folder, listFileName())) || writeEntries(folder, {});
}

void removeStrayTemporaries(const QString &folder)
{
    // Under the lock no copy is in the middle of a write of its own, so every temporary file
    // there is one whose writer was killed. Start-up does not wait for it: a lock left by a copy
    // on another PC only goes stale after seconds, and the next start clears up as well.
    FolderLock lock(folder);
    if (!lock.acquire(0))
        return;
    textfiles::removeStrayTemporaries(folder);
    FolderLock::clearLeftovers(folder);
    // The empty file of a start's check that the folder can be written, left where the share
    // refused its deletion; a starting copy's own lives for a moment.
    static const QRegularExpression check(QStringLiteral("^\\.kotonohamaru-write-check-[A-Za-z0-9]{6}$"));
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &file : files) {
        if (check.match(file.fileName()).hasMatch() && file.size() == 0
            && file.lastModified().msecsTo(QDateTime::currentDateTime()) > kWriteCheckLeftMs)
            QFile::remove(file.filePath());
    }
}

} // namespace learners
