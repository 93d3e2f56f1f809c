#pragma once

#include "tools/standin/accounts.h"
#include "tools/standin/http_exchange.h"
#include "tools/standin/json_fields.h"
#include "tools/standin/multipart_form.h"
#include "tools/standin/route_table.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace pelmora::standin {

class ApiContext;
class FaultPlan;
class RequestJournal;

/// One of the service's refusals: `status` with {"detail":{"message":
/// message,"reason": reason}}; the message is Persian, shown to the user
/// unchanged.
struct ApiRefusal {
    int status = 0;
    QString reason;
    QString message;
};

/// Who may call a route. `Account` routes need "Authorization: Bearer <valid
/// access token>", else 401 token_invalid (after the faults); every request
/// that carries a valid one counts as one of that account's `requests`,
/// whatever becomes of it.
enum class ApiAccess { Public, Account };

/// How a route's POST, PUT or PATCH body is sent: one JSON object, or a
/// multipart/form-data form whose text parts the route reads as if they
/// were the texts of a JSON object and whose file parts it keeps by name.
enum class ApiBody { Json, Form };

/// One API request that passed the common checks, and the way to answer it.
struct ApiCall {
    ApiContext* api = nullptr;
    HttpExchange* exchange = nullptr;
    QJsonObject body; // the JSON object sent, or a form's text parts; empty without a body
    bool hasBody = false;
    QList<FormFile> files;      // a form's file parts, in the order sent
    QJsonObject query;          // query items, each value a text (a list when repeated)
    QString bearerToken;        // from "Authorization: Bearer …"; empty without one
    QStringList pathValues;     // the route pattern's placeholders, in order
    qint64 id = 0;              // the "{id}" of the path; 0 without one
    Account* account = nullptr; // `Account` routes, when answered: the caller
    int limit = 0;              // paged routes: the page asked for
    int offset = 0;

    const HttpRequest& request() const { return exchange->request(); }
    /// The body's text `key`, trimmed; empty when it is not a text.
    QString text(const QString& key) const;

    /// `status` with `object` as JSON.
    void reply(int status, const QJsonObject& object) const;
    /// 204, no body.
    void noContent() const;
    /// Answers with one of the service's refusals.
    void fail(const ApiRefusal& refusal) const;
    /// The same, with `extra` members in the `detail` object beside
    /// `message` and `reason` (such as {"shortfall_irr": n}).
    void fail(const ApiRefusal& refusal, const QJsonObject& extra) const;
    /// A refusal the client should never cause: `status` with {"detail":
    /// detail}, recorded as unexpected for `why`.
    void refuse(int status, const QJsonValue& detail, const QString& why) const;
    /// The item of `items` with the path's id, or none once answered with
    /// `notFound`.
    template <typename T> T* find(QList<T>& items, const ApiRefusal& notFound) const;
    /// The page of `items` asked for, as the service sends lists:
    /// {"total": all items, key: the items from `offset`, at most `limit`}.
    QJsonObject page(const QJsonArray& items, const QString& key) const;

    /// Set for a route that acts at once: the reply is kept here until the
    /// fault plan lets it go.
    std::shared_ptr<std::optional<HttpResponse>> held = {};

private:
    void send(const HttpResponse& response) const;
};

/// The first item of `items` that `test` accepts, or null.
template <typename T, typename Test> T* findIf(QList<T>& items, Test test) {
    const auto found = std::find_if(items.begin(), items.end(), test);
    return found == items.end() ? nullptr : &*found;
}

/// The item of `items` whose `id` is `id`, or null.
template <typename T> T* findById(QList<T>& items, qint64 id) {
    return findIf(items, [id](const T& item) { return item.id == id; });
}

/// Removes the item of `items` whose `id` is `id`, if there is one.
template <typename T> void removeById(QList<T>& items, qint64 id) {
    items.removeIf([id](const T& item) { return item.id == id; });
}

