#pragma once

#include "tools/standin/http_exchange.h"

#include <QSslConfiguration>
#include <QTcpServer>
#include <optional>

namespace pelmora::standin {

/// A listening socket that hands each request to one handler. With a TLS
/// configuration it offers "h2" and "http/1.1" through ALPN and speaks
/// whichever the client picked (HTTP/1.1 when the client named neither);
/// without one it speaks plain HTTP/1.1.
class HttpServer final : public QTcpServer {
    Q_OBJECT
public:
    HttpServer(std::optional<QSslConfiguration> tls, HttpHandler handler,
               QObject* parent = nullptr);

    /// Builds the TLS configuration of a server from PEM files. On failure
    /// the value is empty and `error` says why.
    static std::optional<QSslConfiguration> tlsFromFiles(const QString& certificatePath,
                                                         const QString& keyPath, QString* error);

    static constexpr int kHandshakeTimeoutMs = 10000;

Q_SIGNALS:
    /// A request that could not be parsed at all, or broken HTTP/2 framing.
    void protocolError(const QHostAddress& peer, const QByteArray& method, const QByteArray& target,
                       int status, const QString& reason);
    /// A TLS handshake that failed or timed out.
    void handshakeFailed(const QHostAddress& peer, const QString& reason);
    /// A client closed the connection before the handshake finished, without
    /// an alert: most often a mere connect (a latency probe), not a failure.
    void closedBeforeHandshake(const QHostAddress& peer);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void serve(QTcpSocket* socket, const QByteArray& protocol);

    std::optional<QSslConfiguration> m_tls;
    HttpHandler m_handler;
};

} // namespace pelmora::standin
