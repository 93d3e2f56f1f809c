#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <functional>

namespace pelmora::standin {
class HttpExchange;
}

namespace pelmora::test {

/// A DNS-over-HTTPS resolver stand-in for fault scripting, speaking HTTP/2
/// in plain text (prior knowledge, the "http" URLs of the DoH client) on
/// loopback, framed by the service stand-in's HTTP/2 connection. Each
/// request's reply is decided by a script, so tests reach every failure
/// path: any status, a short body, a reply that never comes, a connection
/// closed mid-exchange.
class FakeDohServer : public QObject {
    Q_OBJECT
public:
    struct Reply {
        enum class Kind { respond, silent, close };
        Kind kind = Kind::respond;
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/dns-message";
    };
    using Script = std::function<Reply(const QByteArray& query)>;

    /// Echoes the query back as its own answer (same id, same question).
    static Reply echo(const QByteArray& query) { return {Reply::Kind::respond, 200, query}; }

    explicit FakeDohServer(QHostAddress address = QHostAddress::LocalHost, quint16 port = 0);

    void setScript(Script script) { m_script = std::move(script); }
    quint16 port() const { return m_server.serverPort(); }
    QString url(const QString& host = QStringLiteral("127.0.0.1")) const;

    int requests() const { return m_requests; }
    /// Connections accepted so far.
    int connections() const { return m_connections; }
    QList<QByteArray> queries() const { return m_queries; }
    QList<QByteArray> contentTypes() const { return m_contentTypes; }

private:
    void serve(QTcpSocket* socket);
    void answer(standin::HttpExchange* exchange);

    QTcpServer m_server;
    Script m_script = &FakeDohServer::echo;
    int m_requests = 0;
    int m_connections = 0;
    QList<QByteArray> m_queries;
    QList<QByteArray> m_contentTypes;
};

} // namespace pelmora::test
