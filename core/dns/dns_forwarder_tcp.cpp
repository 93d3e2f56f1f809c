// DNS over TCP (RFC 7766 framing), one query per connection.
#include "core/async/detach.h"
#include "core/dns/dns_forwarder.h"
#include "core/dns/dns_tcp_framing.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace pelmora {

void DnsForwarder::onTcpConnection(QTcpServer* server) {
    while (server && server->hasPendingConnections()) {
        QTcpSocket* socket = server->nextPendingConnection();
        // The connection outlives the listener: stop() closes listeners, and
        // a query already accepted still gets its answer. It frees itself.
        socket->setParent(nullptr);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::errorOccurred, socket, [socket](auto error) {
            if (error != QAbstractSocket::RemoteHostClosedError)
                socket->abort();
            socket->deleteLater();
        });

        // A client that never completes its query is let go after a while,
        // so idle connections cannot pile up.
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        idle->start(m_config.timings.tcpIdle);

        auto buffer = std::make_shared<QByteArray>();
        const Guard::Ticket alive = m_guard.ticket();
        auto onData = [this, alive, socket, buffer, idle] {
            buffer->append(socket->readAll());
            const std::optional<QByteArray> query = firstFramedMessage(*buffer);
            if (!query)
                return;
            // Whole message: read no more; anything after it is ignored.
            idle->stop();
            QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
            if (!alive) {
                socket->abort();
                return;
            }
            std::optional<DnsQuestion> question = admitQuery(*query);
            if (!question) {
                socket->disconnectFromHost();
                return;
            }
            detach(answerTcp(socket, *query, std::move(*question)));
        };
        connect(socket, &QTcpSocket::readyRead, socket, onData);
        if (socket->bytesAvailable() > 0)
            onData();
    }
}

QCoro::Task<void> DnsForwarder::answerTcp(QPointer<QTcpSocket> socket, QByteArray query,
                                          DnsQuestion question) {
    const Guard::Ticket alive = m_guard.ticket();
    const bool plain = plainPassOpen();
    QCoro::Task<std::optional<QByteArray>> answering =
        plain ? plainRelay(std::move(query), std::move(question))
              : relay(std::move(query), std::move(question));
    const std::optional<QByteArray> reply = co_await std::move(answering);
    if (alive)
        count(reply.has_value(), plain);
    if (!socket)
        co_return;
    const std::optional<QByteArray> framed = reply ? frameMessage(*reply) : std::nullopt;
    if (framed) {
        socket->write(*framed);
        socket->flush();
    }
    socket->disconnectFromHost(); // one query per connection
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

} // namespace pelmora
