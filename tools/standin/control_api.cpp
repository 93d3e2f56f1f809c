/*
 * Carries control requests from the route table to their handlers and answers them as compact
 * JSON. addControlTable wraps each ControlRoute in a callback that builds a ControlCall and parses
 * a POST, PUT or PATCH body into an object before running the handler. Handlers answer through
 * reply or fail and validate with check or copyFields. settingsRoutes builds such a table over a
 * settings object the caller owns. ControlApi::addRoutes builds one over the fault plan, the
 * request journal, the bound ports and the reset hooks.
 */
#include "tools/standin/control_api.h"

#include "tools/standin/fault_plan.h"
#include "tools/standin/request_journal.h"
#include "tools/standin/route_table.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace pelmora::standin {

// Every answer is the one-line compact JSON followed by a newline.
void ControlCall::reply(const QJsonObject& object) const {
    exchange->respond(
        HttpResponse::json(200, QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n'));
}

void ControlCall::fail(int status, const QString& message) const {
    const QJsonObject error{{QStringLiteral("error"), message}};
    exchange->respond(
        HttpResponse::json(status, QJsonDocument(error).toJson(QJsonDocument::Compact) + '\n'));
}

// Fields are tried in list order and the first with a non-empty problem() is reported alone, even
// when later fields are also wrong.
bool ControlCall::check(const QList<JsonField>& fields) const {
    for (const JsonField& field : fields) {
        if (!field.problem(body).isEmpty()) {
            fail(400, field.rule());
            return false;
        }
    }
    return true;
}

// Nothing is copied unless every field passes, so a refused PUT leaves target untouched. Keys
// absent from the body keep their old values, which makes a PUT a partial update.
bool ControlCall::copyFields(const QList<JsonField>& fields, QJsonObject& target) const {
    if (!check(fields))
        return false;
    for (const JsonField& field : fields) {
        if (body.contains(field.key))
            target.insert(field.key, body.value(field.key));
    }
    return true;
}

void addControlTable(RouteTable& routes, const QList<ControlRoute>& table) {
    for (const ControlRoute& route : table) {
        // The route is captured by value, so each callback keeps its own copy after the table list
        // is gone.
        routes.add(
            route.method, route.path, RouteTable::Match::Exact, [route](HttpExchange* exchange) {
                const HttpRequest& request = exchange->request();
                // hasBody is true for any non-empty body whatever the method, but only POST, PUT
                // and PATCH bodies are parsed; for other methods call.body stays {}.
                ControlCall call{exchange,
                                 {},
                                 !request.body.isEmpty(),
                                 *RouteTable::pathValues(route.path, request.path)};
                const bool takesBody = request.method == "POST" || request.method == "PUT" ||
                                       request.method == "PATCH";
                if (takesBody && call.hasBody) {
                    QJsonParseError error{};
                    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
                    // A body that parses but is an array or a scalar is refused like malformed
                    // JSON, and the handler never runs.
                    if (error.error != QJsonParseError::NoError || !document.isObject()) {
                        call.fail(400, QStringLiteral("the body must be one JSON object"));
                        return;
                    }
                    call.body = document.object();
                }
                route.handle(call);
            });
    }
}

// Both routes read and write the caller's object through the pointer, so it must outlive the route
// table.
QList<ControlRoute> settingsRoutes(const QString& path, QJsonObject* settings,
                                   const QList<JsonField>& fields) {
    return {
        {"GET", path, [settings](ControlCall& call) { call.reply(*settings); }},
        {"PUT", path,
         [settings, fields](ControlCall& call) {
             if (call.copyFields(fields, *settings))
                 call.reply(*settings);
         }},
    };
}

void ControlApi::addRoutes(RouteTable& routes) {
    // The fault list is rebuilt on each call, so every fault route answers with the plan as it
    // stands after its own change.
    const auto faults = [this] {
        return QJsonObject{{QStringLiteral("faults"), m_faults->toJson()}};
    };
    const QList<ControlRoute> table{
        {"GET", QStringLiteral("/queries"),
         [this](ControlCall& call) {
             call.reply({{QStringLiteral("queries"), m_journal->queries()}});
         }},
        {"GET", QStringLiteral("/unexpected"),
         [this](ControlCall& call) {
             call.reply({{QStringLiteral("unexpected"), m_journal->unexpected()}});
         }},
        {"GET", QStringLiteral("/faults"), [faults](ControlCall& call) { call.reply(faults()); }},
        {"POST", QStringLiteral("/faults"),
         [this, faults](ControlCall& call) {
             QString error;
             // An invalid rule is refused 400 with the parser's message, and nothing is added to
             // the plan.
             std::optional<FaultRule> rule = FaultRule::fromJson(call.body, &error);
             if (!rule)
                 return call.fail(400, error);
             m_faults->add(std::move(*rule));
             call.reply(faults());
         }},
        {"DELETE", QStringLiteral("/faults"),
         [this, faults](ControlCall& call) {
             m_faults->clear();
             call.reply(faults());
         }},
        {"POST", QStringLiteral("/reset"),
         [this](ControlCall& call) {
             // Faults and journal are cleared first, then the hooks run in registration order; the
             // answer is an empty object.
             m_faults->clear();
             m_journal->clear();
             for (const auto& hook : std::as_const(m_resetHooks))
                 hook();
             call.reply({});
         }},
        {"GET", QStringLiteral("/ports"), [this](ControlCall& call) { call.reply(m_ports); }},
    };
    addControlTable(routes, table);
}

} // namespace pelmora::standin
