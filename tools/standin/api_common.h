#pragma once

#include "tools/standin/http_exchange.h"
#include "tools/standin/route_table.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

namespace pelmora::standin {

class FaultPlan;
class RequestJournal;

/// An API request that passed the common checks, as its handler sees it.
struct ApiRequest {
    QJsonObject body; // the JSON object sent, empty when no body was sent
    bool hasBody = false;
    QJsonObject query;   // query items, each value a text (a list when repeated)
    QString bearerToken; // from "Authorization: Bearer …"; empty without one
    qint64 logSeq = 0;   // this request's "seq" in ApiContext::requestLog()
};

/// What every API handler table shares: the client-header check, the JSON
/// body rule, the fault plan and the log of API requests.
///
/// A request on an API route must carry X-Auth-Mode "bearer", X-Platform
/// "windows", a non-empty X-App-Version and X-Channel "direct" or "myket",
/// else it is answered 400 {"detail":"missing client headers"}. A body sent
/// with POST, PUT or PATCH must be one JSON object, and GET and DELETE carry
/// none, else 400 {"detail":"malformed JSON body"}. Both refusals are
/// recorded as unexpected. A request that passes goes first to the route's
/// `arrive` step (at once: counting, whatever the faults), then to its
/// `answer` step through the fault plan, which may delay it or put a fault
/// in its place; state changes belong in `answer`, so a faulted request
/// changes nothing.
class ApiContext {
public:
    using Step = std::function<void(HttpExchange*, const ApiRequest&)>;

    ApiContext(RequestJournal* journal, FaultPlan* faults)
        : m_journal(journal)
        , m_faults(faults) {}

    void add(RouteTable& routes, const QByteArray& method, const QString& path, Step answer,
             Step arrive = {});
    /// The same for `path` and every path below it ("/api/user/devices/7");
    /// the handler reads the rest of the path from the exchange's request.
    void addSubtree(RouteTable& routes, const QByteArray& method, const QString& path, Step answer,
                    Step arrive = {});

    /// Every API request that reached a route, oldest first:
    /// {"seq","method","path","target","http","authorization" (whether the
    /// header was present),"token" (the bearer token, "" without one),
    /// "account" (the account whose valid access token it carried, or ""),
    /// "time"}. Token values go only here, never to the log output.
    QJsonArray requestLog() const { return m_log; }
    /// Marks the logged request `logSeq` as made by `accountId`.
    void setLoggedAccount(qint64 logSeq, const QString& accountId);
    /// API requests since the last reset.
    qsizetype requestCount() const { return m_log.size(); }
    void clear();

    /// Answers `status` with {"detail": detail} and records the request as
    /// unexpected, for `reason`.
    void refuse(HttpExchange* exchange, int status, const QJsonValue& detail,
                const QString& reason);

private:
    void addRoute(RouteTable& routes, const QByteArray& method, const QString& path,
                  RouteTable::Match match, Step answer, Step arrive);

    RequestJournal* m_journal;
    FaultPlan* m_faults;
    QJsonArray m_log;
    qint64 m_sequence = 0;
};

/// A JSON reply with `object` as its body.
HttpResponse apiReply(int status, const QJsonObject& object);
/// The service's error reply: {"detail":{"message": message,"reason": reason}}.
HttpResponse apiError(int status, const QString& message, const QString& reason);
/// One entry of the service's list of field errors (a 422 reply's "detail"):
/// {"loc":["body", key],"msg","type"}, `type` being "missing", "string_type"
/// or "string_too_short".
QJsonObject apiFieldError(const QString& key, const QString& type);

} // namespace pelmora::standin
