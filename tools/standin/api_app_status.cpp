/*
 * Serves a status object that the client reads without signing in, and lets the control channel
 * read it or replace it whole. m_status starts as defaultStatus(), the control PUT overwrites it,
 * and reset() puts the default back.
 */
#include "tools/standin/api_app_status.h"

#include "tools/standin/api_common.h"
#include "tools/standin/control_api.h"

namespace pelmora::standin {

// Both social entries share the same handle and differ only in key, label and address.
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
    // Maintenance, blocking and forced update are all off, so a client that acts on this default
    // is free to go on.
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
    // Public access lets the route answer without a valid access token.
    m_api->add(routes, {{.method = "GET",
                         .path = QStringLiteral("/api/public/app/status"),
                         .access = ApiAccess::Public,
                         .answer = [this](ApiCall& call) { call.reply(200, m_status); }}});
}

void AppStatusApi::addControlRoutes(RouteTable& routes) {
    const QString path = QStringLiteral("/app-status");
    const QList<ControlRoute> table{
        {"GET", path, [this](ControlCall& call) { call.reply(m_status); }},
        // The whole reply replaced by the object sent, whatever its keys.
        {"PUT", path,
         [this](ControlCall& call) {
             // A request without a JSON object body is refused with 400 before m_status is
             // touched.
             if (!call.hasBody)
                 return call.fail(400, QStringLiteral("the body must be one JSON object"));
             // No keys are checked, so any key left out of the PUT body disappears from the next
             // GET reply until a reset.
             m_status = call.body;
             call.reply(m_status);
         }},
    };
    addControlTable(routes, table);
}

} // namespace pelmora::standin
