#pragma once

#include <QObject>
#include <functional>
#include <memory>

// The learner files' one writer thread, for appends a child should not wait for (a wrong pair in
// the test, a にがて page's finds): one thread for every file, so the appends keep the order they
// were made in, and a child of the application, so the writes under way finish when it ends.
namespace writelater {

// Runs `write` after every write handed over before it; at once when there is no application.
// `told`, when given, hears whether the write was made, on the application's thread and after
// every write handed over before it was told; not at all once `context` (when given) has gone.
// So a child is never shown as kept what could not be written.
void run(std::function<bool()> write, QObject *context = nullptr, std::function<void(bool)> told = {});
// `work` on the writer thread after every write handed over before it, its result to `told` on the
// application's thread (not at all once `context` has gone): a change whose outcome the screen
// shows, which waits for the folder lock without the screen waiting.
template<typename Result>
void compute(std::function<Result()> work, QObject *context, std::function<void(Result)> told)
{
    auto result = std::make_shared<Result>();
    run([work = std::move(work), result] { *result = work(); return true; }, context,
        [result, told = std::move(told)](bool) { told(std::move(*result)); });
}
// `then` on the application's thread once every write handed over so far has been made and told,
// unless `context` has gone by then: what follows a page's writes (the page's end) waits for their
// outcome without the screen waiting. At once when nothing is under way.
void afterAll(QObject *context, std::function<void()> then);
// Returns once every write handed over so far is done: before a file is read back or deleted.
void waitForAll();
// The same for at most `boundMs`, its outcomes told as they come: false when a write was still
// under way then (waiting for another PC's lock, or a server that does not answer).
bool waitForAll(int boundMs);
// Whether a write handed over has not been made and told yet.
bool underWay();

} // namespace writelater
