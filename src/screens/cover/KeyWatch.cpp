/*
 * Keeps the last kLength watched characters, lowercased; any other character empties the buffer,
 * so the word must come unbroken.
 */
#include "screens/cover/KeyWatch.h"

namespace keywatch {

bool feed(QString &buffer, QChar typed)
{
    static const QString watched = QStringLiteral("MOKUTA");
    if (watched.contains(typed))
        buffer.append(typed.toLower());
    else
        buffer.clear();
    if (buffer.size() > kLength)
        buffer = buffer.right(kLength);
    return buffer == QLatin1String("mokuta");
}

} // namespace keywatch
