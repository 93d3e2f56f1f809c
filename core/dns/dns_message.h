#pragma once

#include <QByteArray>
#include <optional>

namespace pelmora {

/// The size of a DNS message's fixed header.
inline constexpr int kDnsHeaderSize = 12;

/// The first question of a DNS message: its name in wire form (labels with
/// their length bytes, ASCII letters lower-cased, the root's zero byte
/// included), its type and its class.
struct DnsQuestion {
    QByteArray name;
    quint16 type = 0;
    quint16 klass = 0;

    friend bool operator==(const DnsQuestion&, const DnsQuestion&) = default;
};

/// The message's first question; none when the header counts no question
/// or the question cannot be read whole (a label over 63 bytes, a
/// compression pointer, or the message ending inside it).
std::optional<DnsQuestion> firstDnsQuestion(const QByteArray& message);

/// The message's id (its first two bytes, big-endian); 0 for a message
/// shorter than that.
quint16 dnsMessageId(const QByteArray& message);

/// Why a message is not a query a resolver could answer; none when it is
/// one: at least a header, the QR bit clear, and a question that reads.
enum class NotAQuery { shorterThanHeader, isResponse, noQuestion };
std::optional<NotAQuery> whyNotAQuery(const QByteArray& message);

/// A message read as a query: its first question when it is one, else why not.
struct QueryReading {
    std::optional<DnsQuestion> question;
    std::optional<NotAQuery> whyNot;
};
QueryReading readQuery(const QByteArray& message);

/// Why an HTTP reply body is not the answer to `query`; none when it is:
/// at least a header, the same id, and the same first question (the name
/// compared without regard to ASCII case).
enum class NotTheAnswer { shorterThanHeader, otherId, otherQuestion };
std::optional<NotTheAnswer> whyNotTheAnswer(const QByteArray& query, const QByteArray& reply);
/// The same for a query already read: its id and first question.
std::optional<NotTheAnswer> whyNotTheAnswer(quint16 queryId, const DnsQuestion& asked,
                                            const QByteArray& reply);

} // namespace pelmora
