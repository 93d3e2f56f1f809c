#pragma once

#include "tools/standin/dns_service.h"

#include <QString>
#include <optional>

namespace pelmora::standin {

/// Reads "ADDRESS:PORT" ("[ADDRESS]:PORT" for IPv6) or, when `defaultPort`
/// is given, a bare address. On failure `error` says why.
std::optional<SocketEndpoint> parseEndpoint(const QString& text, std::optional<quint16> defaultPort,
                                            QString* error);

/// The endpoint as parseEndpoint reads it back.
QString endpointText(const SocketEndpoint& endpoint);

} // namespace pelmora::standin
