#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::standin {

/// Record types the stand-in knows by name; any other type is carried as a
/// number.
namespace DnsType {
inline constexpr quint16 A = 1;
inline constexpr quint16 NS = 2;
inline constexpr quint16 CNAME = 5;
inline constexpr quint16 SOA = 6;
inline constexpr quint16 PTR = 12;
inline constexpr quint16 MX = 15;
inline constexpr quint16 TXT = 16;
inline constexpr quint16 AAAA = 28;
inline constexpr quint16 SRV = 33;
inline constexpr quint16 OPT = 41;
inline constexpr quint16 SVCB = 64;
inline constexpr quint16 HTTPS = 65;
inline constexpr quint16 ANY = 255;
} // namespace DnsType

inline constexpr quint16 kDnsClassIn = 1;

enum class DnsRcode : quint8 {
    NoError = 0,
    FormErr = 1,
    ServFail = 2,
    NxDomain = 3,
    NotImp = 4,
    Refused = 5,
};

/// "A", "AAAA", … for the known types, "TYPE<n>" for the others.
QString dnsTypeName(quint16 type);

struct DnsQuestion {
    /// The labels as they were sent, case preserved; empty for the root.
    QList<QByteArray> labels;
    quint16 type = 0;
    quint16 qclass = 0;

    /// Presentation form without the final dot ("." for the root). Bytes that
    /// are not printable, and dots or backslashes inside a label, are written
    /// as \DDD so that two different names never read the same.
    QString name() const;
    /// name() in lower case, for comparing with zone names.
    QString normalisedName() const;
};

/// A query message: its header fields and its one question. Records in the
/// other sections (an EDNS OPT record, for instance) are bounds-checked but
/// not kept.
struct DnsQuery {
    quint16 id = 0;
    quint16 flags = 0;
    DnsQuestion question;

    quint8 opcode() const { return static_cast<quint8>((flags >> 11) & 0x0F); }
    bool recursionDesired() const { return (flags & 0x0100) != 0; }
};

struct DnsRecord {
    quint16 type = 0;
    quint32 ttl = 0;
    QByteArray rdata;
};

/// Reads a query message. Every read is bounds-checked: a message that is
/// truncated, whose name runs past the end or loops through compression
/// pointers, that is a response rather than a query, or that carries other
/// than one question is refused with a reason in `error`.
std::optional<DnsQuery> parseDnsQuery(QByteArrayView wire, QString* error = nullptr);

/// A response to `query`: the same id, opcode and recursion-desired bit, the
/// question echoed, and `answers` owned by the question's name.
QByteArray buildDnsResponse(const DnsQuery& query, DnsRcode rcode,
                            const QList<DnsRecord>& answers = {}, bool authoritative = true);

/// A header-only FORMERR response for a message whose question could not be
/// read; empty when `wire` is too short to hold even an id.
QByteArray buildFormErrResponse(QByteArrayView wire);

/// A standard query (recursion desired, one question, class IN) for `name`
/// written in dotted form; empty when the name cannot be encoded (a label
/// longer than 63 bytes, an empty label, or more than 255 bytes in all).
QByteArray buildDnsQuery(quint16 id, const QString& name, quint16 type);

/// The id of a DNS message, when it is long enough to have one.
std::optional<quint16> dnsMessageId(QByteArrayView wire);

/// The response code of a DNS message with a whole header.
std::optional<quint8> dnsResponseCode(QByteArrayView wire);

} // namespace pelmora::standin
