/*
 * Resolves one parsed query at a time: the zone is tried first, then the upstream forwarder, and
 * otherwise the answer is NXDOMAIN, with the result handed to the caller's reply callback.
 * Forwarding uses a fresh UDP socket and a single-shot timer for each question. These share a
 * once-only finish step, so whichever comes first of the upstream reply, the timeout or a send
 * failure decides the response and frees the socket.
 */
#include "tools/standin/dns_service.h"

#include <QNetworkDatagram>
#include <QPointer>
#include <QTimer>
#include <QUdpSocket>
#include <memory>

namespace pelmora::standin {

DnsService::DnsService(Zone zone, std::optional<SocketEndpoint> upstream, QObject* parent)
    : QObject(parent)
    , m_zone(std::move(zone))
    , m_upstream(std::move(upstream)) {}

void DnsService::answer(const DnsQuery& query, const QByteArray& wire, QObject* context,
                        std::function<void(const QByteArray&)> reply) {
    // Only standard queries (opcode 0) are served; any other opcode gets a non-authoritative
    // NOTIMP.
    if (query.opcode() != 0) {
        reply(buildDnsResponse(query, DnsRcode::NotImp, {}, false));
        return;
    }
    // The zone yields nothing for names it does not own, so only those names fall through to
    // forwarding.
    if (std::optional<QByteArray> own = m_zone.answer(query)) {
        reply(*own);
        return;
    }
    if (m_upstream) {
        askUpstream(query, wire, context, std::move(reply));
        return;
    }
    reply(buildDnsResponse(query, DnsRcode::NxDomain, {}, false));
}

void DnsService::askUpstream(const DnsQuery& query, const QByteArray& wire, QObject* context,
                             std::function<void(const QByteArray&)> reply) {
    // One socket per question: its ephemeral port and the echoed id together
    // tie the reply to the question.
    auto* socket = new QUdpSocket(this);
    // The wildcard bind address takes the upstream's address family, so an IPv6 upstream is
    // reached from an IPv6 socket.
    const QHostAddress any = m_upstream->address.protocol() == QAbstractSocket::IPv6Protocol
                                 ? QHostAddress(QHostAddress::AnyIPv6)
                                 : QHostAddress(QHostAddress::AnyIPv4);
    // The deadline is a child of the socket, so freeing the socket in finish also stops and frees
    // the timer.
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    QPointer<QObject> guard(context);
    // This flag is shared by the timeout, the reply handler and the send-failure path. The first
    // of them to call finish wins and later calls do nothing, so reply runs at most once.
    auto done = std::make_shared<bool>(false);
    auto finish = [socket, guard, done, reply = std::move(reply)](const QByteArray& response) {
        if (*done)
            return;
        *done = true;
        socket->deleteLater();
        // The socket is freed even when context is gone; only the callback is skipped.
        if (guard)
            reply(response);
    };
    const QByteArray servFail = buildDnsResponse(query, DnsRcode::ServFail, {}, false);
    connect(deadline, &QTimer::timeout, socket, [finish, servFail] { finish(servFail); });
    connect(socket, &QUdpSocket::readyRead, socket, [socket, finish, id = query.id] {
        while (socket->hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket->receiveDatagram();
            // Datagrams carrying another id are read and dropped; the first match is passed back
            // byte for byte.
            if (dnsMessageId(datagram.data()) == id) {
                finish(datagram.data());
                return;
            }
        }
    });
    // Port 0 asks the system for an ephemeral port. A send that writes fewer bytes than the query
    // counts as a failure and answers SERVFAIL at once, before the deadline is ever started.
    if (!socket->bind(any, 0) ||
        socket->writeDatagram(wire, m_upstream->address, m_upstream->port) != wire.size()) {
        qWarning("standin: could not ask the upstream resolver: %s",
                 qPrintable(socket->errorString()));
        finish(servFail);
        return;
    }
    deadline->start(kUpstreamTimeoutMs);
}

} // namespace pelmora::standin
