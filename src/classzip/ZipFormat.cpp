/*
 * Writes a class's files as a zip and reads zips from outside, one entry at a time. write deflates
 * each file only when that makes it smaller, appends its local header and data, collects the
 * matching central-directory record, and ends with the end record that points at that directory.
 * readDirectory finds the end record from the back, checks the directory and builds Entry values
 * without touching any entry data. extract then checks one Entry's local header, name, size and
 * CRC before it returns the bytes. Callers read the directory first and extract afterwards, giving
 * both calls the same Limits.
 */
#include "classzip/ZipFormat.h"

#include "learnerfiles/TextFiles.h"

#include <QStringDecoder>

#include <limits>
#include <zlib.h>

namespace zipformat {

namespace {

// These signatures open a local header, a central-directory record and the end record, and the
// sizes below are each record's fixed part before its name, extra field and comment.
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr int kLocalSize = 30;
constexpr int kCentralSize = 46;
constexpr int kEndSize = 22;
constexpr quint16 kVersionNeeded = 20;      // deflate
// The high byte 3 marks the host as Unix, which is also the value isUnixLink checks for when
// reading.
constexpr quint16 kMadeByUnix = (3 << 8) | 20; // so that Unix unzippers take the permissions below
// This is an octal file mode, written into the high 16 bits of the external attributes.
constexpr quint32 kFileMode = 0100644;     // a plain file every user of a shared folder may read
constexpr quint16 kFlagEncrypted = 0x0001;
// Bit 11 of the general-purpose flags says the name is UTF-8.
constexpr quint16 kFlagUtf8 = 0x0800;
constexpr quint16 kStored = 0;
constexpr quint16 kDeflated = 8;
// Info-ZIP's extended timestamp: the time in UTC, where the DOS time is the local time of
// whichever PC wrote the zip.
constexpr quint16 kExtendedTime = 0x5455;

// Little-endian, low byte first, as zip fields are stored.
void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

// Nothing is bounds-checked here, so callers make sure at+1 (at+3 for get32) lies inside `in`.
quint16 get16(QByteArrayView in, qint64 at)
{
    return quint16(uchar(in[at]) | (uchar(in[at + 1]) << 8));
}

quint32 get32(QByteArrayView in, qint64 at)
{
    return quint32(get16(in, at)) | (quint32(get16(in, at + 2)) << 16);
}

// This is the CRC-32 a zip stores for an entry's uncompressed bytes.
quint32 crcOf(QByteArrayView bytes)
{
    return quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(bytes.data()), uInt(bytes.size())));
}

struct DosTime {
    quint16 time = 0;
    // The date packs month 1 into bits 5–8 and day 1 into bits 0–4, with a year offset of 0.
    quint16 date = (1 << 5) | 1; // 1980-01-01, the earliest a zip can say
};

