#pragma once

#include "tools/standin/dns_message.h"
#include "tools/standin/zone.h"

#include <QHostAddress>
#include <QObject>
#include <functional>
#include <optional>

namespace pelmora::standin {

struct SocketEndpoint {
    QHostAddress address;
    quint16 port = 0;
};

/// Answers DNS queries for both the DoH endpoint and the plain-DNS listener:
/// names in the zone from the zone, every other name from the upstream
/// resolver when there is one (the query is passed on unchanged and its
/// reply returned unchanged), NXDOMAIN otherwise.
class DnsService : public QObject {
    Q_OBJECT
public:
    DnsService(Zone zone, std::optional<SocketEndpoint> upstream, QObject* parent = nullptr);

    const Zone& zone() const { return m_zone; }

    /// Calls `reply` with the response to `query` (whose bytes are `wire`),
    /// at once or, for an upstream question, once the upstream answered: a
    /// SERVFAIL response when it did not within kUpstreamTimeoutMs. `reply` is
    /// not called once `context` is gone.
    void answer(const DnsQuery& query, const QByteArray& wire, QObject* context,
                std::function<void(const QByteArray&)> reply);

    static constexpr int kUpstreamTimeoutMs = 4000;

private:
    void askUpstream(const DnsQuery& query, const QByteArray& wire, QObject* context,
                     std::function<void(const QByteArray&)> reply);

    Zone m_zone;
    std::optional<SocketEndpoint> m_upstream;
};

} // namespace pelmora::standin
