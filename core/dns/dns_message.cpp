/*
 * Reads the parts of raw DNS messages that the forwarder needs: the id, the first question,
 * whether a message is a query, and whether a reply matches a query. firstDnsQuestion walks the
 * uncompressed labels after the 12-byte header and lower-cases the name. readQuery and
 * whyNotAQuery build on it. Both whyNotTheAnswer overloads compare the id and the first question;
 * the two-message form reads the query's question first.
 */
#include "core/dns/dns_message.h"

namespace pelmora {
namespace {

// Big-endian 16-bit read; callers make sure that at + 1 lies inside the message.
quint16 readU16(const QByteArray& m, qsizetype at) {
    return quint16((quint8(m[at]) << 8) | quint8(m[at + 1]));
}

constexpr int kMaxLabel = 63;
constexpr int kMaxName = 255;

} // namespace

std::optional<DnsQuestion> firstDnsQuestion(const QByteArray& message) {
    // The question count sits at offset 4; zero means there is no question to read.
    if (message.size() < kDnsHeaderSize || readU16(message, 4) == 0)
        return std::nullopt;
    DnsQuestion question;
    qsizetype at = kDnsHeaderSize;
    for (;;) {
        if (at >= message.size())
            return std::nullopt;
        const int length = quint8(message[at]);
        // Over 63 is either a compression pointer or undefined: a question
        // of a query is never compressed.
        if (length > kMaxLabel || at + 1 + length > message.size())
            return std::nullopt;
        // Each label is kept with its length byte, so example.com becomes 7example3com0, 13 bytes.
        question.name.append(QByteArrayView(message).sliced(at, 1 + length));
        at += 1 + length;
        // The limit counts the length bytes and the root byte, and is checked after each label.
        if (question.name.size() > kMaxName)
            return std::nullopt;
        if (length == 0)
            break;
    }
    if (at + 4 > message.size())
        return std::nullopt;
    // Length bytes are at most 63, below 'A': lower-casing leaves them alone.
    question.name = std::move(question.name).toLower();
    question.type = readU16(message, at);
    question.klass = readU16(message, at + 2);
    return question;
}

quint16 dnsMessageId(const QByteArray& message) {
    return message.size() < 2 ? 0 : readU16(message, 0);
}

QueryReading readQuery(const QByteArray& message) {
    if (message.size() < kDnsHeaderSize)
        return {std::nullopt, NotAQuery::shorterThanHeader};
    // Offset 2 holds the first flags byte; its top bit is QR, which is set on responses.
    if (quint8(message[2]) & 0x80)
        return {std::nullopt, NotAQuery::isResponse};
    std::optional<DnsQuestion> question = firstDnsQuestion(message);
    if (!question)
        return {std::nullopt, NotAQuery::noQuestion};
    return {std::move(question), std::nullopt};
}

std::optional<NotAQuery> whyNotAQuery(const QByteArray& message) {
    return readQuery(message).whyNot;
}

std::optional<NotTheAnswer> whyNotTheAnswer(const QByteArray& query, const QByteArray& reply) {
    if (reply.size() < kDnsHeaderSize)
        return NotTheAnswer::shorterThanHeader;
    if (dnsMessageId(reply) != dnsMessageId(query))
        return NotTheAnswer::otherId;
    const std::optional<DnsQuestion> asked = firstDnsQuestion(query);
    if (!asked)
        return NotTheAnswer::otherQuestion;
    // The id is compared again inside the overload, which then compares the first questions.
    return whyNotTheAnswer(dnsMessageId(query), *asked, reply);
}

std::optional<NotTheAnswer> whyNotTheAnswer(quint16 queryId, const DnsQuestion& asked,
                                            const QByteArray& reply) {
    if (reply.size() < kDnsHeaderSize)
        return NotTheAnswer::shorterThanHeader;
    if (dnsMessageId(reply) != queryId)
        return NotTheAnswer::otherId;
    // firstDnsQuestion lower-cases both names, so case differences do not count; a reply whose
    // question cannot be read never equals `asked`.
    if (firstDnsQuestion(reply) != asked)
        return NotTheAnswer::otherQuestion;
    return std::nullopt;
}

} // namespace pelmora
