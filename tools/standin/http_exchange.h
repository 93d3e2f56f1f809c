#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpSocket>
#include <functional>

namespace pelmora::standin {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

/// One request as the handlers see it, whichever HTTP version carried it.
/// Header names are lower case.
struct HttpRequest {
    QByteArray method;
    QByteArray target;    // path and query as sent
    QString path;         // decoded path, without the query
    QByteArray authority; // Host header or :authority
    HttpHeaders headers;
    QByteArray body;
    QHostAddress peerAddress;
    QByteArray protocol; // "h2" or "http/1.1"

    /// The first header called `name` (lower case), or an empty array.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
    HttpHeaders headers;

    static HttpResponse json(int status, const QByteArray& body);
    static HttpResponse text(int status, const QByteArray& body);
};

class HttpExchange;

using HttpHandler = std::function<void(HttpExchange*)>;

/// Hears of a client that broke the protocol: the request as far as it could
/// be read, the status it was answered with (0: none, the connection was just
/// dropped) and why.
using ProtocolErrorHandler = std::function<void(const HttpRequest&, int, const QString&)>;

/// What an exchange needs of the connection that carries it, and what every
/// connection does with its socket.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    virtual void sendResponse(HttpExchange* exchange, const HttpResponse& response) = 0;
    /// Drops the whole connection at once, without an answer.
    virtual void abortConnection() = 0;

    /// The largest request body a connection takes, whatever its HTTP version.
    static constexpr qsizetype kMaxBodyBytes = 16 * 1024 * 1024;

protected:
    /// Takes ownership of `socket` and turns Nagle off; finish() runs once
    /// the socket is closed or fails.
    HttpConnection(QTcpSocket* socket, HttpHandler handler, ProtocolErrorHandler onProtocolError,
                   QObject* parent);
    virtual void finish() = 0;
    /// A request with no more than the peer's address and `protocol` filled in.
    HttpRequest peerRequest(const QByteArray& protocol) const;

    QTcpSocket* m_socket;
    HttpHandler m_handler;
    ProtocolErrorHandler m_onProtocolError;
};

/// One request waiting for its response. It is answered at most once; it
/// closes when answered or when its stream or connection goes away, and is
/// deleted soon after, so a handler that answers later holds it in a
/// QPointer.
class HttpExchange : public QObject {
    Q_OBJECT
public:
    HttpExchange(HttpRequest request, HttpConnection* connection);

    const HttpRequest& request() const { return m_request; }
    bool isOpen() const { return m_open; }

    void respond(const HttpResponse& response);
    /// Closes the connection that carries this exchange without answering.
    void closeConnection();

    /// Called by the connection when the exchange can no longer be answered.
    void markClosed();

private:
    HttpRequest m_request;
    HttpConnection* m_connection;
    bool m_open = true;
};

/// The reason phrase of a status code, for HTTP/1.1 status lines.
QByteArray httpReasonPhrase(int status);

} // namespace pelmora::standin
