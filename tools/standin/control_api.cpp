#include "tools/standin/control_api.h"

#include "tools/standin/fault_plan.h"
#include "tools/standin/request_journal.h"
#include "tools/standin/route_table.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace pelmora::standin {

namespace {

HttpResponse jsonReply(int status, const QJsonObject& object) {
    return HttpResponse::json(status, QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
}

HttpResponse errorReply(const QString& message) {
    return jsonReply(400, {{QStringLiteral("error"), message}});
}

} // namespace

void ControlApi::addRoutes(RouteTable& routes) {
    using Match = RouteTable::Match;
    routes.add("GET", QStringLiteral("/queries"), Match::Exact, [this](HttpExchange* exchange) {
        exchange->respond(jsonReply(200, {{QStringLiteral("queries"), m_journal->queries()}}));
    });
    routes.add("GET", QStringLiteral("/unexpected"), Match::Exact, [this](HttpExchange* exchange) {
        exchange->respond(
            jsonReply(200, {{QStringLiteral("unexpected"), m_journal->unexpected()}}));
    });
    routes.add("GET", QStringLiteral("/faults"), Match::Exact, [this](HttpExchange* exchange) {
        exchange->respond(jsonReply(200, {{QStringLiteral("faults"), m_faults->toJson()}}));
    });
    routes.add("POST", QStringLiteral("/faults"), Match::Exact, [this](HttpExchange* exchange) {
        QJsonParseError parseError{};
        const QJsonDocument document =
            QJsonDocument::fromJson(exchange->request().body, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
            exchange->respond(errorReply(QStringLiteral("the body must be one JSON object")));
            return;
        }
        QString error;
        std::optional<FaultRule> rule = FaultRule::fromJson(document.object(), &error);
        if (!rule) {
            exchange->respond(errorReply(error));
            return;
        }
        m_faults->add(std::move(*rule));
        exchange->respond(jsonReply(200, {{QStringLiteral("faults"), m_faults->toJson()}}));
    });
    routes.add("DELETE", QStringLiteral("/faults"), Match::Exact, [this](HttpExchange* exchange) {
        m_faults->clear();
        exchange->respond(jsonReply(200, {{QStringLiteral("faults"), QJsonArray()}}));
    });
    routes.add("POST", QStringLiteral("/reset"), Match::Exact, [this](HttpExchange* exchange) {
        m_faults->clear();
        m_journal->clear();
        for (const auto& hook : std::as_const(m_resetHooks))
            hook();
        exchange->respond(jsonReply(200, {}));
    });
    routes.add("GET", QStringLiteral("/ports"), Match::Exact,
               [this](HttpExchange* exchange) { exchange->respond(jsonReply(200, m_ports)); });
}

} // namespace pelmora::standin
