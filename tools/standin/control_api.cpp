#include "tools/standin/control_api.h"

#include "tools/standin/fault_plan.h"
#include "tools/standin/request_journal.h"
#include "tools/standin/route_table.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace pelmora::standin {

void ControlCall::reply(const QJsonObject& object) const {
    exchange->respond(
        HttpResponse::json(200, QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n'));
}

void ControlCall::fail(int status, const QString& message) const {
    const QJsonObject error{{QStringLiteral("error"), message}};
    exchange->respond(
        HttpResponse::json(status, QJsonDocument(error).toJson(QJsonDocument::Compact) + '\n'));
}

void addControlTable(RouteTable& routes, const QList<ControlRoute>& table) {
    for (const ControlRoute& route : table) {
        routes.add(
            route.method, route.path, RouteTable::Match::Exact, [route](HttpExchange* exchange) {
                const HttpRequest& request = exchange->request();
                ControlCall call{exchange,
                                 {},
                                 !request.body.isEmpty(),
                                 *RouteTable::pathValues(route.path, request.path)};
                const bool takesBody = request.method == "POST" || request.method == "PUT" ||
                                       request.method == "PATCH";
                if (takesBody && call.hasBody) {
                    QJsonParseError error{};
                    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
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

void ControlApi::addRoutes(RouteTable& routes) {
    const auto faults = [this] {
        return QJsonObject{{QStringLiteral("faults"), m_faults->toJson()}};
    };
    addControlTable(
        routes,
        {
            {"GET", QStringLiteral("/queries"),
             [this](ControlCall& call) {
                 call.reply({{QStringLiteral("queries"), m_journal->queries()}});
             }},
            {"GET", QStringLiteral("/unexpected"),
             [this](ControlCall& call) {
                 call.reply({{QStringLiteral("unexpected"), m_journal->unexpected()}});
             }},
            {"GET", QStringLiteral("/faults"),
             [faults](ControlCall& call) { call.reply(faults()); }},
            {"POST", QStringLiteral("/faults"),
             [this, faults](ControlCall& call) {
                 QString error;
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
                 m_faults->clear();
                 m_journal->clear();
                 for (const auto& hook : std::as_const(m_resetHooks))
                     hook();
                 call.reply({});
             }},
            {"GET", QStringLiteral("/ports"), [this](ControlCall& call) { call.reply(m_ports); }},
        });
}

} // namespace pelmora::standin
