#include "tools/standin/control_api.h"

#include "tools/standin/fault_plan.h"
#include "tools/standin/request_journal.h"
#include "tools/standin/route_table.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace pelmora::standin {

HttpResponse controlReply(int status, const QJsonObject& object) {
    return HttpResponse::json(status, QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
}

HttpResponse controlError(int status, const QString& message) {
    return controlReply(status, {{QStringLiteral("error"), message}});
}

std::optional<QJsonObject> controlBody(HttpExchange* exchange, bool emptyIsObject) {
    const QByteArray& body = exchange->request().body;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(
        body.isEmpty() && emptyIsObject ? QByteArrayLiteral("{}") : body, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        exchange->respond(controlError(400, QStringLiteral("the body must be one JSON object")));
        return std::nullopt;
    }
    return document.object();
}

void ControlApi::addRoutes(RouteTable& routes) {
    using Match = RouteTable::Match;
    routes.add("GET", QStringLiteral("/queries"), Match::Exact, [this](HttpExchange* exchange) {
        exchange->respond(controlReply(200, {{QStringLiteral("queries"), m_journal->queries()}}));
    });
    routes.add("GET", QStringLiteral("/unexpected"), Match::Exact, [this](HttpExchange* exchange) {
        exchange->respond(
            controlReply(200, {{QStringLiteral("unexpected"), m_journal->unexpected()}}));
    });
    routes.add("GET", QStringLiteral("/faults"), Match::Exact, [this](HttpExchange* exchange) {
        exchange->respond(controlReply(200, {{QStringLiteral("faults"), m_faults->toJson()}}));
    });
    routes.add("POST", QStringLiteral("/faults"), Match::Exact, [this](HttpExchange* exchange) {
        const std::optional<QJsonObject> body = controlBody(exchange, /*emptyIsObject=*/false);
        if (!body)
            return;
        QString error;
        std::optional<FaultRule> rule = FaultRule::fromJson(*body, &error);
        if (!rule) {
            exchange->respond(controlError(400, error));
            return;
        }
        m_faults->add(std::move(*rule));
        exchange->respond(controlReply(200, {{QStringLiteral("faults"), m_faults->toJson()}}));
    });
    routes.add("DELETE", QStringLiteral("/faults"), Match::Exact, [this](HttpExchange* exchange) {
        m_faults->clear();
        exchange->respond(controlReply(200, {{QStringLiteral("faults"), QJsonArray()}}));
    });
    routes.add("POST", QStringLiteral("/reset"), Match::Exact, [this](HttpExchange* exchange) {
        m_faults->clear();
        m_journal->clear();
        for (const auto& hook : std::as_const(m_resetHooks))
            hook();
        exchange->respond(controlReply(200, {}));
    });
    routes.add("GET", QStringLiteral("/ports"), Match::Exact,
               [this](HttpExchange* exchange) { exchange->respond(controlReply(200, m_ports)); });
}

} // namespace pelmora::standin
