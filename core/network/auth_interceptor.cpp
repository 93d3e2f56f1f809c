/*
 * Attaches the bearer token to outgoing requests and, when one fails with 401, renews the token
 * pair and repeats it once. onError decides whether a renewal applies, renewOnce lets concurrent
 * failures share one refresh through m_pendingRenewal, and refresh posts the refresh token through
 * the second client, then saves the new pair or ends the session. endSession clears the store
 * before calling the session-lost callback.
 */
#include "core/network/auth_interceptor.h"

#include <QCoro/QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcApiAuth, "pelmora.api.auth")

namespace pelmora {
namespace {
// Also checked in onError, so a failing refresh call never starts another renewal.
const QString kRefreshPath = QStringLiteral("/api/user/auth/refresh");

QByteArray bearer(const QString& token) {
    return "Bearer " + token.toUtf8();
}
} // namespace

AuthInterceptor::AuthInterceptor(TokenStore& tokens, ApiHttpClient& second,
                                 SessionLostCallback onSessionLost)
    : m_tokens(tokens)
    , m_second(second)
    , m_onSessionLost(std::move(onSessionLost)) {}

void AuthInterceptor::onRequest(ApiRequest& request) const {
    if (const std::optional<QString> access = m_tokens.accessToken())
        request.setHeader("Authorization", bearer(*access));
}

QCoro::Task<HttpOutcome> AuthInterceptor::onError(ApiRequest request, HttpOutcome failed) {
    // Only a status failure of 401 qualifies, and only while a refresh token is held; a transport
    // failure, another status, the refresh call itself or an already repeated request is handed
    // back unchanged.
    const bool renewable = failed.failure && failed.failure->kind == HttpFailure::Kind::status &&
                           failed.failure->statusCode == 401 && m_tokens.refreshToken() &&
                           !request.path.contains(kRefreshPath) && !request.authRetried;
    if (!renewable)
        co_return failed;
    const bool renewed = co_await renewOnce();
    if (!renewed)
        co_return failed;

    // The repeat keeps the original method, path, query, body and headers; only Authorization is
    // replaced, with the token just saved.
    ApiRequest repeat = std::move(request);
    repeat.authRetried = true;
    repeat.setHeader("Authorization", bearer(m_tokens.accessToken().value_or(QString())));
    qCDebug(lcApiAuth, "api: repeating %s %s after token renewal", repeat.method.constData(),
            qUtf8Printable(repeat.path));
    HttpOutcome again = co_await m_second.send(std::move(repeat));
    co_return again;
}

QCoro::Task<bool> AuthInterceptor::renewOnce() {
    // The local copy keeps the shared renewal alive while this caller waits, even after the
    // starter resets m_pendingRenewal.
    if (std::shared_ptr<detail::PendingRenewal> running = m_pendingRenewal) {
        if (!running->done)
            co_await qCoro(running.get(), &detail::PendingRenewal::finished);
        // Joiners get the same outcome as the starter, including its exception.
        if (running->error)
            std::rethrow_exception(running->error);
        co_return running->renewed;
    }
    auto renewal = std::make_shared<detail::PendingRenewal>();
    m_pendingRenewal = renewal;
    try {
        renewal->renewed = co_await refresh();
    } catch (...) {
        renewal->error = std::current_exception();
    }
    renewal->done = true;
    // Cleared whatever the outcome: a 401 after this point starts a new renewal.
    if (m_pendingRenewal == renewal)
        m_pendingRenewal.reset();
    // Emitted after `done` is set, so a joiner arriving later skips the wait and one already
    // waiting resumes.
    Q_EMIT renewal->finished();
    if (renewal->error)
        std::rethrow_exception(renewal->error);
    co_return renewal->renewed;
}

QCoro::Task<bool> AuthInterceptor::refresh() {
    const std::optional<QString> refreshToken = m_tokens.refreshToken();
    // Without a refresh token no request is sent and the stored pair is left alone.
    if (!refreshToken)
        co_return false;
    ApiRequest request;
    request.method = "POST";
    request.path = kRefreshPath;
    request.jsonBody = QJsonDocument(QJsonObject{{QStringLiteral("refresh_token"), *refreshToken}})
                           .toJson(QJsonDocument::Compact);
    request.hasJsonBody = true;
    const HttpOutcome outcome = co_await m_second.send(std::move(request));

    // A success status whose body cannot be read keeps the tokens, while a readable reply that
    // lacks either token ends the session.
    if (!outcome.failure) {
        const std::optional<QJsonObject> reply = replyObject(outcome.body);
        if (!reply) {
            qCDebug(lcApiAuth, "api: token renewal reply unreadable; tokens kept");
            co_return false;
        }
        const QJsonValue access = reply->value(QLatin1String("access_token"));
        const QJsonValue refresh = reply->value(QLatin1String("refresh_token"));
        if (access.isString() && refresh.isString()) {
            TokenPair renewed{access.toString(), refresh.toString()};
            co_await m_tokens.save(std::move(renewed));
            qCDebug(lcApiAuth, "api: token pair renewed");
            co_return true;
        }
        qCDebug(lcApiAuth, "api: token renewal reply lacks a token; session ended");
        co_await endSession();
        co_return false;
    }
    if (outcome.failure->kind == HttpFailure::Kind::status &&
        (outcome.failure->statusCode == 401 || outcome.failure->statusCode == 403)) {
        qCDebug(lcApiAuth, "api: token renewal refused (%d); session ended",
                outcome.failure->statusCode);
        co_await endSession();
        co_return false;
    }
    // Transport failures, time-outs and any other status, such as 500, leave the tokens in place,
    // so a later 401 can try again.
    qCDebug(lcApiAuth, "api: token renewal failed; tokens kept");
    co_return false;
}

QCoro::Task<void> AuthInterceptor::endSession() {
    co_await m_tokens.clear();
    if (m_onSessionLost)
        m_onSessionLost();
}

} // namespace pelmora
