#pragma once

#include "core/dns/dns_probe.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QObject>
#include <QUdpSocket>
#include <QtTest>
#include <optional>

namespace pelmora::test {

/// A network's own plain DNS server, as a café's router runs it: answers
/// every A query on UDP with `answer`, and counts what it was asked, by
/// name too (the system's own lookups may reach it as well).
class PlainDnsServer : public QObject {
public:
    PlainDnsServer(const QHostAddress& address, QHostAddress answer)
        : m_answer(std::move(answer)) {
        m_bound = m_socket.bind(address, 53);
        connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
            while (m_socket.hasPendingDatagrams()) {
                const QNetworkDatagram query = m_socket.receiveDatagram();
                ++m_queries;
                m_asked.append(query.data());
                // From the address asked, as a server bound to it replies.
                m_socket.writeDatagram(replyTo(query.data()), query.senderAddress(),
                                       quint16(query.senderPort()));
            }
        });
    }
    bool bound() const { return m_bound; }
    int queries() const { return m_queries; }
    /// The queries for `name` (as dnsProbeQuery writes it) received so far.
    int queriesFor(const QString& name) const {
        const QByteArray wanted = dnsProbeQuery(0, name).mid(12);
        int n = 0;
        for (const QByteArray& query : m_asked)
            n += query.mid(12) == wanted ? 1 : 0;
        return n;
    }

private:
    QByteArray replyTo(const QByteArray& query) const {
        QByteArray reply = query;
        reply[2] = char(0x81); // a response, recursion desired
        reply[3] = char(0x80); // recursion available, no error
        reply[7] = 1;          // one answer
        const quint32 ip = m_answer.toIPv4Address();
        reply += QByteArray::fromHex("c00c000100010000003c0004");
        for (int shift = 24; shift >= 0; shift -= 8)
            reply += char((ip >> shift) & 0xff);
        return reply;
    }

    QUdpSocket m_socket;
    QHostAddress m_answer;
    bool m_bound = false;
    int m_queries = 0;
    QList<QByteArray> m_asked;
};

/// One datagram to `to`:`port`, and the first datagram back within `waitMs`.
inline std::optional<QByteArray> udpExchange(const QString& to, const QByteArray& query, int waitMs,
                                             quint16 port = 53) {
    QUdpSocket s;
    const QHostAddress target(to);
    s.bind(target.protocol() == QAbstractSocket::IPv6Protocol ? QHostAddress::LocalHostIPv6
                                                              : QHostAddress::LocalHost,
           0);
    s.writeDatagram(query, target, port);
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < waitMs) {
        if (s.hasPendingDatagrams())
            return s.receiveDatagram().data();
        QTest::qWait(10);
    }
    return std::nullopt;
}

/// One A query for `name` straight to `server`:53 over UDP; the reply, or
/// none within `wait`. The loop turns meanwhile.
inline std::optional<QByteArray> askPlain(const QHostAddress& server, const QString& name,
                                          int wait = 2000) {
    return udpExchange(server.toString(), dnsProbeQuery(0x4242, name), wait);
}

} // namespace pelmora::test
