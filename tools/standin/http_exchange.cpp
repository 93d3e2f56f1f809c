/*
 * Shared plumbing for both protocol connections. HttpConnection owns the socket and calls the
 * subclass's finish when the socket disconnects or fails. HttpExchange carries one request and
 * passes a single answer or abort to its connection, after which its m_open flag turns further
 * calls into no-ops. Small helpers look up headers and build responses.
 */
#include "tools/standin/http_exchange.h"

namespace pelmora::standin {

HttpConnection::HttpConnection(QTcpSocket* socket, HttpHandler handler,
                               ProtocolErrorHandler onProtocolError, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(std::move(handler))
    , m_onProtocolError(std::move(onProtocolError)) {
    // The socket becomes a child, so it is deleted with the connection.
    m_socket->setParent(this);
    // Disables Nagle's algorithm so small answers leave without waiting.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { finish(); });
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] {
        // Only errors that leave the socket unconnected end the connection.
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            finish();
    });
}

// Fills in only the peer and the protocol; the parsers fill in the rest.
HttpRequest HttpConnection::peerRequest(const QByteArray& protocol) const {
    HttpRequest request;
    request.peerAddress = m_socket->peerAddress();
    request.protocol = protocol;
    return request;
}

// An exact, case-sensitive match where the first duplicate wins. An absent header gives an empty
// value, like an empty one; hasHeader tells the two apart.
QByteArray HttpRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers) {
        if (key == name)
            return value;
    }
    return {};
}

bool HttpRequest::hasHeader(const QByteArray& name) const {
    for (const auto& header : headers) {
        if (header.first == name)
            return true;
    }
    return false;
}

HttpResponse HttpResponse::json(int status, const QByteArray& body) {
    return {status, QByteArrayLiteral("application/json"), body, {}};
}

HttpResponse HttpResponse::text(int status, const QByteArray& body) {
    return {status, QByteArrayLiteral("text/plain; charset=utf-8"), body, {}};
}

// A child of its connection, so it is deleted with the connection at the latest.
HttpExchange::HttpExchange(HttpRequest request, HttpConnection* connection)
    : QObject(connection)
    , m_request(std::move(request))
    , m_connection(connection) {}

void HttpExchange::respond(const HttpResponse& response) {
    if (!m_open)
        return;
    // Cleared before the call, so a respond() made again from inside sendResponse does nothing.
    m_open = false;
    m_connection->sendResponse(this, response);
}

void HttpExchange::closeConnection() {
    if (!m_open)
        return;
    m_open = false;
    // Aborts the whole connection, including any other HTTP/2 streams on it.
    m_connection->abortConnection();
}

void HttpExchange::markClosed() {
    m_open = false;
}

// Status codes not listed get "Status".
QByteArray httpReasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 402:
        return "Payment Required";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 406:
        return "Not Acceptable";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 410:
        return "Gone";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 415:
        return "Unsupported Media Type";
    case 421:
        return "Misdirected Request";
    case 422:
        return "Unprocessable Content";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

} // namespace pelmora::standin
