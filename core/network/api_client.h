#pragma once

#include "core/auth/token_store.h"
#include "core/network/api_exception.h"
#include "core/network/api_http.h"
#include "core/network/auth_interceptor.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace pelmora {

/// The program's one way to call the service's HTTPS JSON API.
///
/// Every operation gives the reply's JSON object (an empty object for an
/// empty body) or fails with ApiException; a failure of the secure store
/// while renewing tokens passes through unchanged. Requests carry the four
/// identifying headers and, while signed in, the bearer token; a 401 is
/// renewed once (AuthInterceptor). Success is a status from 200 to 299;
/// redirects are never followed.
class ApiClient : public QObject {
    Q_OBJECT
public:
    using SessionLostCallback = AuthInterceptor::SessionLostCallback;

    /// A client for the build's base address, channel and extra CA (AppEnv).
    static std::unique_ptr<ApiClient> create(QString appVersion, SessionLostCallback onSessionLost,
                                             TokenStore& tokens);

    ApiClient(ApiClientOptions options, TokenStore& tokens, SessionLostCallback onSessionLost,
              QObject* parent = nullptr);

    /// GET; `query` becomes the query string.
    QCoro::Task<QJsonObject> get(QString path, QVariantMap query = {});
    /// POST; `body`, when given, is sent as JSON.
    QCoro::Task<QJsonObject> post(QString path, std::optional<QJsonObject> body = std::nullopt);
    QCoro::Task<QJsonObject> put(QString path, QJsonObject body);
    QCoro::Task<QJsonObject> patch(QString path, QJsonObject body);
    /// DELETE without a body.
    QCoro::Task<QJsonObject> delete_(QString path);
    /// POST as a multipart form; a value holding an ApiFormFile is sent as a
    /// file, every other value as text.
    QCoro::Task<QJsonObject> postForm(QString path, QVariantMap fields);

    const ApiClientOptions& options() const { return m_primary.options(); }

private:
    QCoro::Task<QJsonObject> call(ApiRequest request);

    ApiHttpClient m_primary;
    ApiHttpClient m_second;
    AuthInterceptor m_auth;
};

} // namespace pelmora
