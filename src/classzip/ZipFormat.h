#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

// The zip format as far as a class's files need it: flat files, stored or deflated, no zip64, no
// encryption, one disk. A zip from outside is read with nothing taken on trust: every offset and
// size is checked against the bytes, an entry is inflated into no more than the size it declares,
// and its CRC must match, so a cut download or a zip bomb costs no more memory than the bounds
// the caller sets.
namespace zipformat {

struct FileToZip {
    QString name;
    QByteArray bytes;
    QDateTime modified; // kept in the zip, so that the record's "saved" survives the trip
};

// Names go in UTF-8, flagged as such (the flag every unzipper of the last decade honours).
QByteArray write(const QList<FileToZip> &files);

struct Limits {
    int entries = 0;
    qint64 entryBytes = 0;
    qint64 totalBytes = 0;
};

enum class ArchiveFault {
    None,
    NotZip,   // no end-of-zip record at all
    Damaged,  // one there, but the directory it points to is not whole: a cut download
    TooMany,  // more entries than the limit
    TooLarge, // the entries together declare more than the limit
};

enum class EntryFault {
    None,
    TooLarge,  // declares more than the limit for one entry
    Damaged,   // its data is not where or what the directory says, or inflates to other bytes
    Encrypted,
    Unsupported, // a compression other than store and deflate
};

struct Entry {
    // The name's own bytes, and as text: UTF-8 when flagged or when the bytes are UTF-8 (macOS),
    // else CP932 (what the zip folders of Japanese Windows write), normalised to NFC (macOS
    // writes "が" as "か" and a combining mark).
    QByteArray rawName;
    QString name;
    bool isLink = false; // a symbolic link stored by a Unix zipper: its bytes are a path, not a file
    qint64 size = 0;     // as declared
    QDateTime modified;  // invalid when the zip does not say
    // Where its data lies, as the directory says; checked only when it is extracted.
    qint64 localHeader = 0;
    qint64 compressedSize = 0;
    quint32 crc = 0;
    int method = 0;
    bool encrypted = false;
};

struct Archive {
    ArchiveFault fault = ArchiveFault::None;
    QList<Entry> entries;
};

Archive readDirectory(QByteArrayView zip, const Limits &limits);

struct Extracted {
    EntryFault fault = EntryFault::None;
    QByteArray bytes;
};

// The entry's bytes, checked against its declared size and CRC.
Extracted extract(QByteArrayView zip, const Entry &entry, const Limits &limits);

} // namespace zipformat
