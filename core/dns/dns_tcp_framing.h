#pragma once

#include <QByteArray>
#include <optional>

namespace pelmora {

/// The first whole DNS message in a TCP stream (a two-byte big-endian
/// length, then that many bytes), or none while it has not all arrived.
/// Bytes after the message are ignored: one query per connection.
std::optional<QByteArray> firstFramedMessage(const QByteArray& buffer);

/// `message` with its two-byte big-endian length in front. Messages longer
/// than 65535 bytes cannot be framed and give none.
std::optional<QByteArray> frameMessage(const QByteArray& message);

} // namespace pelmora
