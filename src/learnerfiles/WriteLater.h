#pragma once

#include <functional>

// The learner files' one writer thread, for appends a child should not wait for (a wrong pair in
// the test, a にがて page's finds): one thread for every file, so the appends keep the order they
// were made in, and a child of the application, so the writes under way finish when it ends.
namespace writelater {

// Runs `write` after every write handed over before it; at once when there is no application.
void run(std::function<void()> write);
// Returns once every write handed over so far is done: before a file is read back or deleted.
void waitForAll();

} // namespace writelater
