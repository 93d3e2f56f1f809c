#pragma once

#include "core/auth/token_store.h"
#include "core/network/api_http.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <exception>
#include <functional>
#include <memory>

namespace pelmora {
namespace detail {
/// One token renewal in flight, shared by every request that failed with 401
/// while it runs.
class PendingRenewal : public QObject {
    Q_OBJECT
public:
    bool done = false;
    bool renewed = false;
    std::exception_ptr error;
Q_SIGNALS:
    void finished();
};
} // namespace detail

/// Adds the bearer token to the API's requests and renews the token pair
/// once when the service answers 401.
///
/// Concurrent 401s share one renewal; each failed request is then repeated
/// once through the second client (which has no interceptor) and marked
/// `authRetried`, so a repeated request is never renewed again. A refused
/// renewal (401, 403, or a reply without both tokens) clears the tokens and
/// calls `onSessionLost`; a renewal that fails otherwise keeps the tokens.
/// Token values never reach the log.
class AuthInterceptor {
public:
    using SessionLostCallback = std::function<void()>;

    AuthInterceptor(TokenStore& tokens, ApiHttpClient& second, SessionLostCallback onSessionLost);

    /// Sets "Authorization: Bearer {accessToken}" when an access token is held.
    void onRequest(ApiRequest& request) const;
    /// The outcome the caller gets for a failed exchange: the failure
    /// itself, or the outcome of the repeated request after a renewal.
    QCoro::Task<HttpOutcome> onError(ApiRequest request, HttpOutcome failed);
    /// The running renewal, or a new one; true when the pair was renewed.
    QCoro::Task<bool> renewOnce();

private:
    QCoro::Task<bool> refresh();
    QCoro::Task<void> endSession();

    TokenStore& m_tokens;
    ApiHttpClient& m_second;
    SessionLostCallback m_onSessionLost;
    std::shared_ptr<detail::PendingRenewal> m_pendingRenewal;
};

} // namespace pelmora
