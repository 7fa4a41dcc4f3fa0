#include "learnerfiles/FolderLock.h"

#include "learnerfiles/SharedFolder.h"
#include "learnerfiles/SystemCalls.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <chrono>
#include <optional>

namespace {

const QByteArray kTokenKey = "token ";
const QByteArray kTimeKey = "time ";
// How often a waiting copy reads the lock it waits on, to see whether its holder still refreshes it.
// Only reading it, not trying to create it, keeps the file open, and an open file cannot be deleted
// over SMB: many copies reading at once would hold up its holder's unlock.
constexpr int kWatchMs = 250;
// After this many takeovers that could not delete a stale lock, the folder is taken for one that
// cannot be written.
constexpr int kFailedTakeovers = 3;
// Creates refused with no lock file there, at least this many times over at least this long: a
// client that lost its connection for a moment (smbnetfs answers with an I/O error while it starts
// a new one) refuses a few.
constexpr int kRefusedCreates = 3;
constexpr int kRefusedMs = 1000;

struct Owner {
    qint64 pid = 0;
    QString program;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
    QByteArray token; // empty in the lock of a copy from before this one
};

// The whole lock file, opened only for as long as the read takes; nothing when it is not there or
// cannot be read (a folder in its place, a lock deleted this moment).
std::optional<QByteArray> readLock(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const bool read = file.error() == QFileDevice::NoError;
    file.close();
    if (!read)
        return std::nullopt;
    return bytes;
}

// The owner of a lock in either form: at least the process, the program and the host, each on a
// line of its own (the form of the toolkit's lock file, which copies from before this one write).
std::optional<Owner> ownerOf(const QByteArray &bytes)
{
    // The piece after the last line end is no line: a lock cut short does not count its last one.
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    if (lines.size() < 3)
        return std::nullopt;
    Owner owner;
    bool ok = false;
    owner.pid = lines.at(0).toLongLong(&ok);
    if (!ok || owner.pid <= 0)
        return std::nullopt;
    owner.program = QString::fromUtf8(lines.at(1));
    owner.host = QString::fromUtf8(lines.at(2));
    if (lines.size() > 3)
        owner.machineId = lines.at(3);
    if (lines.size() > 4)
        owner.bootId = lines.at(4);
    for (qsizetype i = 5; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(kTokenKey))
            owner.token = lines.at(i).mid(kTokenKey.size());
    }
    return owner;
}

// Who this copy is, as the lock's first lines tell it: the toolkit's lock-file form, with the
// program named as that form names a running program, so that copies from before this lock find
// this one's process alive. Read once: the refreshing threads write it again and again.
struct Identity {
    QByteArray lines;
    QString host;
    QByteArray machineId;
    QByteArray bootId;
};

const Identity &identity()
{
    static const Identity self = [] {
        Identity id;
        id.host = QSysInfo::machineHostName();
        id.machineId = QSysInfo::machineUniqueId();
        id.bootId = QSysInfo::bootUniqueId();
        // The toolkit names a running program on Windows without its ".exe".
        const QFileInfo file(QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString());
#ifdef _WIN32
        const QString program = file.completeBaseName();
#else
        const QString program = file.fileName();
#endif
        id.lines = QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n'
                   + id.host.toUtf8() + '\n' + id.machineId + '\n' + id.bootId + '\n';
        return id;
    }();
    return self;
}

bool onThisHost(const Owner &owner)
{
    if (owner.host != identity().host)
        return false;
    const QByteArray &ours = identity().machineId;
    return owner.machineId.isEmpty() || ours.isEmpty() || owner.machineId == ours;
}

// Known for certain only on this host: a process that has ended, or a start before the last boot.
bool endedOnThisHost(const Owner &owner)
{
    if (!onThisHost(owner))
        return false;
    const QByteArray &boot = identity().bootId;
    if (!owner.bootId.isEmpty() && !boot.isEmpty() && owner.bootId != boot)
        return true;
    return systemcalls::processHasEnded(owner.pid);
}

QByteArray newToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
}

qint64 ageOf(const QFileInfo &info)
{
    return info.lastModified().msecsTo(QDateTime::currentDateTime());
}

} // namespace

