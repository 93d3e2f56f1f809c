#include "tools/standin/api_app_status.h"

#include "tools/standin/api_common.h"
#include "tools/standin/control_api.h"
#include "tools/standin/route_table.h"

namespace pelmora::standin {

QJsonObject AppStatusApi::defaultStatus() {
    const QJsonArray social{
        QJsonObject{
            {QStringLiteral("key"), QStringLiteral("telegram")},
            {QStringLiteral("label"), QStringLiteral("تلگرام")},
            {QStringLiteral("url"), QStringLiteral("https://social.pelmora.test/telegram")},
            {QStringLiteral("handle"), QStringLiteral("@pelmora_dns")},
        },
        QJsonObject{
            {QStringLiteral("key"), QStringLiteral("instagram")},
            {QStringLiteral("label"), QStringLiteral("اینستاگرام")},
            {QStringLiteral("url"), QStringLiteral("https://social.pelmora.test/instagram")},
            {QStringLiteral("handle"), QStringLiteral("@pelmora_dns")},
        },
    };
    return {
        {QStringLiteral("maintenance"), false},
        {QStringLiteral("maintenance_message"), QString()},
        {QStringLiteral("blocked"), false},
        {QStringLiteral("block_reason"), QString()},
        {QStringLiteral("latest_version"), QStringLiteral("1.0.0")},
        {QStringLiteral("changelog"), QString()},
        {QStringLiteral("download_url"), QStringLiteral("https://www.pelmora.test/download")},
        {QStringLiteral("force_update"), false},
        {QStringLiteral("social"), social},
    };
}

void AppStatusApi::addRoutes(RouteTable& routes) {
    m_api->add(routes, QByteArrayLiteral("GET"), QStringLiteral("/api/public/app/status"),
               [this](HttpExchange* exchange, const ApiRequest&) {
                   exchange->respond(apiReply(200, m_status));
               });
}

void AppStatusApi::addControlRoutes(RouteTable& routes) {
    const QString path = QStringLiteral("/app-status");
    routes.add("GET", path, RouteTable::Match::Exact,
               [this](HttpExchange* exchange) { exchange->respond(controlReply(200, m_status)); });
    routes.add("PUT", path, RouteTable::Match::Exact, [this](HttpExchange* exchange) {
        const std::optional<QJsonObject> status = controlBody(exchange, /*emptyIsObject=*/false);
        if (!status)
            return;
        m_status = *status;
        exchange->respond(controlReply(200, m_status));
    });
}

} // namespace pelmora::standin
