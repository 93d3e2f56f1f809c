/*
 * Reports how far an account has come towards service, built from its device ids, the request
 * journal and per-account overrides set through the control channel. activationOf builds the one
 * reply that both the API GET and the control POST send, so an override shows up at once in the
 * next GET.
 */
#include "tools/standin/api_activation.h"

#include "tools/standin/api_common.h"
#include "tools/standin/api_devices.h"
#include "tools/standin/control_api.h"
#include "tools/standin/request_journal.h"

#include <QJsonArray>

namespace pelmora::standin {

QJsonObject ActivationApi::activationOf(const QString& accountId) const {
    // served turns true when any journaled query carries a numeric "device" that is one of this
    // account's device ids; the whole journal is scanned on every call.
    const QList<qint64> devices = m_devices->deviceIdsOf(accountId);
    bool served = false;
    for (const QJsonValue& query : m_journal->queries()) {
        const QJsonValue device = query.toObject().value(QLatin1String("device"));
        served = served || (device.isDouble() && devices.contains(device.toInteger()));
    }
    const QJsonObject overrides = m_overrides.value(accountId);
    const bool identity = !devices.isEmpty();
    // Without an "is_paid" override the plan is the free one, and may_control_services follows the
    // same flag.
    const bool paid = overrides.value(QLatin1String("is_paid")).toBool();
    const QJsonValue needs = overrides.value(QLatin1String("needs_activation"));
    // A stored boolean "needs_activation" wins; otherwise activation is needed until the account
    // has a device and one of its devices has been served.
    return {{QStringLiteral("needs_activation"),
             needs.isBool() ? needs.toBool() : !(identity && served)},
            {QStringLiteral("has_identity"), identity},
            {QStringLiteral("ever_served"), served},
            {QStringLiteral("is_paid"), paid},
            {QStringLiteral("ip_count"), 0},
            {QStringLiteral("token_count"), qint64(devices.size())},
            {QStringLiteral("serving_via"), QStringLiteral("doh")},
            {QStringLiteral("may_control_services"), paid},
            {QStringLiteral("plan_name"),
             paid ? QStringLiteral("حرفه‌ای") : QStringLiteral("رایگان")}};
}

void ActivationApi::addRoutes(RouteTable& routes) {
    const QList<ApiRoute> table{
        {.method = "GET",
         .path = QStringLiteral("/api/user/activation"),
         .answer = [this](ApiCall& call) { call.reply(200, activationOf(call.account->id)); }},
    };
    m_api->add(routes, table);
}

void ActivationApi::addControlRoutes(RouteTable& routes) {
    const QList<ControlRoute> table{
        {"POST", QStringLiteral("/accounts/{account}/activation"),
         [this](ControlCall& call) {
             // The first path value is the {account} segment of the route.
             const QString& id = call.values.at(0);
             if (!call.found(m_api->accounts().find(id), "account") ||
                 !call.check({JsonField::boolean("is_paid").optional(),
                              JsonField::boolean("needs_activation").optional()}))
                 return;
             // operator[] creates an empty override object on first use, and keys are merged, so a
             // later body with only "is_paid" keeps an earlier "needs_activation".
             QJsonObject& overrides = m_overrides[id];
             for (const QString& key : call.body.keys())
                 overrides.insert(key, call.body.value(key));
             call.reply(activationOf(id));
         }},
    };
    addControlTable(routes, table);
}

} // namespace pelmora::standin
