/*
 * Caches the wallet settings and per-amount crypto quotes a top-up sheet looks up, each as a
 * LoadState, and emits changed on every state change. Quotes are keyed by the amount in rials. All
 * fetches share the m_fetches guard. Sign-out cancels that guard and clears both caches, so a
 * fetch that finishes afterward drops its result.
 */
#include "features/billing/topup_lookups.h"

#include "core/async/detach.h"
#include "core/auth/session_controller.h"
#include "core/errors/settle_load.h"
#include "features/billing/billing_repository.h"

namespace pelmora {

TopupLookups::TopupLookups(BillingRepository& repository, SessionController& session,
                           QObject* parent)
    : QObject(parent)
    , m_repository(repository) {
    session.join(this, [this] {
        m_fetches.cancel();
        m_settings = {};
        m_quotes.clear();
        Q_EMIT changed();
    });
}

void TopupLookups::ensureSettings() {
    if (m_settings.isLoading() || m_settings.data())
        return;
    detach(fetchSettings(m_fetches.ticket()));
}

const LoadState<CryptoQuote>* TopupLookups::quote(Money amount) const {
    const auto found = m_quotes.constFind(amount.amountIrr());
    // A null result means this amount has not been asked for since the last clear.
    return found == m_quotes.cend() ? nullptr : &*found;
}

void TopupLookups::ensureQuote(Money amount) {
    const LoadState<CryptoQuote>* held = quote(amount);
    // A failed quote is fetched again. One that is loading or holds data is not.
    if (held && (held->isLoading() || held->data()))
        return;
    detach(fetchQuote(amount, m_fetches.ticket()));
}

QCoro::Task<void> TopupLookups::fetchSettings(Guard::Ticket ticket) {
    m_settings = m_settings.loading();
    Q_EMIT changed();
    QCoro::Task<Wallet> lookup = m_repository.wallet();
    QCoro::Task<LoadState<Wallet>> settling = settleLoad(std::move(lookup), m_settings);
    LoadState<Wallet> settled = co_await std::move(settling);
    if (!ticket)
        co_return;
    m_settings = std::move(settled);
    Q_EMIT changed();
}

QCoro::Task<void> TopupLookups::fetchQuote(Money amount, Guard::Ticket ticket) {
    const qint64 key = amount.amountIrr();
    // value(key) gives an empty LoadState for a new amount, so a first quote loads with no data.
    // An older quote keeps its data while it reloads.
    m_quotes[key] = m_quotes.value(key).loading();
    Q_EMIT changed();
    QCoro::Task<CryptoQuote> lookup = m_repository.cryptoNetworks(amount);
    QCoro::Task<LoadState<CryptoQuote>> settling =
        settleLoad(std::move(lookup), m_quotes.value(key));
    LoadState<CryptoQuote> settled = co_await std::move(settling);
    if (!ticket)
        co_return;
    m_quotes[key] = std::move(settled);
    Q_EMIT changed();
}

} // namespace pelmora
