/*
 * Serves the token renewal endpoint and an echo endpoint for trying access tokens, plus control
 * routes that create, inspect and alter test accounts and read counters. A renewal first passes
 * the field check, then arrive counts it globally and on its owner, and then answer rotates the
 * pair through AccountBook or refuses it. The control routes revoke or clear tokens on the
 * accounts directly, so tests can force the refused and expired cases.
 */
#include "tools/standin/api_auth.h"

#include "tools/standin/api_common.h"
#include "tools/standin/control_api.h"

namespace pelmora::standin {

namespace {

// One refusal for every token that is not the current refresh token of an account, whether
// unknown, rotated or revoked.
const ApiRefusal kRefreshInvalid{401, QStringLiteral("refresh_invalid"),
                                 QStringLiteral("نشست شما به پایان رسیده است. دوباره وارد شوید.")};
} // namespace

void AuthApi::addRoutes(RouteTable& routes) {
    const QString refreshToken = QStringLiteral("refresh_token");
    // The echo routes keep the default access, so call.account is set whenever a reply is built,
    // and the header documents 401 without a valid token.
    const auto echo = [](ApiCall& call) {
        call.reply(200, {
                            {QStringLiteral("method"), QString::fromLatin1(call.request().method)},
                            {QStringLiteral("query"), call.query},
                            {QStringLiteral("body"),
                             call.hasBody ? QJsonValue(call.body) : QJsonValue(QJsonValue::Null)},
                            {QStringLiteral("account"), call.account->id},
                        });
    };
    QList<ApiRoute> table{{
        .method = "POST",
        .path = QStringLiteral("/api/user/auth/refresh"),
        .access = ApiAccess::Public,
        .fields = {{refreshToken}},
        // Every renewal that passes the checks counts, even one a fault catches.
        .arrive =
            [this, refreshToken](ApiCall& call) {
                // The global count includes tokens nobody ever held; the per-account count rises
                // only when the token is or once was that account's.
                ++m_refreshCalls;
                if (Account* owner = m_api->accounts().ownerOfRefreshToken(
                        call.body.value(refreshToken).toString()))
                    ++owner->refreshCalls;
            },
        .answer =
            [this, refreshToken](ApiCall& call) {
                // Only the current token passes here, so a rotated token that arrive counted
                // against its owner still gets 401.
                Account* account =
                    m_api->accounts().byRefreshToken(call.body.value(refreshToken).toString());
                if (!account)
                    return call.fail(kRefreshInvalid);
                // Rotation moves the old refresh token into the past list and restarts the access
                // expiry from the account's TTL.
                AccountBook::rotate(*account);
                call.reply(200, {{QStringLiteral("access_token"), account->accessToken},
                                 {refreshToken, account->refreshToken}});
            },
    }};
    // One echo handler is registered under five methods on the same path.
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"})
        table.append({.method = method, .path = QStringLiteral("/api/user/echo"), .answer = echo});
    m_api->add(routes, table);
}

void AuthApi::addControlRoutes(RouteTable& routes) {
    // The account named in the path, or none once answered 404.
    const auto named = [this](const ControlCall& call) {
        // When the id is unknown, found replies 404 and the lambda yields null, so each caller
        // only has to test the pointer.
        return call.found(m_api->accounts().find(call.values.at(0)), "account");
    };
    const QList<ControlRoute> table{
        {"POST", QStringLiteral("/accounts"),
         [this](ControlCall& call) {
             // access_ttl_ms, when given, must lie between 1 and 10,000,000,000 ms; every field is
             // optional.
             if (!call.check({JsonField::text("mobile").optional(),
                              JsonField::integer("access_ttl_ms", 1, 10'000'000'000).optional(),
                              JsonField::text("password").optional(),
                              JsonField::text("first_name").optional(),
                              JsonField::text("last_name").optional(),
                              JsonField::boolean("sms_notifications").optional()}))
                 return;
             const auto text = [&call](const char* key) {
                 return call.body.value(QLatin1String(key)).toString();
             };
             // Defaults: mobile "09120000000" and the book's 600000 ms TTL when those keys are
             // absent.
             Account& account = m_api->accounts().create(
                 call.body.value(QStringLiteral("mobile")).toString(QStringLiteral("09120000000")),
                 call.body.value(QStringLiteral("access_ttl_ms"))
                     .toInteger(AccountBook::kDefaultAccessTtlMs));
             // Names are trimmed, so a name of only spaces is stored empty.
             account.firstName = text("first_name").trimmed();
             account.lastName = text("last_name").trimmed();
             // SMS notifications stay on unless the body sends false.
             account.smsNotifications =
                 call.body.value(QStringLiteral("sms_notifications")).toBool(true);
             // No password (none given, or empty): the account signs in with a code only.
             if (!text("password").isEmpty())
                 account.setPassword(text("password"));
             // The reply carries the new tokens, so a test can use them straight away.
             call.reply(account.toJson());
         }},
        {"GET", QStringLiteral("/accounts"),
         [this](ControlCall& call) {
             call.reply({{QStringLiteral("accounts"), m_api->accounts().toJson()}});
         }},
        {"GET", QStringLiteral("/accounts/{account}"),
         [named](ControlCall& call) {
             if (const Account* account = named(call))
                 call.reply(account->toJson());
         }},
        {"POST", QStringLiteral("/accounts/{account}/revoke-refresh"),
         [named](ControlCall& call) {
             if (Account* account = named(call)) {
                 // Only the refresh token goes; the access token stays valid until it expires.
                 AccountBook::revokeRefresh(*account);
                 call.reply(account->toJson());
             }
         }},
        {"POST", QStringLiteral("/accounts/{account}/expire-access"),
         [named](ControlCall& call) {
             if (Account* account = named(call)) {
                 // Only the access token is cleared; the refresh token still renews, so this
                 // forces the client onto the refresh path.
                 account->accessToken.clear();
                 call.reply(account->toJson());
             }
         }},
        {"GET", QStringLiteral("/stats"),
         [this](ControlCall& call) {
             // refresh_calls counts renewals since the last reset, including refused ones.
             call.reply({
                 {QStringLiteral("refresh_calls"), m_refreshCalls},
                 {QStringLiteral("api_requests"), qint64(m_api->requestCount())},
                 {QStringLiteral("accounts"), qint64(m_api->accounts().size())},
             });
         }},
        {"GET", QStringLiteral("/api-requests"),
         [this](ControlCall& call) {
             call.reply({{QStringLiteral("requests"), m_api->requestLog()}});
         }},
    };
    addControlTable(routes, table);
}

} // namespace pelmora::standin
