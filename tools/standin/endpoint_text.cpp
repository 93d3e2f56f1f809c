/*
 * Converts between socket endpoints and their text form. parseEndpoint splits off the host and an
 * optional port, checks that the host is an IP address and that the port fits 16 bits.
 * endpointText writes the form parseEndpoint accepts, putting IPv6 addresses in brackets.
 */
#include "tools/standin/endpoint_text.h"

namespace pelmora::standin {

std::optional<SocketEndpoint> parseEndpoint(const QString& text, std::optional<quint16> defaultPort,
                                            QString* error) {
    QString host = text;
    QString portText;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0) {
            *error = QStringLiteral("\"%1\": missing ]").arg(text);
            return std::nullopt;
        }
        // "[::1]:53" gives host "::1" and port text "53"; "[::1]" alone leaves the port text
        // empty.
        host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':'))) {
                *error = QStringLiteral("\"%1\": expected :PORT after ]").arg(text);
                return std::nullopt;
            }
            portText = rest.mid(1);
        }
    } else if (text.count(QLatin1Char(':')) == 1) {
        // Only a single colon splits host from port. An unbracketed IPv6 address such as "::1" has
        // several colons, so it is read whole as the host and takes the default port.
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        host = text.left(colon);
        portText = text.mid(colon + 1);
    }

    SocketEndpoint endpoint;
    if (!endpoint.address.setAddress(host)) {
        *error = QStringLiteral("\"%1\" is not an IP address").arg(host);
        return std::nullopt;
    }
    if (portText.isEmpty()) {
        if (!defaultPort) {
            *error =
                QStringLiteral("\"%1\": give ADDRESS:PORT ([ADDRESS]:PORT for IPv6)").arg(text);
            return std::nullopt;
        }
        endpoint.port = *defaultPort;
        return endpoint;
    }
    bool ok = false;
    // An empty port text was handled above. Here "70000" or "x" fails, while "0" is accepted.
    const uint port = portText.toUInt(&ok);
    if (!ok || port > 65535) {
        *error = QStringLiteral("\"%1\" is not a port number").arg(portText);
        return std::nullopt;
    }
    endpoint.port = static_cast<quint16>(port);
    return endpoint;
}

QString endpointText(const SocketEndpoint& endpoint) {
    if (endpoint.address.protocol() == QAbstractSocket::IPv6Protocol)
        return QStringLiteral("[%1]:%2").arg(endpoint.address.toString()).arg(endpoint.port);
    return QStringLiteral("%1:%2").arg(endpoint.address.toString()).arg(endpoint.port);
}

} // namespace pelmora::standin
