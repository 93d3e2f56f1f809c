/*
 * A local HTTPS server for tests. It listens on the loopback address at a port the system picks,
 * encrypts each accepted connection with the given certificate and key, and cuts HTTP/1.1 requests
 * out of a buffer kept per socket. Each request is recorded, then answered through a handler that
 * can be replaced. A reply can send nothing, abort the connection, wait before sending, or declare
 * a length other than its body's.
 */
#include "tests/support/api/tls_api_server.h"

#include <QFile>
#include <QPointer>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

namespace pelmora::test {
namespace {
// An unreadable file stops the whole run, since the server cannot start without its certificate
// and key.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Any status not listed gets the phrase "Status", so 409 goes out as "HTTP/1.1 409 Status".
QByteArray reasonFor(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}
} // namespace

TlsApiServer::TlsApiServer(const QString& certificatePem, const QString& keyPem)
    : m_certificate(readAll(certificatePem), QSsl::Pem)
    , m_key(readAll(keyPem), QSsl::Rsa, QSsl::Pem) {
    // The key is read as RSA first and read again as EC when that gives a null key.
    if (m_key.isNull())
        m_key = QSslKey(readAll(keyPem), QSsl::Ec, QSsl::Pem);
    // Until a test replaces the handler, every request is answered 200 with an empty JSON object.
    m_handler = [](const Request&) { return json(200, "{}"); };
    // Port 0 lets the system choose a free port, which baseUrl reads back.
    if (!listen(QHostAddress::LocalHost, 0))
        qFatal("cannot listen on 127.0.0.1");
}

QString TlsApiServer::baseUrl() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(serverPort());
}

// Only exact path matches count; the query plays no part.
int TlsApiServer::count(const QString& path) const {
    int n = 0;
    for (const Request& r : m_requests)
        n += r.path == path ? 1 : 0;
    return n;
}

void TlsApiServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        socket->deleteLater();
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    socket->setPeerVerifyMode(QSslSocket::VerifyNone); // no client certificate
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        // The socket's buffer goes with it, so no partial request outlives its connection.
        m_buffers.remove(socket);
        socket->deleteLater();
    });
    // Any socket error, including a failed handshake, ends the connection.
    connect(socket, &QSslSocket::errorOccurred, this,
            [socket](QAbstractSocket::SocketError) { socket->disconnectFromHost(); });
    socket->startServerEncryption();
}

void TlsApiServer::readFrom(QSslSocket* socket) {
    // The loop takes every complete request already buffered; an incomplete one waits for the next
    // readyRead.
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        const QUrl target(QString::fromLatin1(first.value(1)));
        request.path = target.path();
        request.query = target.query();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // Lines without a name before the colon are skipped, and names are lowercased, so
            // "Content-Length" is found in any case.
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(),
                                       line.mid(colon + 1).trimmed());
        }
        const qsizetype length = request.headers.value("content-length", "0").toLongLong();
        // Headers ending at offset 100 with length 20 need 124 buffered bytes before the body is
        // taken.
        if (buffer.size() < end + 4 + length)
            return;
        request.body = buffer.mid(end + 4, length);
        // Dropping this request's bytes starts the next iteration at the following request.
        buffer.remove(0, end + 4 + length);
        m_requests.append(request);
        answer(socket, request);
    }
}

void TlsApiServer::answer(QSslSocket* socket, const Request& request) {
    const Reply reply = m_handler(request);
    // A delayed send may run after the socket is gone, and the guard is null by then.
    QPointer<QSslSocket> guard(socket);
    auto send = [guard, reply] {
        if (!guard)
            return;
        if (reply.kind == Reply::Kind::silent)
            return;
        if (reply.kind == Reply::Kind::close) {
            guard->abort();
            return;
        }
        QByteArray head =
            "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonFor(reply.status) + "\r\n";
        // A 204 carries no content headers and no body.
        if (reply.status != 204) {
            head += "Content-Type: " + reply.contentType + "\r\n";
            head += "Content-Length: " +
                    QByteArray::number(reply.declaredLength >= 0 ? reply.declaredLength
                                                                 : reply.body.size()) +
                    "\r\n";
        }
        for (const QByteArray& line : reply.headers)
            head += line + "\r\n";
        head += "\r\n";
        guard->write(head + (reply.status != 204 ? reply.body : QByteArray()));
    };
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, this, send);
    else
        send();
}

} // namespace pelmora::test
