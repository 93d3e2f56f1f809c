/*
 * Converts between DNS messages and their TCP stream form: a two-byte big-endian length, then the
 * message.
 */
#include "core/dns/dns_tcp_framing.h"

namespace pelmora {

std::optional<QByteArray> firstFramedMessage(const QByteArray& buffer) {
    if (buffer.size() < 2)
        return std::nullopt;
    // Bytes 00 1d give a length of 29, so 31 bytes must be buffered before the message comes back.
    const qsizetype length = (qsizetype(quint8(buffer[0])) << 8) | quint8(buffer[1]);
    if (buffer.size() < length + 2)
        return std::nullopt;
    return buffer.mid(2, length);
}

std::optional<QByteArray> frameMessage(const QByteArray& message) {
    if (message.size() > 0xffff)
        return std::nullopt;
    QByteArray framed;
    framed.reserve(message.size() + 2);
    framed.append(char((message.size() >> 8) & 0xff)).append(char(message.size() & 0xff));
    framed.append(message);
    return framed;
}

} // namespace pelmora
