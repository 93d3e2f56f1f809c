/*
 * Reads and writes DNS wire messages. parseDnsQuery checks a whole query and keeps its id, flags
 * and single question. buildDnsResponse answers that question with given records, and
 * buildFormErrResponse answers bytes that could not be parsed. buildDnsQuery builds a one-question
 * query, and the two peek helpers read the id or result code of any message. All 16- and 32-bit
 * fields are big-endian. Names are read through readName, which follows compression pointers under
 * two loop guards, and written by appendName, which never compresses.
 */
#include "tools/standin/dns_message.h"

namespace pelmora::standin {

namespace {

// The fixed header holds the id, the flags and four 16-bit counts.
constexpr qsizetype kHeaderSize = 12;
constexpr qsizetype kMaxNameLength = 255; // wire length, RFC 1035 §2.3.4
constexpr int kMaxPointerJumps = 32;

// No bounds check is made; callers must make sure offset + 1 lies inside wire.
quint16 readU16(QByteArrayView wire, qsizetype offset) {
    return static_cast<quint16>((static_cast<quint8>(wire[offset]) << 8) |
                                static_cast<quint8>(wire[offset + 1]));
}

void appendU16(QByteArray& out, quint16 value) {
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value & 0xFF));
}

void appendU32(QByteArray& out, quint32 value) {
    appendU16(out, static_cast<quint16>(value >> 16));
    appendU16(out, static_cast<quint16>(value & 0xFFFF));
}

// Stores the reason only when the caller passed a place for it, and returns false so call sites
// can write return fail(...).
bool fail(QString* error, const char* reason) {
    if (error)
        *error = QString::fromLatin1(reason);
    return false;
}

/// Reads the name at `offset`. On success `offset` is moved past the name as
/// it sits in the message (past the first pointer when it is compressed).
/// Each pointer must point before the start of the stretch of labels it ends,
/// so the jump targets strictly decrease and a chain of them always ends (a
/// pointer back to its own name is a loop and is refused); the jump limit is
/// a second guard.
bool readName(QByteArrayView wire, qsizetype& offset, QList<QByteArray>& labels, QString* error) {
    labels.clear();
    qsizetype pos = offset;
    qsizetype stretchStart = offset;
    qsizetype resumeAt = -1;
    qsizetype wireLength = 1; // the final zero byte
    int jumps = 0;
    for (;;) {
        if (pos >= wire.size())
            return fail(error, "name runs past the end of the message");
        const auto length = static_cast<quint8>(wire[pos]);
        if (length == 0) {
            ++pos;
            break;
        }
        // The top two bits give the label kind: 00 is an ordinary label of 0 to 63 bytes, 11 a
        // compression pointer, and 01 and 10 are refused.
        switch (length & 0xC0) {
        case 0xC0: {
            if (pos + 1 >= wire.size())
                return fail(error, "compression pointer runs past the end of the message");
            // The low 14 bits are the target offset. An answer at offset 40 holding C0 0C targets
            // 12, which is below stretchStart 40, so it is accepted. resumeAt becomes 42, and
            // reading continues at 12 with stretchStart now 12.
            const qsizetype target = readU16(wire, pos) & 0x3FFF;
            if (target >= stretchStart)
                return fail(error, "compression pointer does not point backwards");
            if (++jumps > kMaxPointerJumps)
                return fail(error, "too many compression pointers");
            // Only the first pointer sets where the caller continues; later jumps land in bytes
            // that the first pointer already skipped.
            if (resumeAt < 0)
                resumeAt = pos + 2;
            pos = target;
            stretchStart = target;
            continue;
        }
        case 0x00:
            break;
        default:
            return fail(error, "unknown label type");
        }
        if (pos + 1 + length > wire.size())
            return fail(error, "label runs past the end of the message");
        wireLength += 1 + length;
        if (wireLength > kMaxNameLength)
            return fail(error, "name longer than 255 bytes");
        labels.append(wire.sliced(pos + 1, length).toByteArray());
        pos += 1 + length;
    }
    // Without a pointer, the caller continues just past the terminating zero byte.
    offset = resumeAt >= 0 ? resumeAt : pos;
    return true;
}

