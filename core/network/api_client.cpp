/*
 * Sends the service's JSON requests through one HTTP client and, when an exchange fails, gives the
 * AuthInterceptor one chance to recover before the failure becomes an ApiException. Each verb
 * builds an ApiRequest and hands it to call, which lets the interceptor add its headers, sends,
 * passes a failure to the interceptor, then reads the body as a JSON object. The interceptor is
 * built on m_second, so whatever it sends goes over a client separate from m_primary.
 */
#include "core/network/api_client.h"

#include "core/env/app_env.h"

#include <QJsonDocument>

namespace pelmora {

// The channel travels as its wire text, so direct becomes "direct" in the X-Channel header.
std::unique_ptr<ApiClient> ApiClient::create(QString appVersion, SessionLostCallback onSessionLost,
                                             TokenStore& tokens) {
    ApiClientOptions options;
    options.baseUrl = AppEnv::apiBaseUrl();
    options.appVersion = std::move(appVersion);
    options.channel = releaseChannelName(AppEnv::channel());
    options.extraCaCertificatePath = AppEnv::extraCaCertificatePath();
    return std::make_unique<ApiClient>(std::move(options), tokens, std::move(onSessionLost));
}

// Both HTTP clients are built from the same options, so they share base address, headers and
// trust; m_auth is declared after m_second, so m_second is constructed before the interceptor
// receives it.
ApiClient::ApiClient(ApiClientOptions options, TokenStore& tokens,
                     SessionLostCallback onSessionLost, QObject* parent)
    : QObject(parent)
    , m_primary(options)
    , m_second(options)
    , m_auth(tokens, m_second, std::move(onSessionLost)) {}

QCoro::Task<QJsonObject> ApiClient::call(ApiRequest request) {
    m_auth.onRequest(request);
    HttpOutcome outcome = co_await m_primary.send(request);
    if (outcome.failure)
        outcome = co_await m_auth.onError(std::move(request), std::move(outcome));
    if (outcome.failure)
        throw ApiException::from(*outcome.failure);
    // A 2xx reply must still be a JSON object: an empty or whitespace-only body counts as {},
    // while an array or broken JSON throws unreadable with the reply's status.
    const std::optional<QJsonObject> object = replyObject(outcome.body);
    if (!object)
        throw ApiException::unreadable(outcome.statusCode);
    co_return *object;
}

namespace {
ApiRequest jsonRequest(QByteArray method, QString path, const std::optional<QJsonObject>& body) {
    ApiRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    if (body) {
        // Compact JSON; with no body hasJsonBody stays false, so the request is sent with neither
        // a body nor a Content-Type.
        request.jsonBody = QJsonDocument(*body).toJson(QJsonDocument::Compact);
        request.hasJsonBody = true;
    }
    return request;
}
} // namespace

QCoro::Task<QJsonObject> ApiClient::get(QString path, QVariantMap query) {
    ApiRequest request = jsonRequest("GET", std::move(path), std::nullopt);
    // Each value is sent as its toString text; a QVariantMap is ordered by key, so {b: 2, a: 1}
    // becomes ?a=1&b=2.
    for (auto it = query.cbegin(); it != query.cend(); ++it)
        request.query.addQueryItem(it.key(), it.value().toString());
    return call(std::move(request));
}

QCoro::Task<QJsonObject> ApiClient::post(QString path, std::optional<QJsonObject> body) {
    return call(jsonRequest("POST", std::move(path), body));
}

QCoro::Task<QJsonObject> ApiClient::put(QString path, QJsonObject body) {
    return call(jsonRequest("PUT", std::move(path), body));
}

QCoro::Task<QJsonObject> ApiClient::patch(QString path, QJsonObject body) {
    return call(jsonRequest("PATCH", std::move(path), body));
}

QCoro::Task<QJsonObject> ApiClient::delete_(QString path) {
    return call(jsonRequest("DELETE", std::move(path), std::nullopt));
}

QCoro::Task<QJsonObject> ApiClient::postForm(QString path, QVariantMap fields) {
    ApiRequest request;
    request.method = "POST";
    request.path = std::move(path);
    request.formFields = std::move(fields);
    // isForm takes precedence over a JSON body when the request is sent.
    request.isForm = true;
    return call(std::move(request));
}

} // namespace pelmora
