#include "classzip/ClassZip.h"

#include "classzip/ZipFormat.h"
#include "learnerfiles/ExtraTime.h"
#include "learnerfiles/LearnerList.h"
#include "learnerfiles/LearnerName.h"
#include "learnerfiles/LearnerRecord.h"
#include "learnerfiles/MistakeLog.h"
#include "learnerfiles/NigateLog.h"
#include "learnerfiles/SharedFolder.h"
#include "learnerfiles/TextFiles.h"
#include "play/Levels.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <optional>

namespace classzip {

namespace {

// Every file the program keeps for a learner, by the function that names it.
using FileNamer = QString (*)(const QString &);
constexpr std::array<FileNamer, 4> kLearnerFiles{record::fileName, mistakes::fileName, nigatelog::fileName,
                                                 extratime::fileName};
constexpr int kRecord = 0;

const zipformat::Limits kLimits{kMaxEntries, kMaxFileBytes, kMaxTotalBytes};

Problem problemOf(FolderProblem problem)
{
    return problem == FolderProblem::Busy ? Problem::Busy : Problem::Unwritable;
}

// Windows finds たろう.dat under TAROU.dat as well: names that differ in case are one learner.
QString keyOf(const QString &name)
{
    return name.toCaseFolded();
}

// What an entry's name says it is.
struct Target {
    std::optional<Refusal> refusal;
    bool isList = false;
    QString learner;
    int kind = 0;
};

Target refused(Refusal why)
{
    Target target;
    target.refusal = why;
    return target;
}

Target targetOf(const QString &name, bool isLink)
{
    // Before anything else: whatever follows, such a name is never joined to the folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return refused(Refusal::InFolder);
    if (isLink)
        return refused(Refusal::NotClassFile);
    if (name.compare(learners::listFileName(), Qt::CaseInsensitive) == 0)
        return Target{std::nullopt, true, QString(), 0};
    for (int kind = 0; kind < int(kLearnerFiles.size()); ++kind) {
        const QString suffix = kLearnerFiles[kind](QString());
        if (!name.endsWith(suffix, Qt::CaseInsensitive))
            continue;
        const QString learner = name.chopped(suffix.size());
        if (!learners::canBeFileName(learner))
            return refused(Refusal::UnusableName);
        return {std::nullopt, false, learner, kind};
    }
    return refused(Refusal::NotClassFile);
}

// The record table's test of a record, which a record must pass to bring a learner of its own.
bool readsAsRecord(const QByteArray &bytes)
{
    const record::Read read = record::parse(bytes);
    return read.pagesPassed && read.secondsPerPage && *read.pagesPassed >= 0
           && *read.pagesPassed < play::kBankPages && *read.secondsPerPage > 0;
}

QString givenName(const QString &fileName)
{
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    return fileName.mid(slash + 1);
}

struct Incoming {
    int order = 0;
    QString name; // as the zip gives it
    Target target;
    QByteArray bytes;
    QDateTime modified;
};

// The entries that can be loaded, and the refusals of the others, each with its place in the zip.
struct Sorted {
    QList<Incoming> files;
    QList<std::pair<int, Refused>> refused;
    QSet<QString> taken;