/// Steps over one resource record, checking that it fits in the message.
bool skipRecord(QByteArrayView wire, qsizetype& offset, QString* error) {
    QList<QByteArray> owner;
    if (!readName(wire, offset, owner, error))
        return false;
    // The 10 fixed bytes are type, class, TTL and RDLENGTH, which sits at +8. The record data is
    // skipped unread, including any names inside it.
    if (offset + 10 > wire.size())
        return fail(error, "record header runs past the end of the message");
    const qsizetype rdLength = readU16(wire, offset + 8);
    offset += 10;
    if (offset + rdLength > wire.size())
        return fail(error, "record data runs past the end of the message");
    offset += rdLength;
    return true;
}

// Writes labels uncompressed; each length must fit one byte, which holds for labels read by
// readName or built by buildDnsQuery (at most 63).
void appendName(QByteArray& out, const QList<QByteArray>& labels) {
    for (const QByteArray& label : labels) {
        out.append(static_cast<char>(label.size()));
        out.append(label);
    }
    out.append('\0');
}

// Spaces, control bytes, non-ASCII bytes, dots and backslashes become \DDD decimal escapes, so the
// dotted text stays unambiguous. A space becomes \032 and a dot inside a label becomes \046.
QString presentLabel(const QByteArray& label) {
    QString text;
    text.reserve(label.size());
    for (const char c : label) {
        const auto byte = static_cast<quint8>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '.' || c == '\\')
            text += QStringLiteral("\\%1").arg(byte, 3, 10, QLatin1Char('0'));
        else
            text += QLatin1Char(c);
    }
    return text;
}

} // namespace

// Types outside the list fall back to TYPE and the decimal number, so 12345 gives TYPE12345.
QString dnsTypeName(quint16 type) {
    switch (type) {
    case DnsType::A:
        return QStringLiteral("A");
    case DnsType::NS:
        return QStringLiteral("NS");
    case DnsType::CNAME:
        return QStringLiteral("CNAME");
    case DnsType::SOA:
        return QStringLiteral("SOA");
    case DnsType::PTR:
        return QStringLiteral("PTR");
    case DnsType::MX:
        return QStringLiteral("MX");
    case DnsType::TXT:
        return QStringLiteral("TXT");
    case DnsType::AAAA:
        return QStringLiteral("AAAA");
    case DnsType::SRV:
        return QStringLiteral("SRV");
    case DnsType::OPT:
        return QStringLiteral("OPT");
    case DnsType::SVCB:
        return QStringLiteral("SVCB");
    case DnsType::HTTPS:
        return QStringLiteral("HTTPS");
    case DnsType::ANY:
        return QStringLiteral("ANY");
    default:
        return QStringLiteral("TYPE%1").arg(type);
    }
}

// The root name, which has no labels, is shown as a single dot.
QString DnsQuestion::name() const {
    if (labels.isEmpty())
        return QStringLiteral(".");
    QStringList parts;
    parts.reserve(labels.size());
    for (const QByteArray& label : labels)
        parts.append(presentLabel(label));
    return parts.join(QLatin1Char('.'));
}

// Lower-casing after escaping changes only ASCII letters, because the escapes are backslashes and
// digits.
QString DnsQuestion::normalisedName() const {
    return name().toLower();
}

std::optional<DnsQuery> parseDnsQuery(QByteArrayView wire, QString* error) {
    if (wire.size() < kHeaderSize) {
        fail(error, "message shorter than a DNS header");
        return std::nullopt;
    }
    DnsQuery query;
    query.id = readU16(wire, 0);
    query.flags = readU16(wire, 2);
    // A message with the QR bit set is a response and is refused.
    if ((query.flags & 0x8000) != 0) {
        fail(error, "message is a response, not a query");
        return std::nullopt;
    }
    const quint16 qdCount = readU16(wire, 4);
    if (qdCount != 1) {
        fail(error,
             qdCount == 0 ? "message has no question" : "message has more than one question");
        return std::nullopt;
    }
    qsizetype offset = kHeaderSize;
    if (!readName(wire, offset, query.question.labels, error))
        return std::nullopt;
    if (offset + 4 > wire.size()) {
        fail(error, "question runs past the end of the message");
        return std::nullopt;
    }
    query.question.type = readU16(wire, offset);
    query.question.qclass = readU16(wire, offset + 2);
    offset += 4;
    // Answer, authority and additional records, such as an EDNS OPT record, are stepped over and
    // not kept; the sum of three 16-bit counts fits in int.
    const int records = readU16(wire, 6) + readU16(wire, 8) + readU16(wire, 10);
    for (int i = 0; i < records; ++i) {
        if (!skipRecord(wire, offset, error))
            return std::nullopt;
    }
    // The records must use up the message exactly, so trailing bytes fail the parse rather than
    // being ignored.
    if (offset != wire.size()) {
        fail(error, "bytes after the last record");
        return std::nullopt;
    }
    return query;
}

