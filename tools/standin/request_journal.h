#pragma once

#include "tools/standin/dns_message.h"
#include "tools/standin/http_exchange.h"

#include <QJsonArray>
#include <QJsonObject>

namespace pelmora::standin {

/// What the stand-in saw: every DNS question it was asked (over DoH or plain
/// DNS) and every request it did not expect. Tests read both through the
/// control channel; an unexpected request is a fault of the client under test.
class RequestJournal {
public:
    /// A DoH query that reached the endpoint and parsed; `device` is the id
    /// of the device whose address it was sent to, or null.
    void recordDohQuery(const HttpRequest& request, const DnsQuery& query,
                        const QJsonValue& device);
    /// A plain-DNS query; `via` is "udp" or "tcp".
    void recordDnsQuery(const QString& via, const QHostAddress& peer, const DnsQuery& query);

    /// A request the stand-in refused. `status` is what it answered (0 when it
    /// answered nothing, such as a plain-DNS message it could not read).
    void recordUnexpected(const QString& via, const QHostAddress& peer, const QByteArray& method,
                          const QByteArray& target, int status, const QString& reason);
    void recordUnexpected(const HttpRequest& request, int status, const QString& reason);

    QJsonArray queries() const { return m_queries; }
    QJsonArray unexpected() const { return m_unexpected; }
    void clear();

private:
    /// The fields every query entry has, with the next sequence number.
    QJsonObject queryEntry(const QString& via, const QHostAddress& peer, const DnsQuery& query);

    QJsonArray m_queries;
    QJsonArray m_unexpected;
    qint64 m_sequence = 0;
};

/// The address as clients write it: IPv4-mapped IPv6 addresses in IPv4 form.
QString peerText(const QHostAddress& address);

} // namespace pelmora::standin
