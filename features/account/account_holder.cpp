/*
 * Keeps the signed-in account and the account shown for QML, loading the latter through the
 * repository's me coroutine. Every state change emits changed. adopt, forget and reload each
 * cancel the guard first, so a load started earlier finds its ticket false when it resumes and
 * throws its result away. The session's join hook calls forget, so a sign-out clears everything.
 */
#include "features/account/account_holder.h"
#include "features/account/account_log.h"

#include "core/async/detach.h"
#include "core/auth/session_controller.h"
#include "core/errors/error_texts.h"
#include "core/network/api_exception.h"
#include "features/account/auth_failure.h"
#include "features/account/auth_repository.h"

namespace pelmora {

AccountHolder::AccountHolder(AuthRepository& repository, SessionController& session,
                             QObject* parent)
    : QObject(parent)
    , m_repository(repository) {
    session.join(this, [this] { forget(); });
}

void AccountHolder::adopt(const Account& user) {
    m_guard.cancel();
    m_signedIn = user;
    m_account = user;
    m_loading = false;
    m_error.reset();
    Q_EMIT changed();
}

void AccountHolder::forget() {
    m_guard.cancel();
    // Taken before the resets so that forgetting an already empty holder emits nothing.
    const bool hadAnything = m_signedIn || m_account || m_loading || m_error;
    m_signedIn.reset();
    m_account.reset();
    m_loading = false;
    m_error.reset();
    if (hadAnything)
        Q_EMIT changed();
}

void AccountHolder::ensureLoaded() {
    if (m_account || m_loading)
        return;
    reload();
}

void AccountHolder::reload() {
    m_guard.cancel();
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    // The ticket is drawn after the cancel above, so this load is not dropped by it; only a later
    // adopt, forget or reload cancels it.
    detach(load(m_guard.ticket()));
}

QCoro::Task<void> AccountHolder::load(Guard::Ticket ticket) {
    std::optional<Account> loaded;
    std::optional<QString> error;
    try {
        loaded = co_await m_repository.me();
    } catch (const ApiException& e) {
        error = presentAuthError(e);
    } catch (const std::exception& e) {
        qCWarning(lcAccount, "account: loading the account failed: %s", e.what());
        error = ErrorTexts::unknown();
    }
    // A cancelled load leaves every field as its canceller set it, loading included.
    if (!ticket)
        co_return;
    if (loaded)
        m_account = loaded;
    m_error = error;
    m_loading = false;
    Q_EMIT changed();
}

QVariant AccountHolder::qmlAccount() const {
    return m_account ? QVariant::fromValue(*m_account) : QVariant();
}

QVariant AccountHolder::qmlError() const {
    return m_error ? QVariant(*m_error) : QVariant();
}

} // namespace pelmora
