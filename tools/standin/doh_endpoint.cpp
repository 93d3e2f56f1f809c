/*
 * Serves DNS-over-HTTPS POSTs by screening each request in a fixed order: authority, content type,
 * accept, then the query body. A refusal is journaled and answered in plain text. A good query is
 * journaled and shown to the query observer before the fault plan decides how the exchange ends.
 * When the plan lets the query through, DnsService produces the reply, which is sent as the 200
 * body and reported to the answer observer with its timing.
 */
#include "tools/standin/doh_endpoint.h"

#include "tools/standin/dns_service.h"
#include "tools/standin/fault_plan.h"
#include "tools/standin/request_journal.h"
#include "tools/standin/route_table.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>

namespace pelmora::standin {

namespace {

const QByteArray kDnsMessage = QByteArrayLiteral("application/dns-message");

/// The media type without parameters, in lower case.
QByteArray mediaType(const QByteArray& headerValue) {
    // Parameters and surrounding spaces are cut, so "Application/DNS-Message; charset=x " becomes
    // "application/dns-message".
    QByteArray type = headerValue;
    if (const qsizetype semicolon = type.indexOf(';'); semicolon >= 0)
        type.truncate(semicolon);
    return type.trimmed().toLower();
}

bool acceptsDnsMessage(const QByteArray& accept) {
    // A missing or empty Accept header counts as accepting anything.
    if (accept.isEmpty())
        return true;
    // Each comma-separated item is compared without its parameters, so a q value on an item has no
    // effect. The exact type, or a wildcard covering it, is enough.
    for (const QByteArray& item : accept.split(',')) {
        const QByteArray type = mediaType(item);
        if (type == kDnsMessage || type == "application/*" || type == "*/*")
            return true;
    }
    return false;
}

} // namespace

DohEndpoint::DohEndpoint(DnsService* dns, RequestJournal* journal, FaultPlan* faults)
    : m_dns(dns)
    , m_journal(journal)
    , m_faults(faults) {}

void DohEndpoint::addRoutes(RouteTable& routes) {
    // The subtree match sends POSTs to /dns-query and to the per-device paths below it into
    // handle. The route keeps this, so the endpoint must outlive the table's use of it.
    routes.add(QByteArrayLiteral("POST"), kPath, RouteTable::Match::Subtree,
               [this](HttpExchange* exchange) { handle(exchange); });
}

void DohEndpoint::refuse(HttpExchange* exchange, int status, const QString& reason) {
    m_journal->recordUnexpected(exchange->request(), status, reason);
    exchange->respond(HttpResponse::text(status, reason.toUtf8() + '\n'));
}

bool DohEndpoint::authorityIsResolver(const QByteArray& authority) const {
    // host, host:port, [v6]:port; only the host part counts.
    QString host = QString::fromLatin1(authority).toLower();
    // A bracketed authority is an IPv6 literal, so it is never the resolver host.
    if (host.startsWith(QLatin1Char('[')))
        return false;
    // Drops a port after the last colon, so "r.test:443" leaves "r.test".
    if (const qsizetype colon = host.lastIndexOf(QLatin1Char(':')); colon >= 0)
        host.truncate(colon);
    const QString& resolver = m_dns->zone().resolverHost();
    // With resolver "r.test", both "r.test" and "a.r.test" pass, but "xr.test" does not, since a
    // dot must come before the resolver name.
    return host == resolver || host.endsWith(QLatin1Char('.') + resolver);
}

void DohEndpoint::handle(HttpExchange* exchange) {
    // Timing starts before any check, so the elapsed time given to the answer observer includes
    // the fault plan's delay and any upstream wait.
    const qint64 arrivedAt = QDateTime::currentMSecsSinceEpoch();
    QElapsedTimer clock;
    clock.start();
    const HttpRequest& request = exchange->request();
    if (!authorityIsResolver(request.authority)) {
        refuse(exchange, 421,
               QStringLiteral("authority \"%1\" is not the resolver host %2")
                   .arg(QString::fromLatin1(request.authority), m_dns->zone().resolverHost()));
        return;
    }
    const QByteArray contentType = request.header("content-type");
    if (mediaType(contentType) != kDnsMessage) {
        refuse(exchange, 415,
               QStringLiteral("content-type is \"%1\", not application/dns-message")
                   .arg(QString::fromLatin1(contentType)));
        return;
    }
    if (!acceptsDnsMessage(request.header("accept"))) {
        refuse(exchange, 406,
               QStringLiteral("accept \"%1\" does not include application/dns-message")
                   .arg(QString::fromLatin1(request.header("accept"))));
        return;
    }
    QString error;
    const std::optional<DnsQuery> query = parseDnsQuery(request.body, &error);
    if (!query) {
        refuse(exchange, 400, QStringLiteral("malformed DNS query: %1").arg(error));
        return;
    }
    // The query is recorded and observed before the fault plan runs, so faulted queries are
    // journaled too; only answered ones reach the answer observer.
    const QJsonValue device = m_deviceLookup ? m_deviceLookup(request.path) : QJsonValue();
    m_journal->recordDohQuery(request, *query, device);
    if (m_queryObserver)
        m_queryObserver(*query, device);

    m_faults->apply(exchange, [this, query = *query, device, arrivedAt, clock](HttpExchange* open) {
        // The exchange may be gone by the time an upstream reply arrives. Passing it as the
        // context, and checking the guard, keeps a reply from reaching a destroyed exchange.
        QPointer<HttpExchange> guarded(open);
        // The raw request body is the wire form handed on, so an upstream resolver sees the
        // query's bytes unchanged.
        m_dns->answer(query, open->request().body, open,
                      [this, guarded, query, device, arrivedAt, clock](const QByteArray& reply) {
                          if (!guarded)
                              return;
                          guarded->respond({200, kDnsMessage, reply, {}});
                          if (m_answerObserver)
                              m_answerObserver(query, device, arrivedAt, clock.elapsed());
                      });
    });
}

} // namespace pelmora::standin