QString folderProblemText(FolderProblem problem, const QString &folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    switch (problem) {
    case FolderProblem::None:
        break;
    case FolderProblem::Busy:
        return QStringLiteral(u"\r\r（先生へ）学習者のファイルのフォルダ「%1」を、ほかのパソコンのことのは丸が"
                              u"使いつづけています。しばらくしてから、もう一度ためしてください。")
            .arg(shown);
    case FolderProblem::Unwritable:
        return QStringLiteral(u"\r\r（先生へ）学習者のファイルのフォルダ「%1」に書きこめません。"
                              u"読み取り専用になっていないか、サーバーにつながっているかを確かめてから、"
                              u"もう一度ためしてください。")
            .arg(shown);
    }
    return QString();
}

FolderLock::FolderLock(const QString &folder)
    : m_path(QDir(folder).absoluteFilePath(lockFileName())), m_token(newToken())
{
}

FolderLock::~FolderLock()
{
    release();
}

QString FolderLock::lockFileName()
{
    return QStringLiteral("so7siyou.lock");
}

QByteArray FolderLock::ownerBytes() const
{
    QByteArray bytes = identity().lines + kTokenKey + m_token + '\n' + kTimeKey
                       + QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    if (bytes.size() < kLockBytes)
        bytes += QByteArray(kLockBytes - 1 - bytes.size(), ' ') + '\n';
    return bytes;
}

FolderLock::Created FolderLock::createOurs(qint64 *costMs)
{
    QElapsedTimer timer;
    timer.start();
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *costMs = timer.elapsed();
        const QFileInfo info(m_path);
        return info.exists() || info.isSymLink() ? Created::Exists : Created::Refused;
    }
    const QByteArray bytes = ownerBytes();
    bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    written = written && file.error() == QFileDevice::NoError;
    *costMs = timer.elapsed();
    if (written)
        return Created::Ours;
    // A full disk: the file is ours unless another create raced this one and wrote its owner.
    const std::optional<QByteArray> left = readLock(m_path);
    const std::optional<Owner> owner = left ? ownerOf(*left) : std::nullopt;
    if (left && (!owner || owner->token == m_token))
        removeWhileItHolds(*left);
    return Created::Refused;
}

bool FolderLock::acquire(int waitMs)
{
    if (m_held)
        return true;
    m_problem = FolderProblem::None;
    const QDeadlineTimer deadline(waitMs);
    // What this copy last read in the lock, and since when it has read the same.
    std::optional<QByteArray> seen;
    QElapsedTimer seenSince;
    QElapsedTimer lastRead;
    int refused = 0;
    QElapsedTimer refusedSince;
    int failedTakeovers = 0;
    for (;;) {
        qint64 costMs = 0;
        const Created created = createOurs(&costMs);
        if (created == Created::Ours) {
            // An exclusive create that is not atomic (smbnetfs creates by truncating) lets another
            // copy's create, which found no lock a round trip earlier, land on this file a moment
            // later: wait twice as long as creating and writing it took (three round trips), then
            // see whose owner it holds.
            QThread::msleep(qBound(qint64(2), 2 * costMs, qint64(200)));
            if (stillHeldByToken()) {
                m_held = true;
                startKeeping();
                return true;
            }
            // Another copy's now, or on its way to be: never delete it, back off.
            seen.reset();
        } else if (created == Created::Refused) {
            if (refused++ == 0)
                refusedSince.start();
            if (refused >= kRefusedCreates && refusedSince.elapsed() >= kRefusedMs) {
                m_problem = FolderProblem::Unwritable;
                return false;
            }
        } else if (QFileInfo(m_path).isDir()) {
            // Something that can never become a lock: waiting would only make a child wait.
            m_problem = FolderProblem::Unwritable;
            return false;
        } else {
            refused = 0;
            if (!seen || lastRead.elapsed() >= kWatchMs) {
                const std::optional<QByteArray> bytes = readLock(m_path);
                lastRead.start();
                if (bytes && (!seen || *seen != *bytes)) {
                    seen = bytes;
                    seenSince.start();
                }
                // Ours after all: the read back after creating it failed for a moment.
                const std::optional<Owner> owner = bytes ? ownerOf(*bytes) : std::nullopt;
                if (owner && owner->token == m_token) {
                    m_held = true;
                    startKeeping();
                    return true;
                }
                if (bytes && isStale(*bytes, seenSince.elapsed())) {
                    if (takeOver(*bytes)) {
                        failedTakeovers = 0;
                        seen.reset();
                        continue;
                    }
                    if (QFileInfo::exists(m_path) && ++failedTakeovers >= kFailedTakeovers) {
                        m_problem = FolderProblem::Unwritable;
                        return false;
                    }
                }
            }
        }
        if (deadline.hasExpired()) {
            m_problem = refused >= kRefusedCreates ? FolderProblem::Unwritable : FolderProblem::Busy;
            return false;
        }
        // Short, uneven naps let busy copies take turns; on a slow share they grow with its pace.
        QThread::msleep(QRandomGenerator::global()->bounded(2, 12) + qMin<qint64>(costMs, 50));
    }
}

