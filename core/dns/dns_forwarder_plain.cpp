// The forwarder's plain pass: client queries sent unencrypted to the
// network's own DNS servers while a captive portal's sign-in page is found,
// and the target of a resolver check.
#include "core/dns/dns_forwarder.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>
#include <QNetworkDatagram>
#include <QUdpSocket>

Q_DECLARE_LOGGING_CATEGORY(lcForwarder)

namespace pelmora {

// Keeps only servers a query could usefully go to; when none is left it returns early, so a pass
// already open stays as it was.
void DnsForwarder::openPlainPass(QList<QHostAddress> servers,
                                 std::chrono::steady_clock::time_point until) {
    // Never the forwarder itself: a query sent there would come back here.
    QList<QHostAddress> usable;
    for (const QHostAddress& server : servers) {
        // Skips a null address, the IPv6 loopback address and, when the forwarder is bound, its
        // own bound address.
        if (server.isNull() || server == QHostAddress(QHostAddress::LocalHostIPv6) ||
            (m_boundAddress && server == QHostAddress(*m_boundAddress)))
            continue;
        usable.append(server);
    }
    if (usable.isEmpty())
        return;
    // `until` is a steady-clock point, so plainPassOpen turns false by itself once that point
    // passes, even before closePlainPass runs.
    m_plainPass = PlainPass{usable, until};
    qCInfo(lcForwarder, "forwarder: the plain pass is open to %lld network server(s)",
           static_cast<long long>(usable.size()));
}

void DnsForwarder::closePlainPass() {
    if (m_plainPass)
        qCInfo(lcForwarder, "forwarder: the plain pass is closed; queries go to the resolver");
    // Resetting an empty pass does nothing, so this may be called any number of times; only a pass
    // that was open gets logged.
    m_plainPass.reset();
}

bool DnsForwarder::plainPassOpen() const {
    // An expired pass still holds its servers; plainRelay reads m_plainPass without checking the
    // time.
    return m_plainPass && std::chrono::steady_clock::now() < m_plainPass->until;
}

// Keeps separate answered and failed tallies for the plain pass and for the resolver path.
void DnsForwarder::count(bool answered, bool plain) {
    if (plain)
        ++(answered ? m_plainAnswered : m_plainFailed);
    else
        ++(answered ? m_answered : m_failed);
}

QCoro::Task<std::optional<QByteArray>> DnsForwarder::plainRelay(QByteArray query,
                                                                DnsQuestion question) {
    // The ticket turns false if the forwarder goes away during a wait; the relay checks it after
    // each co_await before going on.
    const Guard::Ticket alive = m_guard.ticket();
    // The servers are copied here, so closing or reopening the pass mid-relay does not change the
    // list being tried; with no pass the loop runs zero times and nullopt comes back.
    const QList<QHostAddress> servers = m_plainPass ? m_plainPass->servers : QList<QHostAddress>();
    const quint16 id = dnsMessageId(query);
    for (const QHostAddress& server : servers) {
        QUdpSocket socket;
        // A failed or short send moves straight on to the next server.
        if (socket.writeDatagram(query, server, 53) != query.size())
            continue;
        // Each server gets its own full plainWait: with two servers and a plainWait of 2 s, a
        // query nobody answers takes about 4 s.
        const auto deadline = std::chrono::steady_clock::now() + m_config.timings.plainWait;
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            if (!socket.hasPendingDatagrams()) {
                // Waits for readyRead no longer than the time left; an empty optional from the
                // await means the wait timed out.
                auto waiting = qCoro(&socket, &QUdpSocket::readyRead, left);
                const bool readable = (co_await std::move(waiting)).has_value();
                if (!alive)
                    co_return std::nullopt;
                if (!readable)
                    break;
            }
            // Drains every queued datagram; stray or mismatched ones are dropped, and waiting
            // resumes with whatever time remains.
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram datagram = socket.receiveDatagram();
                // Only the server asked, and only the answer to this query.
                if (datagram.senderAddress().isEqual(server, QHostAddress::TolerantConversion) &&
                    datagram.senderPort() == 53 && !whyNotTheAnswer(id, question, datagram.data()))
                    co_return datagram.data();
            }
        }
    }
    co_return std::nullopt;
}

// Describes where a resolver check connects: the current bootstrap address when any is configured,
// the resolver URL's host, its port and whether it uses TLS.
ResolverCheckTarget DnsForwarder::checkTarget() const {
    ResolverCheckTarget target;
    if (!m_config.bootstrap.isEmpty())
        target.address = m_config.bootstrap.at(m_bootstrapIndex).address;
    // Any scheme other than http counts as TLS; port() falls back to 443 or 80 when the URL names
    // no port.
    const bool tls = m_config.resolverUrl.scheme() != QLatin1String("http");
    target.tls = tls;
    target.port = quint16(m_config.resolverUrl.port(tls ? 443 : 80));
    target.host = m_config.resolverUrl.host();
    target.extraCaPath = m_config.extraCaPath;
    target.limit = m_config.timings.dohConnect;
    return target;
}

} // namespace pelmora
