/*
 * Accepts TCP connections and either serves them at once as plain HTTP/1.1 or, when a TLS
 * configuration was given, first runs a server-side handshake under a deadline. Once the handshake
 * succeeds, the negotiated ALPN protocol picks an Http2Connection for "h2" and an Http1Connection
 * otherwise. Each connection is parented to the server and shares its one request handler.
 * Handshake failures, timeouts and silent early closes are reported through the server's signals,
 * and the socket is then aborted and deleted later. Protocol errors raised by a connection are
 * passed on as the protocolError signal.
 */
#include "tools/standin/http_server.h"

#include "tools/standin/http1_connection.h"
#include "tools/standin/http2_connection.h"

#include <QFile>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>
#include <memory>

namespace pelmora::standin {

HttpServer::HttpServer(std::optional<QSslConfiguration> tls, HttpHandler handler, QObject* parent)
    : QTcpServer(parent)
    , m_tls(std::move(tls))
    , m_handler(std::move(handler)) {}

// Every failure path writes `error` without checking it, so callers must pass a non-null pointer;
// the certificate file may hold a whole chain, and an empty list means no PEM certificate could be
// read from it.
std::optional<QSslConfiguration> HttpServer::tlsFromFiles(const QString& certificatePath,
                                                          const QString& keyPath, QString* error) {
    const QList<QSslCertificate> chain = QSslCertificate::fromPath(certificatePath, QSsl::Pem);
    if (chain.isEmpty()) {
        *error = QStringLiteral("no PEM certificate in %1").arg(certificatePath);
        return std::nullopt;
    }
    QFile keyFile(keyPath);
    if (!keyFile.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(keyPath, keyFile.errorString());
        return std::nullopt;
    }
    const QByteArray keyPem = keyFile.readAll();
    QSslKey key;
    // The PEM text does not name the key's algorithm, so an EC parse is tried first and then RSA;
    // the first key that is not null is kept.
    for (const QSsl::KeyAlgorithm algorithm : {QSsl::Ec, QSsl::Rsa}) {
        key = QSslKey(keyPem, algorithm, QSsl::Pem, QSsl::PrivateKey);
        if (!key.isNull())
            break;
    }
    if (key.isNull()) {
        *error = QStringLiteral("no EC or RSA private key in %1").arg(keyPath);
        return std::nullopt;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(key);
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone); // clients present no certificate
    tls.setAllowedNextProtocols({QByteArrayLiteral("h2"), QByteArrayLiteral("http/1.1")});
    return tls;
}

void HttpServer::incomingConnection(qintptr descriptor) {
    if (!m_tls) {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        serve(socket, QByteArrayLiteral("http/1.1"));
        return;
    }

    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setSslConfiguration(*m_tls);
    // The timer is parented to the socket, so it goes away whenever the socket is deleted; it runs
    // from just before startServerEncryption until the encrypted handler stops it.
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, [this, socket] {
        Q_EMIT handshakeFailed(socket->peerAddress(), QStringLiteral("handshake timed out"));
        socket->abort();
        socket->deleteLater();
    });
    connect(socket, &QSslSocket::encrypted, this, [this, socket, deadline] {
        deadline->stop();
        deadline->deleteLater();
        // This cuts every connection from the socket to this server, the alert and error lambdas
        // among them, so errors on a working connection are left to the connection object that
        // takes over the socket.
        socket->disconnect(this);
        const QByteArray negotiated = socket->sslConfiguration().nextNegotiatedProtocol();
        // Any other ALPN result, including no protocol at all, falls back to HTTP/1.1.
        serve(socket, negotiated == "h2" ? negotiated : QByteArrayLiteral("http/1.1"));
    });
    // The client's alert says why it gave up (a certificate it refused, most
    // often); the socket's own error text rarely does.
    auto alert = std::make_shared<QString>();
    connect(socket, &QSslSocket::alertReceived, this,
            [alert](QSsl::AlertLevel, QSsl::AlertType, const QString& description) {
                *alert = description;
            });
    connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket, alert] {
        // Errors after encryption belong to the serving connection; the property makes each socket
        // report a handshake problem here at most once.
        if (socket->isEncrypted() || socket->property("handshakeFailed").toBool())
            return;
        socket->setProperty("handshakeFailed", true);
        // A peer that hung up without sending an alert is reported as a mere close rather than as
        // a failure.
        if (socket->error() == QAbstractSocket::RemoteHostClosedError && alert->isEmpty())
            Q_EMIT closedBeforeHandshake(socket->peerAddress());
        else
            Q_EMIT handshakeFailed(
                socket->peerAddress(),
                alert->isEmpty() ? socket->errorString()
                                 : QStringLiteral("the client sent the alert \"%1\"").arg(*alert));
        socket->abort();
        socket->deleteLater();
    });
    deadline->start(kHandshakeTimeoutMs);
    socket->startServerEncryption();
}

void HttpServer::serve(QTcpSocket* socket, const QByteArray& protocol) {
    // Turns a connection's callback into the protocolError signal, taking the peer, method and
    // target from whatever part of the request could be read.
    auto onProtocolError = [this](const HttpRequest& request, int status, const QString& reason) {
        Q_EMIT protocolError(request.peerAddress, request.method, request.target, status, reason);
    };
    if (protocol == "h2") {
        auto* connection = new Http2Connection(socket, m_handler, onProtocolError, this);
        connection->start();
        return;
    }
    auto* connection = new Http1Connection(socket, m_handler, onProtocolError, this);
    connection->start();
}

} // namespace pelmora::standin