bool FolderLock::isStale(const QByteArray &bytes, qint64 unchangedMs) const
{
    const std::optional<Owner> owner = ownerOf(bytes);
    if (!owner) {
        // Empty or torn: a live holder writes its owner at once.
        return unchangedMs > kEmptyStaleMs || ageOf(QFileInfo(m_path)) > kEmptyStaleMs;
    }
    return endedOnThisHost(*owner) || unchangedMs > kStaleMs;
}

bool FolderLock::takeOver(const QByteArray &stale)
{
    if (!removeWhileItHolds(stale))
        return false;
    clearLeftovers(QFileInfo(m_path).absolutePath());
    return true;
}

// Another copy may take the lock over, or make a new one, at any moment: the lock is read anew
// before every try and deleted only while it is still the very one judged. A delete that SMB
// refuses while a reader has the file open is tried again.
bool FolderLock::removeWhileItHolds(const QByteArray &judged) const
{
    return shared::retried([&] {
        const std::optional<QByteArray> now = readLock(m_path);
        if (!now)
            return !QFileInfo::exists(m_path);
        return *now != judged || QFile::remove(m_path);
    });
}

std::optional<QByteArray> FolderLock::currentBytes() const
{
    // A read that fails while the file is there (a client starting a new connection) is tried again.
    std::optional<QByteArray> bytes;
    shared::retried([&] {
        bytes = readLock(m_path);
        return bytes || !QFileInfo::exists(m_path);
    });
    return bytes;
}

bool FolderLock::isOurs(const std::optional<QByteArray> &bytes) const
{
    const std::optional<Owner> owner = bytes ? ownerOf(*bytes) : std::nullopt;
    return owner && owner->token == m_token;
}

bool FolderLock::stillHeldByToken() const
{
    return isOurs(currentBytes());
}

bool FolderLock::stillHeld() const
{
    return m_held && stillHeldByToken();
}

void FolderLock::startKeeping()
{
    m_stop = false;
    // Without threads (the browser) a change runs start to end while nothing else does, and no
    // other copy shares the folder: there is nobody to keep the lock fresh for.
#if QT_CONFIG(thread)
    m_keeper = std::thread([this] { keep(); });
#endif
}

void FolderLock::keep()
{
    std::unique_lock<std::mutex> guard(m_mutex);
    while (!m_wake.wait_for(guard, std::chrono::milliseconds(kRefreshMs), [this] { return m_stop; })) {
        guard.unlock();
        const bool ours = refresh();
        guard.lock();
        if (!ours)
            return;
    }
}

// Writes the time anew over the lock, which keeps its length; false once it is not ours any more.
bool FolderLock::refresh()
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return QFileInfo::exists(m_path);
    const std::optional<Owner> owner = ownerOf(file.readAll());
    if (!owner || owner->token != m_token)
        return false;
    file.seek(0);
    file.write(ownerBytes());
    file.close();
    return true;
}

void FolderLock::release()
{
    if (!m_held)
        return;
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_keeper.joinable())
        m_keeper.join();
    m_held = false;
    // Nobody refreshes it now, so its bytes stay as read unless another copy has taken it over.
    const std::optional<QByteArray> bytes = currentBytes();
    if (isOurs(bytes) && !removeWhileItHolds(*bytes))
        qWarning("Could not remove the folder lock %s; other copies take it over once it goes stale",
                 qPrintable(m_path));
}

void FolderLock::clearLeftovers(const QString &folder)
{
    // Copies from before this lock took over a stale lock under a second lock file, and that one's
    // under a third: each held for a moment, and left only by a copy that was killed then.
    const QDir dir(folder);
    const QStringList names = dir.entryList({lockFileName() + QStringLiteral(".rmlock*")},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        const std::optional<QByteArray> bytes = readLock(path);
        const std::optional<Owner> owner = bytes ? ownerOf(*bytes) : std::nullopt;
        const bool left = owner ? endedOnThisHost(*owner) || ageOf(info) > kLeftoverMs : ageOf(info) > kEmptyStaleMs;
        if (left)
            QFile::remove(path);
    }
}
