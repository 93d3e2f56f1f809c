#include "tests/support/dns/fake_doh_server.h"

#include "tools/standin/http2_connection.h"

#include <QTcpSocket>

namespace pelmora::test {

FakeDohServer::FakeDohServer(QHostAddress address, quint16 port) {
    if (!m_server.listen(address, port))
        qFatal("fake DoH server cannot listen: %s", qUtf8Printable(m_server.errorString()));
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Loops until no socket is pending, since one newConnection signal can cover several
        // connections.
        while (QTcpSocket* s = m_server.nextPendingConnection())
            serve(s);
    });
}

QString FakeDohServer::url(const QString& host) const {
    return QStringLiteral("http://%1:%2/dns-query").arg(host).arg(port());
}

void FakeDohServer::serve(QTcpSocket* socket) {
    ++m_connections;
    // Every exchange is routed to answer; errors the connection reports are only logged.
    auto* connection = new standin::Http2Connection(
        socket, [this](standin::HttpExchange* exchange) { answer(exchange); },
        [](const standin::HttpRequest&, int, const QString& why) {
            qWarning("fake DoH server: %s", qUtf8Printable(why));
        },
        this);
    connection->start();
}

void FakeDohServer::answer(standin::HttpExchange* exchange) {
    const QByteArray query = exchange->request().body;
    ++m_requests;
    // Recorded before the script runs, so silent and closed exchanges still appear in queries()
    // and contentTypes().
    m_queries << query;
    m_contentTypes << exchange->request().header("content-type");
    const Reply reply = m_script(query);
    switch (reply.kind) {
    case Reply::Kind::silent:
        break; // the exchange stays open until the client gives it up
    case Reply::Kind::close:
        exchange->closeConnection();
        break;
    case Reply::Kind::respond:
        exchange->respond({reply.status, reply.contentType, reply.body, {}});
        break;
    }
}

} // namespace pelmora::test
