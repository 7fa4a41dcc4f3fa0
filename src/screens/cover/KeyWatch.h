#pragma once

#include <QString>

// The cover screen's watch for the maker's word among the typed characters.
namespace keywatch {

inline constexpr int kLength = 6;

// Feeds one typed character into the buffer; true when the buffer then spells the word.
bool feed(QString &buffer, QChar typed);

} // namespace keywatch