template <typename T> T* ApiCall::find(QList<T>& items, const ApiRefusal& notFound) const {
    T* item = findById(items, id);
    if (!item)
        fail(notFound);
    return item;
}

/// One route of an API area.
struct ApiRoute {
    QByteArray method;
    QString path; // a RouteTable pattern ("/api/user/devices/{id}")
    ApiAccess access = ApiAccess::Account;
    /// `Form`: a body, when sent, must be multipart/form-data, else it is
    /// refused 400 {"detail":{"message","reason":"multipart_required"}} and
    /// recorded as unexpected; `fields` then checks its text parts.
    ApiBody bodyType = ApiBody::Json;
    /// Body keys the route needs. A request without one, or with a value of
    /// another type, is refused 422 with the service's list of field errors
    /// and recorded as unexpected, before the faults and the token.
    QList<JsonField> fields = {};
    /// Reads the query's `limit` (1 to 100, default `pageSize`) and `offset`
    /// (from 0, default 0) into the call, refusing others 422 like a body
    /// field; 0 for a route that sends no list.
    int pageSize = 0;
    /// Runs at once for a request that passed every check (a counter that
    /// counts whatever the faults do); it may refuse the request.
    std::function<void(ApiCall&)> arrive = {};
    /// The answer, through the fault plan: a fault may delay it or take its
    /// place, so a faulted request changes no state.
    std::function<void(ApiCall&)> answer = {};
    /// The service acts when the request arrives and a fault that only
    /// delays (`answer` with `delay_ms`) holds back the reply alone: the
    /// token check and `answer` run at once, so their effect stays even when
    /// the client gives up waiting (a payment made whose reply was lost).
    /// Faults that take the answer's place still change no state.
    bool actsAtOnce = false;
};

/// What every API area shares: the client-header check, the JSON body rule,
/// the accounts and their tokens, the fault plan and the log of API requests.
///
/// A request on an API route must carry X-Auth-Mode "bearer", X-Platform
/// "windows", a non-empty X-App-Version and X-Channel "direct" or "myket",
/// else it is answered 400 {"detail":"missing client headers"}. A body sent
/// with POST, PUT or PATCH must be one JSON object (a multipart form on the
/// routes that take one), and GET and DELETE carry none, else 400
/// {"detail":"malformed JSON body"}. Both refusals are
/// recorded as unexpected. Then come, in this order: the account's count,
/// the route's fields and page, its `arrive` step, the fault plan, the token
/// check and its `answer`.
class ApiContext {
public:
    ApiContext(RequestJournal* journal, FaultPlan* faults)
        : m_journal(journal)
        , m_faults(faults) {}

    /// Adds the routes of one API area.
    void add(RouteTable& routes, const QList<ApiRoute>& table);

    AccountBook& accounts() { return m_accounts; }

    /// Every API request that reached a route, oldest first:
    /// {"seq","method","path","target","http","authorization" (whether the
    /// header was present),"token" (the bearer token, "" without one),
    /// "account" (the account whose valid access token it carried, or ""),
    /// "time"}. Token values go only here, never to the log output.
    QJsonArray requestLog() const { return m_log; }
    /// API requests since the last reset.
    qsizetype requestCount() const { return m_log.size(); }
    /// Forgets the request log and every account.
    void clear();

private:
    friend struct ApiCall;

    void arrive(const ApiRoute& route, HttpExchange* exchange);
    /// Reads a form route's body into the call; refuses it 400 when the
    /// body is not multipart/form-data.
    bool readForm(ApiCall& call);
    /// Refuses the call 422 when its body or query breaks the route's rules.
    bool checkFields(const ApiRoute& route, ApiCall& call);

    RequestJournal* m_journal;
    FaultPlan* m_faults;
    AccountBook m_accounts;
    QJsonArray m_log;
    qint64 m_sequence = 0;
};

} // namespace pelmora::standin