    // Whether the entry is one to load; the bytes are only read for one that is.
    bool admit(int order, const QString &name, bool isLink, Target &target)
    {
        target = targetOf(name, isLink);
        if (!target.refusal) {
            const QString key = target.isList ? learners::listFileName() : keyOf(kLearnerFiles[target.kind](target.learner));
            if (taken.contains(key))
                target.refusal = Refusal::SameFile;
            taken.insert(key);
        }
        if (target.refusal)
            refuse(order, name, *target.refusal);
        return !target.refusal;
    }
    void refuse(int order, const QString &name, Refusal why) { refused.append({order, Refused{name, why, {}}}); }
};

std::optional<Refusal> wholeRefusalOf(zipformat::ArchiveFault fault)
{
    switch (fault) {
    case zipformat::ArchiveFault::None: return std::nullopt;
    case zipformat::ArchiveFault::NotZip: return Refusal::NotZip;
    case zipformat::ArchiveFault::Damaged: return Refusal::DamagedZip;
    case zipformat::ArchiveFault::TooMany: return Refusal::TooMany;
    case zipformat::ArchiveFault::TooLarge: return Refusal::TooLarge;
    }
    return Refusal::DamagedZip;
}

Refusal refusalOf(zipformat::EntryFault fault)
{
    switch (fault) {
    case zipformat::EntryFault::TooLarge: return Refusal::TooLarge;
    case zipformat::EntryFault::Encrypted: return Refusal::Encrypted;
    case zipformat::EntryFault::Unsupported: return Refusal::Unsupported;
    case zipformat::EntryFault::None:
    case zipformat::EntryFault::Damaged: break;
    }
    return Refusal::Damaged;
}

// A file written by a load carries the time it had in the zip, which the record table shows as the
// learner's last save. A time the zip does not know, or one still to come, leaves the write's own.
void setModified(const QString &path, const QDateTime &when)
{
    if (!when.isValid() || when > QDateTime::currentDateTime())
        return;
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.setFileTime(when, QFileDevice::FileModificationTime);
}

// A file as it was before the load wrote it, to put back if a later write fails.
struct Before {
    QString path;
    bool was = false;
    std::optional<QByteArray> bytes;
};

void putBack(const QList<Before> &written)
{
    for (auto b = written.crbegin(); b != written.crend(); ++b) {
        if (!b->was)
            shared::removeFile(b->path);
        else if (b->bytes)
            textfiles::writeBytes(b->path, *b->bytes);
    }
}

} // namespace

Download download(const QString &folder)
{
    Download out;
    FolderLock lock(folder);
    // A folder that refuses the lock (a read-only share) cannot be changed by this copy; it is read
    // without it, as the record table reads it: every write replaces a file whole.
    if (!lock.acquire() && lock.problem() != FolderProblem::Unwritable) {
        out.problem = problemOf(lock.problem());
        return out;
    }
    const QDir dir(folder);
    if (!textfiles::isThere(dir.filePath(learners::listFileName()))) {
        out.problem = Problem::NoList;
        return out;
    }
    QList<zipformat::FileToZip> files;
    const auto add = [&](const QString &fileName) {
        const QString path = dir.filePath(fileName);
        if (!textfiles::isThere(path))
            return;
        // On a server a file another PC has just rewritten may otherwise read cut at its old length.
        const std::optional<QByteArray> bytes = shared::readForChange(path);
        if (bytes)
            files.append({fileName, *bytes, QFileInfo(path).lastModified()});
        else
            out.files.append(fileName);
    };
    add(learners::listFileName());
    if (!out.files.isEmpty()) {
        out.problem = Problem::Unreadable;
        return out;
    }
    QSet<QString> seen;
    for (const learners::ListEntry &entry : learners::entriesFromBytes(files.first().bytes)) {
        // A name from a list edited by hand that cannot be a file name has no files: its line goes
        // with the list, as the record table shows it.
        if (!learners::canBeFileName(entry.name) || seen.contains(entry.name))
            continue;
        seen.insert(entry.name);
        for (const FileNamer fileName : kLearnerFiles)
            add(fileName(entry.name));
    }
    if (!out.files.isEmpty()) {
        out.problem = Problem::Unreadable;
        return out;
    }
    out.learners = int(seen.size());
    out.zip = zipformat::write(files);
    out.fileName = QStringLiteral(u"ことのは丸_%1.zip").arg(QDate::currentDate().toString(Qt::ISODate));
    return out;
}

Loaded load(const QString &folder, const QByteArray &bytes, const QString &fileName)
{
    Loaded out;
    const QString given = givenName(fileName);
    const auto refuseAll = [&](Refusal why, const QString &listedName = QString()) {
        out.refused = {Refused{given, why, listedName}};
        return out;
    };

    Sorted sorted;
    if (given.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive)) {
        if (bytes.size() > kMaxTotalBytes)
            return refuseAll(Refusal::TooLarge);
        const zipformat::Archive archive = zipformat::readDirectory(bytes, kLimits);
        if (const std::optional<Refusal> whole = wholeRefusalOf(archive.fault))
            return refuseAll(*whole);
        if (archive.entries.isEmpty())
            return refuseAll(Refusal::Empty);
        for (int i = 0; i < archive.entries.size(); ++i) {
            const zipformat::Entry &entry = archive.entries.at(i);
            Target target;
            if (!sorted.admit(i, entry.name, entry.isLink, target))
                continue;
            zipformat::Extracted extracted = zipformat::extract(bytes, entry, kLimits);
            if (extracted.fault != zipformat::EntryFault::None)
                sorted.refuse(i, entry.name, refusalOf(extracted.fault));
            else
                sorted.files.append({i, entry.name, target, std::move(extracted.bytes), entry.modified});
        }
    } else {
        Target target;
        if (sorted.admit(0, given, false, target)) {
            if (bytes.size() > kMaxFileBytes)
                sorted.refuse(0, given, Refusal::TooLarge);
            else
                sorted.files.append({0, given, target, bytes, {}});
        }
    }

    // The loaded list, checked as the record table checks a list: a name that cannot be a file name
    // is one a hand or a damaged disk put there.
    const auto listed = std::find_if(sorted.files.cbegin(), sorted.files.cend(),
                                     [](const Incoming &file) { return file.target.isList; });
    std::optional<QList<learners::ListEntry>> loadedList;
    if (listed != sorted.files.cend()) {
        loadedList = learners::entriesFromBytes(listed->bytes);
        for (const learners::ListEntry &entry : *loadedList) {
            if (!learners::canBeFileName(entry.name)) {
                out.refused = {Refused{listed->name, Refusal::DamagedList, entry.name}};
                return out;
            }
        }
    }

