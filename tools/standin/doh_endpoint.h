#pragma once

#include "tools/standin/dns_message.h"
#include "tools/standin/http_exchange.h"

#include <QJsonValue>
#include <functional>

namespace pelmora::standin {

class DnsService;
class FaultPlan;
class RequestJournal;
class RouteTable;

/// The DNS-over-HTTPS endpoint (RFC 8484, POST only): /dns-query and every
/// path below it, since each device is given a path of its own. A request
/// must name the resolver host (or a name below it) as its authority, never
/// an address (else 421), carry content-type application/dns-message (else
/// 415), accept that type (else 406) and hold one well-formed query (else
/// 400); refusals are recorded as unexpected. A good query is recorded, then
/// answered 200 with the DNS response, unless a fault catches it.
class DohEndpoint {
public:
    /// Names the device whose address `path` is (its id, or null), once for
    /// every query that is recorded; the device's owner may note it as seen.
    using DeviceLookup = std::function<QJsonValue(const QString& path)>;

    DohEndpoint(DnsService* dns, RequestJournal* journal, FaultPlan* faults);

    static inline const QString kPath = QStringLiteral("/dns-query");

    /// Hears every query that is recorded, with the device `DeviceLookup`
    /// named for it (null without one), before it is answered.
    using QueryObserver = std::function<void(const DnsQuery& query, const QJsonValue& device)>;

    /// Hears every query the endpoint answered itself (not one a fault took
    /// the place of), with its device as above, when the answer is sent:
    /// when the query arrived (ms since the epoch) and how long answering it
    /// took, a fault's delay included.
    using AnswerObserver = std::function<void(const DnsQuery& query, const QJsonValue& device,
                                              qint64 arrivedAt, qint64 elapsedMs)>;

    /// Recorded queries carry "device" from `lookup` from now on.
    void setDeviceLookup(DeviceLookup lookup) { m_deviceLookup = std::move(lookup); }
    void setQueryObserver(QueryObserver observer) { m_queryObserver = std::move(observer); }
    void setAnswerObserver(AnswerObserver observer) { m_answerObserver = std::move(observer); }

    void addRoutes(RouteTable& routes);
    void handle(HttpExchange* exchange);

private:
    void refuse(HttpExchange* exchange, int status, const QString& reason);
    bool authorityIsResolver(const QByteArray& authority) const;

    DnsService* m_dns;
    RequestJournal* m_journal;
    FaultPlan* m_faults;
    DeviceLookup m_deviceLookup;
    QueryObserver m_queryObserver;
    AnswerObserver m_answerObserver;
};

} // namespace pelmora::standin
