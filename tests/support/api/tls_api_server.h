#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <functional>

class QSslSocket;

namespace pelmora::test {

/// A scripted HTTPS/1.1 server on 127.0.0.1 for the API client's tests.
/// Each request's reply is decided by a handler, so tests reach every path:
/// any status and body, a delayed reply, a reply that never comes, a
/// connection cut without a reply. Every request is recorded.
class TlsApiServer : public QTcpServer {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QString path;
        QString query;
        /// Header names in lower case.
        QHash<QByteArray, QByteArray> headers;
        QByteArray body;
    };
    struct Reply {
        enum class Kind { respond, silent, close };
        Kind kind = Kind::respond;
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        int delayMs = 0;
        /// A Content-Length other than the body's (a reply that stalls mid-body).
        int declaredLength = -1;
        /// Extra raw header lines ("Location: …").
        QList<QByteArray> headers;
    };
    using Handler = std::function<Reply(const Request&)>;

    static Reply json(int status, const QByteArray& body) {
        Reply reply;
        reply.status = status;
        reply.body = body;
        return reply;
    }
    static Reply of(Reply::Kind kind) {
        Reply reply;
        reply.kind = kind;
        return reply;
    }

    /// Serves with the certificate and key (PEM files).
    TlsApiServer(const QString& certificatePem, const QString& keyPem);

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    /// https://127.0.0.1:<port>
    QString baseUrl() const;

    QList<Request> requests() const { return m_requests; }
    int count(const QString& path) const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void readFrom(QSslSocket* socket);
    void answer(QSslSocket* socket, const Request& request);

    QSslCertificate m_certificate;
    QSslKey m_key;
    Handler m_handler;
    QList<Request> m_requests;
    QHash<QSslSocket*, QByteArray> m_buffers;
};

} // namespace pelmora::test
