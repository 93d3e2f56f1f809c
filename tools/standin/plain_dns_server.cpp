/*
 * Serves plain DNS over UDP and TCP on one port: each query is parsed, recorded in the journal and
 * handed to DnsService::answer, whose callback writes the reply back. TCP connections carry
 * two-byte length-prefixed messages in both directions and are closed after a malformed one or a
 * quiet spell.
 */
#include "tools/standin/plain_dns_server.h"

#include "tools/standin/dns_message.h"
#include "tools/standin/dns_service.h"
#include "tools/standin/request_journal.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace pelmora::standin {

PlainDnsServer::PlainDnsServer(DnsService* dns, RequestJournal* journal, QObject* parent)
    : QObject(parent)
    , m_dns(dns)
    , m_journal(journal) {
    connect(&m_udp, &QUdpSocket::readyRead, this, &PlainDnsServer::readDatagrams);
    connect(&m_tcp, &QTcpServer::newConnection, this, &PlainDnsServer::acceptConnections);
}

bool PlainDnsServer::listen(const QHostAddress& address, quint16 port, QString* error) {
    if (!m_udp.bind(address, port, QAbstractSocket::DontShareAddress)) {
        *error = QStringLiteral("UDP %1: %2").arg(port).arg(m_udp.errorString());
        return false;
    }
    // TCP takes the port UDP actually got, so a requested port of 0 still ends with both on one
    // port; if TCP fails, UDP is closed, leaving nothing bound.
    if (!m_tcp.listen(address, m_udp.localPort())) {
        *error = QStringLiteral("TCP %1: %2").arg(m_udp.localPort()).arg(m_tcp.errorString());
        m_udp.close();
        return false;
    }
    return true;
}

void PlainDnsServer::readDatagrams() {
    while (m_udp.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_udp.receiveDatagram(65536);
        const QByteArray wire = datagram.data();
        const QHostAddress peer = datagram.senderAddress();
        const quint16 peerPort = static_cast<quint16>(datagram.senderPort());
        QString error;
        const std::optional<DnsQuery> query = parseDnsQuery(wire, &error);
        if (!query) {
            // A bad datagram is recorded with status 0 and answered with FORMERR only when the
            // builder returns a non-empty message; otherwise nothing is sent.
            m_journal->recordUnexpected(QStringLiteral("udp"), peer, {}, {}, 0,
                                        QStringLiteral("malformed DNS query: %1").arg(error));
            if (const QByteArray formErr = buildFormErrResponse(wire); !formErr.isEmpty())
                m_udp.writeDatagram(formErr, peer, peerPort);
            continue;
        }
        m_journal->recordDnsQuery(QStringLiteral("udp"), peer, *query);
        m_dns->answer(*query, wire, this, [this, peer, peerPort](const QByteArray& reply) {
            m_udp.writeDatagram(reply, peer, peerPort);
        });
    }
}

void PlainDnsServer::acceptConnections() {
    while (QTcpSocket* socket = m_tcp.nextPendingConnection())
        serveConnection(socket);
}

void PlainDnsServer::serveConnection(QTcpSocket* socket) {
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // The idle timer is a child of the socket and restarts on every read, so 30 s without data
    // closes the connection, and the socket then deletes itself.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->start(kIdleTimeoutMs);
    connect(idle, &QTimer::timeout, socket, &QTcpSocket::disconnectFromHost);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The buffer is shared so it outlives each call and carries a partial message over to the next
    // read.
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, idle, buffer] {
        idle->start(kIdleTimeoutMs);
        buffer->append(socket->readAll());
        while (buffer->size() >= 2) {
            // Big-endian length: bytes 0x00 0x1D mean 29, so the message is complete once 31 bytes
            // are buffered; until then it waits for more data.
            const qsizetype length =
                (static_cast<quint8>(buffer->at(0)) << 8) | static_cast<quint8>(buffer->at(1));
            if (buffer->size() < length + 2)
                return;
            const QByteArray wire = buffer->mid(2, length);
            buffer->remove(0, length + 2);
            QString error;
            const std::optional<DnsQuery> query = parseDnsQuery(wire, &error);
            if (!query) {
                m_journal->recordUnexpected(QStringLiteral("tcp"), socket->peerAddress(), {}, {}, 0,
                                            QStringLiteral("malformed DNS query: %1").arg(error));
                // A malformed message ends the connection, dropping whatever follows it in the
                // buffer.
                socket->disconnectFromHost();
                return;
            }
            m_journal->recordDnsQuery(QStringLiteral("tcp"), socket->peerAddress(), *query);
            QPointer<QTcpSocket> guarded(socket);
            m_dns->answer(*query, wire, socket, [guarded](const QByteArray& reply) {
                // The answer can arrive after the peer left or the socket was deleted; the
                // QPointer is null then, and the reply is dropped.
                if (!guarded || guarded->state() != QAbstractSocket::ConnectedState)
                    return;
                QByteArray framed;
                framed.append(static_cast<char>((reply.size() >> 8) & 0xFF));
                framed.append(static_cast<char>(reply.size() & 0xFF));
                framed.append(reply);
                guarded->write(framed);
            });
        }
    });
}

} // namespace pelmora::standin