    FolderLock lock(folder);
    const auto finish = [&](Problem problem = Problem::None, const QString &file = QString()) {
        std::stable_sort(sorted.refused.begin(), sorted.refused.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &r : sorted.refused)
            out.refused.append(r.second);
        out.problem = problem;
        if (!file.isEmpty())
            out.files = {file};
        return out;
    };
    if (!lock.acquire())
        return finish(problemOf(lock.problem()));
    const QDir dir(folder);
    const QString listPath = dir.filePath(learners::listFileName());
    const bool hadList = textfiles::isThere(listPath);
    const std::optional<QByteArray> present = hadList ? shared::readForChange(listPath) : QByteArray();
    if (!present)
        return finish(Problem::Unreadable, learners::listFileName());

    QList<learners::ListEntry> merged = learners::entriesFromBytes(*present);
    QHash<QString, QString> spelling; // each learner as the list spells it
    for (const learners::ListEntry &entry : std::as_const(merged))
        spelling.insert(keyOf(entry.name), entry.name);
    QStringList added;
    QSet<QString> named;
    if (loadedList) {
        for (const learners::ListEntry &entry : std::as_const(*loadedList)) {
            const QString key = keyOf(entry.name);
            named.insert(key);
            if (spelling.contains(key))
                continue;
            merged.append(entry);
            spelling.insert(key, entry.name);
            added.append(entry.name);
        }
    }

    struct Write {
        QString fileName;
        QByteArray bytes;
        QDateTime modified;
    };
    QList<Write> writes;
    for (const Incoming &file : std::as_const(sorted.files)) {
        if (file.target.isList)
            continue;
        const QString key = keyOf(file.target.learner);
        QString learner = spelling.value(key);
        if (learner.isEmpty()) {
            const std::optional<learners::ListEntry> entry = learners::entryFor(file.target.learner);
            if (file.target.kind != kRecord || !entry) {
                sorted.refuse(file.order, file.name, Refusal::NotListed);
                continue;
            }
            if (!readsAsRecord(file.bytes)) {
                sorted.refuse(file.order, file.name, Refusal::DamagedRecord);
                continue;
            }
            learner = file.target.learner;
            merged.append(*entry);
            spelling.insert(key, learner);
            added.append(learner);
        }
        named.insert(key);
        writes.append({kLearnerFiles[file.target.kind](learner), file.bytes, file.modified});
    }

    // The list is written when it gains a learner, and into a folder that had none; as it came
    // when it is all the folder's list holds, so that a class moved whole is the same bytes.
    const bool writeList = !added.isEmpty() || (!hadList && loadedList);
    const QByteArray listBytes = (!hadList && loadedList && merged == *loadedList) ? listed->bytes
                                                                                 : learners::bytesFromEntries(merged);
    if (writes.isEmpty() && !writeList)
        return finish();
    // A lock lost to a takeover while this copy stood still must not write a list read before it.
    if (!lock.stillHeld())
        return finish(Problem::Busy);

    // The learners' files first: a listed learner never lacks the record it came with.
    QList<Before> written;
    for (const Write &w : std::as_const(writes)) {
        Before before{dir.filePath(w.fileName), false, std::nullopt};
        before.was = textfiles::isThere(before.path);
        if (before.was)
            before.bytes = textfiles::readBytes(before.path);
        if (!textfiles::writeBytes(before.path, w.bytes)) {
            putBack(written);
            return finish(Problem::WriteFailed, w.fileName);
        }
        written.append(before);
        setModified(before.path, w.modified);
    }
    if (writeList) {
        if (!lock.stillHeld()) {
            putBack(written);
            return finish(Problem::Busy);
        }
        if (!textfiles::writeBytes(listPath, listBytes)) {
            putBack(written);
            return finish(Problem::WriteFailed, learners::listFileName());
        }
    }

    // A learner new to the list had no files of its own: what lies under its name was left by an
    // earlier learner, deleted by a copy that did not know those files.
    QSet<QString> writtenNames;
    for (const Write &w : std::as_const(writes))
        writtenNames.insert(w.fileName);
    for (const QString &learner : std::as_const(added)) {
        for (const FileNamer fileName : kLearnerFiles) {
            if (!writtenNames.contains(fileName(learner)))
                shared::removeFile(dir.filePath(fileName(learner)));
        }
    }

    out.added = added;
    out.learners = int(named.size());
    out.filesWritten = int(writes.size()) + (writeList ? 1 : 0);
    return finish();
}

} // namespace classzip
