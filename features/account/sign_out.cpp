/*
 * Signs the device out as one awaited sequence, with `busy` set for its whole length. It stops the
 * connection, then revokes the stored refresh token at the service, then forgets the session. A
 * DNS restore that failed or a revocation the service refused only produce a notice or a log line,
 * and the sequence goes on. Any other failure clears `busy` and propagates to the caller.
 */
#include "features/account/sign_out.h"
#include "features/account/account_log.h"

#include "core/async/detach.h"
#include "core/auth/session_controller.h"
#include "core/auth/token_store.h"
#include "core/network/api_exception.h"
#include "features/account/account_texts.h"
#include "features/account/auth_repository.h"

namespace pelmora {

SignOutController::SignOutController(StopConnection stopConnection, AuthRepository& repository,
                                     TokenStore& tokens, SessionController& session,
                                     QObject* parent)
    : QObject(parent)
    , m_stopConnection(std::move(stopConnection))
    , m_repository(repository)
    , m_tokens(tokens)
    , m_session(session) {}

void SignOutController::setBusy(bool busy) {
    // This emits only on a real change.
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void SignOutController::signOut() {
    // A second tap while a sign-out runs is ignored; `run` itself does not check this.
    if (m_busy)
        return;
    detach(run());
}

QCoro::Task<void> SignOutController::run() {
    setBusy(true);
    try {
        const bool restored = co_await m_stopConnection();
        // The user is told, but signing out continues.
        if (!restored) {
            qCWarning(lcAccount, "account: signing out with the previous DNS settings not back");
            Q_EMIT noticeRaised(AccountTexts::signOutDnsNotBack());
        }
        // With no refresh token stored, the service is not contacted.
        if (const std::optional<QString> refresh = m_tokens.refreshToken()) {
            try {
                const QString token = *refresh;
                co_await m_repository.revoke(token);
            } catch (const ApiException& e) {
                qCInfo(lcAccount, "account: the service was not told of the sign-out: %s",
                       qUtf8Printable(e.toString()));
            }
        }
        co_await m_session.forget();
    } catch (...) {
        setBusy(false);
        throw;
    }
    setBusy(false);
}

} // namespace pelmora
