#include "tools/standin/api_auth.h"

#include "tools/standin/api_common.h"
#include "tools/standin/control_api.h"
#include "tools/standin/route_table.h"

namespace pelmora::standin {

namespace {

const QString kRefreshPath = QStringLiteral("/api/user/auth/refresh");
const QString kEchoPath = QStringLiteral("/api/user/echo");

// Persian texts, as the service shows them to the user unchanged.
const QString kRefreshInvalid = QStringLiteral("نشست شما به پایان رسیده است. دوباره وارد شوید.");
const QString kTokenInvalid = QStringLiteral("اعتبار ورود شما پذیرفته نشد. دوباره وارد شوید.");

} // namespace

void AuthApi::addRoutes(RouteTable& routes) {
    m_api->add(
        routes, QByteArrayLiteral("POST"), kRefreshPath,
        [this](HttpExchange* exchange, const ApiRequest& request) {
            const QString token = request.body.value(QStringLiteral("refresh_token")).toString();
            Account* account = m_accounts.byRefreshToken(token);
            if (!account) {
                exchange->respond(
                    apiError(401, kRefreshInvalid, QStringLiteral("refresh_invalid")));
                return;
            }
            AccountBook::rotate(*account);
            exchange->respond(
                apiReply(200, {
                                  {QStringLiteral("access_token"), account->accessToken},
                                  {QStringLiteral("refresh_token"), account->refreshToken},
                              }));
        },
        [this](HttpExchange* exchange, const ApiRequest& request) {
            const QJsonValue token = request.body.value(QStringLiteral("refresh_token"));
            if (!token.isString()) {
                m_api->refuse(exchange, 422,
                              QJsonArray{apiFieldError(QStringLiteral("refresh_token"),
                                                       QStringLiteral("missing"))},
                              QStringLiteral("refresh without refresh_token"));
                return;
            }
            ++m_refreshCalls;
            if (Account* owner = m_accounts.ownerOfRefreshToken(token.toString()))
                ++owner->refreshCalls;
        });

    const auto echo = [this](HttpExchange* exchange, const ApiRequest& request) {
        const Account* account = authorize(exchange, request);
        if (!account)
            return;
        exchange->respond(apiReply(
            200, {
                     {QStringLiteral("method"), QString::fromLatin1(exchange->request().method)},
                     {QStringLiteral("query"), request.query},
                     {QStringLiteral("body"),
                      request.hasBody ? QJsonValue(request.body) : QJsonValue(QJsonValue::Null)},
                     {QStringLiteral("account"), account->id},
                 }));
    };
    const auto countRequest = [this](HttpExchange*, const ApiRequest& request) {
        this->countRequest(request);
    };
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"})
        m_api->add(routes, QByteArray(method), kEchoPath, echo, countRequest);
}

void AuthApi::countRequest(const ApiRequest& request) {
    if (Account* account = m_accounts.byAccessToken(request.bearerToken)) {
        ++account->requests;
        m_api->setLoggedAccount(request.logSeq, account->id);
    }
}

Account* AuthApi::authorize(HttpExchange* exchange, const ApiRequest& request) {
    Account* account = m_accounts.byAccessToken(request.bearerToken);
    if (!account)
        exchange->respond(apiError(401, kTokenInvalid, QStringLiteral("token_invalid")));
    return account;
}

void AuthApi::addControlRoutes(RouteTable& routes) {
    using Match = RouteTable::Match;
    const QString accounts = QStringLiteral("/accounts");

    routes.add("POST", accounts, Match::Subtree, [this](HttpExchange* exchange) {
        const QStringList parts =
            exchange->request().path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.size() == 1) {
            const std::optional<QJsonObject> options =
                controlBody(exchange, /*emptyIsObject=*/true);
            if (!options)
                return;
            const QJsonValue mobile = options->value(QStringLiteral("mobile")).isUndefined()
                                          ? QJsonValue(QStringLiteral("09120000000"))
                                          : options->value(QStringLiteral("mobile"));
            const QJsonValue ttl = options->value(QStringLiteral("access_ttl_ms"));
            const double ttlMs =
                ttl.isUndefined() ? double(AccountBook::kDefaultAccessTtlMs) : ttl.toDouble(-1);
            if (!mobile.isString() || ttlMs < 1 || ttlMs > 1e10 || ttlMs != qint64(ttlMs)) {
                exchange->respond(controlError(
                    400, QStringLiteral("\"mobile\" must be a text and \"access_ttl_ms\" a whole "
                                        "number of at least 1")));
                return;
            }
            const Account& account = m_accounts.create(mobile.toString(), qint64(ttlMs));
            exchange->respond(controlReply(200, account.toJson()));
            return;
        }
        Account* account = m_accounts.find(parts.value(1));
        if (!account || parts.size() != 3) {
            exchange->respond(controlError(404, QStringLiteral("no such account or action")));
            return;
        }
        if (parts.at(2) == QLatin1String("revoke-refresh")) {
            AccountBook::revokeRefresh(*account);
        } else if (parts.at(2) == QLatin1String("expire-access")) {
            account->accessToken.clear();
        } else {
            exchange->respond(controlError(404, QStringLiteral("no such account action")));
            return;
        }
        exchange->respond(controlReply(200, account->toJson()));
    });

    routes.add("GET", accounts, Match::Subtree, [this](HttpExchange* exchange) {
        const QStringList parts =
            exchange->request().path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.size() == 1) {
            exchange->respond(
                controlReply(200, {{QStringLiteral("accounts"), m_accounts.toJson()}}));
            return;
        }
        const Account* account = parts.size() == 2 ? m_accounts.find(parts.at(1)) : nullptr;
        if (!account) {
            exchange->respond(controlError(404, QStringLiteral("no such account")));
            return;
        }
        exchange->respond(controlReply(200, account->toJson()));
    });

    routes.add("GET", QStringLiteral("/stats"), Match::Exact, [this](HttpExchange* exchange) {
        exchange->respond(
            controlReply(200, {
                                  {QStringLiteral("refresh_calls"), m_refreshCalls},
                                  {QStringLiteral("api_requests"), qint64(m_api->requestCount())},
                                  {QStringLiteral("accounts"), qint64(m_accounts.size())},
                              }));
    });

    routes.add("GET", QStringLiteral("/api-requests"), Match::Exact,
               [this](HttpExchange* exchange) {
                   exchange->respond(
                       controlReply(200, {{QStringLiteral("requests"), m_api->requestLog()}}));
               });
}

void AuthApi::reset() {
    m_accounts.clear();
    m_refreshCalls = 0;
}

} // namespace pelmora::standin