QByteArray buildDnsResponse(const DnsQuery& query, DnsRcode rcode, const QList<DnsRecord>& answers,
                            bool authoritative) {
    QByteArray out;
    appendU16(out, query.id);
    // Query flags 0x0120 (RD and AD) with rcode 0, not authoritative, give 0x8000 | 0x0100 |
    // 0x0080 = 0x8180. The request's AD bit and every other bit are dropped.
    quint16 flags = 0x8000;        // QR: a response
    flags |= query.flags & 0x7800; // opcode copied
    if (authoritative)
        flags |= 0x0400;           // AA
    flags |= query.flags & 0x0100; // RD copied
    flags |= 0x0080;               // RA
    flags |= static_cast<quint16>(rcode) & 0x000F;
    appendU16(out, flags);
    // One question plus the answers; the authority and additional counts are zero, so no OPT
    // record is sent back even when the query had one.
    appendU16(out, 1);
    appendU16(out, static_cast<quint16>(answers.size()));
    appendU16(out, 0);
    appendU16(out, 0);
    // The question is written uncompressed straight after the 12-byte header, which is what lets
    // each answer name point at offset 12.
    appendName(out, query.question.labels);
    appendU16(out, query.question.type);
    appendU16(out, query.question.qclass);
    for (const DnsRecord& record : answers) {
        appendU16(out, 0xC000 | static_cast<quint16>(kHeaderSize)); // the question's name
        appendU16(out, record.type);
        // Every answer is class IN whatever the question's class, and rdata must already be in
        // wire form.
        appendU16(out, kDnsClassIn);
        appendU32(out, record.ttl);
        appendU16(out, static_cast<quint16>(record.rdata.size()));
        out.append(record.rdata);
    }
    return out;
}

// Only the id is needed: under 2 bytes there is nothing to answer and an empty array is returned.
// When the flags are present, opcode and RD (mask 0x7900) are copied. The eight zero bytes make
// all four counts zero, so no question is echoed.
QByteArray buildFormErrResponse(QByteArrayView wire) {
    if (wire.size() < 2)
        return {};
    QByteArray out;
    out.append(wire.first(2).toByteArray());
    const quint16 requestFlags = wire.size() >= 4 ? readU16(wire, 2) : 0;
    appendU16(out, static_cast<quint16>(0x8000 | (requestFlags & 0x7900) | 0x0080 |
                                        static_cast<quint16>(DnsRcode::FormErr)));
    out.append(QByteArray(8, '\0'));
    return out;
}

// Returns an empty array for a name it cannot encode: an empty label as in a..b, a label over 63
// bytes, or a wire length over 255. One trailing dot is dropped, and an empty name gives the root.
// "example.com." becomes two labels with a wire length of 1 + 8 + 4 = 13.
QByteArray buildDnsQuery(quint16 id, const QString& name, quint16 type) {
    QList<QByteArray> labels;
    QString dotted = name;
    if (dotted.endsWith(QLatin1Char('.')))
        dotted.chop(1);
    qsizetype wireLength = 1;
    if (!dotted.isEmpty()) {
        for (const QString& part : dotted.split(QLatin1Char('.'))) {
            const QByteArray label = part.toLatin1();
            if (label.isEmpty() || label.size() > 63)
                return {};
            wireLength += 1 + label.size();
            labels.append(label);
        }
    }
    if (wireLength > kMaxNameLength)
        return {};
    QByteArray out;
    appendU16(out, id);
    // The flags set only RD, asking for recursion.
    appendU16(out, 0x0100);
    appendU16(out, 1);
    appendU16(out, 0);
    appendU16(out, 0);
    appendU16(out, 0);
    appendName(out, labels);
    appendU16(out, type);
    appendU16(out, kDnsClassIn);
    return out;
}

// Reads the id from any message of at least 2 bytes, even one too short to parse.
std::optional<quint16> dnsMessageId(QByteArrayView wire) {
    if (wire.size() < 2)
        return std::nullopt;
    return readU16(wire, 0);
}

// Takes the low 4 bits of the fourth byte and needs a whole header; extended codes carried in an
// OPT record are not included.
std::optional<quint8> dnsResponseCode(QByteArrayView wire) {
    if (wire.size() < kHeaderSize)
        return std::nullopt;
    return static_cast<quint8>(static_cast<quint8>(wire[3]) & 0x0F);
}

} // namespace pelmora::standin