DosTime dosTimeOf(const QDateTime &when)
{
    DosTime dos;
    const QDateTime local = when.toLocalTime();
    const QDate d = local.date();
    // The year field holds 0..127 counted from 1980, so 2107 is the last year; invalid or
    // out-of-range times keep 1980-01-01 00:00.
    if (!local.isValid() || d.year() < 1980 || d.year() > 2107)
        return dos;
    const QTime t = local.time();
    dos.date = quint16(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());
    // Seconds are stored halved: 13:45:37 becomes (13<<11)|(45<<5)|18 and reads back as 13:45:36.
    dos.time = quint16((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
    return dos;
}

QDateTime fromDosTime(quint16 time, quint16 date)
{
    // A zero or garbled field (month 0, day 0, hour 31) makes the QDate or QTime invalid, so the
    // result is an invalid QDateTime.
    const QDate d(1980 + (date >> 9), (date >> 5) & 0x0f, date & 0x1f);
    const QTime t(time >> 11, (time >> 5) & 0x3f, (time & 0x1f) * 2);
    if (!d.isValid() || !t.isValid())
        return {};
    // The DOS time carries no zone, so it is taken as local time.
    return QDateTime(d, t);
}

// A field the sizes given here already bound; nothing when the zip leaves the modern range.
QByteArray extendedTimeField(const QDateTime &when)
{
    if (!when.isValid())
        return {};
    const qint64 seconds = when.toSecsSinceEpoch();
    // Seconds are stored signed 32-bit, so times before 1970 or past 2038 get no field and only
    // the DOS time carries them.
    if (seconds < 0 || seconds > std::numeric_limits<qint32>::max())
        return {};
    QByteArray field;
    put16(field, kExtendedTime);
    // The data size is 5: one flag byte plus four bytes of time.
    put16(field, 5);
    field.append(char(1)); // the modification time alone
    put32(field, quint32(seconds));
    return field;
}

std::optional<QDateTime> extendedTimeIn(QByteArrayView extra)
{
    qint64 at = 0;
    // This walks the extra field's id/size blocks, and a block that runs past the field's end
    // stops the search with nothing found.
    while (at + 4 <= extra.size()) {
        const quint16 id = get16(extra, at);
        const quint16 size = get16(extra, at + 2);
        at += 4;
        if (at + size > extra.size())
            return std::nullopt;
        // Flag bit 0 says a modification time follows the flag byte.
        if (id == kExtendedTime && size >= 5 && (uchar(extra[at]) & 1))
            return QDateTime::fromSecsSinceEpoch(qint32(get32(extra, at + 1)), Qt::UTC);
        at += size;
    }
    return std::nullopt;
}

QByteArray deflated(const QByteArray &bytes)
{
    z_stream stream{};
    // Negative window bits give raw deflate with no zlib header or trailer, which is what a zip
    // entry holds; an empty result makes write store the file instead.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound is the most the whole input can produce, so the single Z_FINISH call below can
    // finish the stream.
    QByteArray out(qsizetype(deflateBound(&stream, uLong(bytes.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

QString nameOf(const QByteArray &raw, bool flaggedUtf8)
{
    QString name;
    if (flaggedUtf8) {
        name = QString::fromUtf8(raw);
    } else {
        // Unflagged names that decode as UTF-8 without error stay UTF-8, and any invalid sequence
        // falls back to CP932.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        name = utf8.decode(raw);
        if (utf8.hasError())
            name = textfiles::fromCp932(raw);
    }
    // NFC makes a decomposed name compare equal to its composed form.
    return name.normalized(QString::NormalizationForm_C);
}

bool isUnixLink(quint16 madeBy, quint32 externalAttributes)
{
    // These are the Unix file-type bits of the mode kept in the high half of the external
    // attributes, and 0120000 is the link type.
    constexpr quint32 kTypeMask = 0170000;
    constexpr quint32 kLink = 0120000;
    return (madeBy >> 8) == 3 && ((externalAttributes >> 16) & kTypeMask) == kLink;
}

} // namespace

QByteArray write(const QList<FileToZip> &files)
{
    QByteArray zip;
    QByteArray directory;
    for (const FileToZip &file : files) {
        const QByteArray name = file.name.toUtf8();
        const QByteArray packed = deflated(file.bytes);
        // Small files (a record is a dozen bytes) come out larger deflated.
        const bool deflate = !packed.isEmpty() && packed.size() < file.bytes.size();
        const QByteArray &data = deflate ? packed : file.bytes;
        const DosTime dos = dosTimeOf(file.modified);
        const QByteArray time = extendedTimeField(file.modified);
        // Offsets and sizes are 32-bit and counts are 16-bit, since there is no zip64.
        const quint32 offset = quint32(zip.size());
        const quint32 crc = crcOf(file.bytes);

        // These fields run from the flags through the extra-field length and appear in the same
        // order in the local header and the central record, so they are built once.
        QByteArray common;
        put16(common, kFlagUtf8);
        put16(common, deflate ? kDeflated : kStored);
        put16(common, dos.time);
        put16(common, dos.date);
        put32(common, crc);
        put32(common, quint32(data.size()));
        put32(common, quint32(file.bytes.size()));
        put16(common, quint16(name.size()));
        put16(common, quint16(time.size()));

        put32(zip, kLocalSignature);
        put16(zip, kVersionNeeded);
        // The local header is signature, version needed, the shared fields, then name, extra field
        // and data.
        zip += common + name + time + data;

        put32(directory, kCentralSignature);
        put16(directory, kMadeByUnix);
        put16(directory, kVersionNeeded);
        directory += common;
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        // The mode sits in the high 16 bits and the low DOS attribute bits stay zero.
        put32(directory, kFileMode << 16);
        put32(directory, offset);
        directory += name + time;
    }
    const quint32 directoryAt = quint32(zip.size());
    zip += directory;
    // The end record holds disk numbers 0, the entries on this disk and in total, the directory's
    // size and offset, and a comment length of 0.
    put32(zip, kEndSignature);
    put16(zip, 0);
    put16(zip, 0);
    put16(zip, quint16(files.size()));
    put16(zip, quint16(files.size()));
    put32(zip, quint32(directory.size()));
    put32(zip, directoryAt);
    put16(zip, 0);
    return zip;
}

Archive readDirectory(QByteArrayView zip, const Limits &limits)
{
    Archive archive;
    // The end record is the last thing in a zip, followed only by its comment.
    qint64 end = -1;
    // The scan runs backward from the last place the 22-byte record fits, at most 0xffff bytes
    // further (the longest comment); input under 22 bytes never enters the loop and ends as NotZip
    // or Damaged.
    for (qint64 at = zip.size() - kEndSize; at >= 0 && at >= zip.size() - kEndSize - 0xffff; --at) {
        // The comment length must reach exactly the last byte, so a signature lying inside data or
        // a comment is not taken for the end.
        if (get32(zip, at) == kEndSignature && at + kEndSize + get16(zip, at + 20) == zip.size()) {
            end = at;
            break;
        }
    }
    if (end < 0) {
        // A zip's first entry with no end: a download cut short.
        const bool begunAsZip = zip.size() >= 4 && get32(zip, 0) == kLocalSignature;
        archive.fault = begunAsZip ? ArchiveFault::Damaged : ArchiveFault::NotZip;
        return archive;
    }
    const int count = get16(zip, end + 10);
    const qint64 directorySize = get32(zip, end + 12);
    const qint64 directoryAt = get32(zip, end + 16);
    // Both disk numbers must be 0 and the entries on this disk must equal the total.
    if (get16(zip, end + 4) != 0 || get16(zip, end + 6) != 0 || get16(zip, end + 8) != count) {
        archive.fault = ArchiveFault::Damaged; // spanned over several disks
        return archive;
    }
    if (count > limits.entries) {
        archive.fault = ArchiveFault::TooMany;
        return archive;
    }
    // Both values are unsigned 32-bit widened to qint64, so the sum cannot overflow, and the
    // directory must end before the end record starts.
    if (directoryAt + directorySize > end) {
        archive.fault = ArchiveFault::Damaged;
        return archive;
    }
    qint64 at = directoryAt;
    qint64 total = 0;
    for (int i = 0; i < count; ++i) {
        // Each record's fixed part must fit inside the directory and start with its signature.
        if (at + kCentralSize > directoryAt + directorySize || get32(zip, at) != kCentralSignature) {
            archive.fault = ArchiveFault::Damaged;
            return archive;
        }
        const quint16 flags = get16(zip, at + 8);
        const int nameSize = get16(zip, at + 28);
        const int extraSize = get16(zip, at + 30);
        const int commentSize = get16(zip, at + 32);
        const qint64 next = at + kCentralSize + nameSize + extraSize + commentSize;
        if (next > directoryAt + directorySize) {
            archive.fault = ArchiveFault::Damaged;
            return archive;
        }
        Entry entry;
        entry.rawName = zip.sliced(at + kCentralSize, nameSize).toByteArray();
        entry.name = nameOf(entry.rawName, flags & kFlagUtf8);
        // The version-made-by field is at +4 and the external attributes at +38.
        entry.isLink = isUnixLink(get16(zip, at + 4), get32(zip, at + 38));
        entry.encrypted = flags & kFlagEncrypted;
        entry.method = get16(zip, at + 10);
        entry.crc = get32(zip, at + 16);
        entry.compressedSize = get32(zip, at + 20);
        entry.size = get32(zip, at + 24);
        entry.localHeader = get32(zip, at + 42);
        const std::optional<QDateTime> utc = extendedTimeIn(zip.sliced(at + kCentralSize + nameSize, extraSize));
        // The UTC extended time wins, and the local DOS time is used only when it is absent.
        entry.modified = utc ? *utc : fromDosTime(get16(zip, at + 12), get16(zip, at + 14));
        // Declared sizes only: nothing is inflated yet, and extract holds each entry to its own.
        total += entry.size;
        if (total > limits.totalBytes) {
            archive.fault = ArchiveFault::TooLarge;
            return archive;
        }
        archive.entries.append(entry);
        at = next;
    }
    return archive;
}

Extracted extract(QByteArrayView zip, const Entry &entry, const Limits &limits)
{
    // Every check uses declared values only, so a refusal here costs no inflating.
    if (entry.size > limits.entryBytes)
        return {EntryFault::TooLarge, {}};
    if (entry.encrypted)
        return {EntryFault::Encrypted, {}};
    if (entry.method != kStored && entry.method != kDeflated)
        return {EntryFault::Unsupported, {}};
    const qint64 at = entry.localHeader;
    if (at + kLocalSize > zip.size() || get32(zip, at) != kLocalSignature)
        return {EntryFault::Damaged, {}};
    const int nameSize = get16(zip, at + 26);
    // The local name and extra lengths may differ from the central ones, so the data start is
    // reckoned from the local header's own fields.
    const qint64 dataAt = at + kLocalSize + nameSize + get16(zip, at + 28);
    // The local name is the one an unzipper that reads no directory would write: it must be the
    // name that was checked.
    if (dataAt + entry.compressedSize > zip.size() || zip.sliced(at + kLocalSize, nameSize) != entry.rawName)
        return {EntryFault::Damaged, {}};
    const QByteArrayView data = zip.sliced(dataAt, entry.compressedSize);

    QByteArray bytes;
    if (entry.method == kStored) {
        if (entry.compressedSize != entry.size)
            return {EntryFault::Damaged, {}};
        bytes = data.toByteArray();
    } else {
        // One byte more than declared: an entry that fills it inflates to more than it said.
        bytes.resize(qsizetype(entry.size + 1));
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
            return {EntryFault::Damaged, {}};
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
        stream.avail_in = uInt(data.size());
        stream.next_out = reinterpret_cast<Bytef *>(bytes.data());
        stream.avail_out = uInt(bytes.size());
        // For a declared 100 bytes the buffer holds 101; a stream that would inflate to 5000 fills
        // the buffer and stops short of Z_STREAM_END, so the entry is refused as Damaged with
        // memory capped at size+1.
        const int result = inflate(&stream, Z_FINISH);
        const qint64 produced = qint64(stream.total_out);
        inflateEnd(&stream);
        // A stream that ends early produces fewer bytes than declared and is refused here as well.
        if (result != Z_STREAM_END || produced != entry.size)
            return {EntryFault::Damaged, {}};
        bytes.resize(qsizetype(entry.size));
    }
    // The CRC is over the uncompressed bytes, so it also catches stored data that was altered.
    if (crcOf(bytes) != entry.crc)
        return {EntryFault::Damaged, {}};
    return {EntryFault::None, bytes};
}

} // namespace zipformat
