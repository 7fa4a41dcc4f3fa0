#include "learnerfiles/SystemCalls.h"

#ifdef __EMSCRIPTEN__

#include "learnerfiles/Cp932Table.h"

#include <QFile>

#include <cstdio>
#include <emscripten.h>
#include <unistd.h>

// The browser keeps the learners' files in its own storage (IndexedDB), which the page mounts
// under the learners' folder before the program starts. A write is in memory until it is handed
// to that storage: after every finished rename, one hand-over at a time, and one more when files
// changed while it ran. A hand-over fails when a file it listed is gone before it is stored (the
// folder lock, made and removed within a change): the storage then lacks the latest files until
// the next write, so it is made again at once, a few times at most.
EM_JS(void, persistLearnerFiles, (), {
    if (typeof FS === 'undefined' || !FS.syncfs)
        return;
    if (Module.kotonohaSyncing) {
        Module.kotonohaSyncAgain = true;
        return;
    }
    Module.kotonohaSyncing = true;
    FS.syncfs(false, function(error) {
        Module.kotonohaSyncing = false;
        if (error) {
            Module.kotonohaSyncFailures = (Module.kotonohaSyncFailures || 0) + 1;
            if (Module.kotonohaSyncFailures <= 5)
                Module.kotonohaSyncAgain = true;
            else
                console.warn("kotonohamaru: the learners' files could not be kept in the browser", error);
        } else {
            Module.kotonohaSyncFailures = 0;
        }
        if (Module.kotonohaSyncAgain) {
            Module.kotonohaSyncAgain = false;
            setTimeout(function() { _kotonohaPersistAgain(); }, 0);
        }
    });
});

extern "C" EMSCRIPTEN_KEEPALIVE void kotonohaPersistAgain()
{
    persistLearnerFiles();
}

namespace systemcalls {

bool syncToDisk(int descriptor)
{
    return ::fsync(descriptor) == 0;
}

bool replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void syncFolderOf(const QString &)
{
    persistLearnerFiles();
}

std::optional<QByteArray> encodeCp932(const QString &text)
{
    return cp932::encode(text);
}

QString decodeCp932(const QByteArray &bytes)
{
    return cp932::decode(bytes);
}

bool processHasEnded(qint64)
{
    // The browser runs no other copy of the program that could leave a lock behind.
    return false;
}

} // namespace systemcalls

#endif
