#include "features/billing/topup_lookups.h"

#include "core/async/detach.h"
#include "core/auth/session_controller.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"

namespace pelmora {

namespace {
/// A lookup's outcome as a LoadState: the data, or the failure in words.
template <typename T> QCoro::Task<LoadState<T>> settle(QCoro::Task<T> lookup, LoadState<T> before) {
    try {
        T data = co_await std::move(lookup);
        co_return before.succeeded(std::move(data));
    } catch (const ApiException& e) {
        co_return before.failed(LoadFailure{presentError(e)});
    } catch (const std::exception&) {
        co_return before.failed(LoadFailure{});
    }
}
} // namespace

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
    return found == m_quotes.cend() ? nullptr : &*found;
}

void TopupLookups::ensureQuote(Money amount) {
    const LoadState<CryptoQuote>* held = quote(amount);
    if (held && (held->isLoading() || held->data()))
        return;
    detach(fetchQuote(amount, m_fetches.ticket()));
}

QCoro::Task<void> TopupLookups::fetchSettings(Guard::Ticket ticket) {
    m_settings = m_settings.loading();
    Q_EMIT changed();
    QCoro::Task<Wallet> lookup = m_repository.wallet();
    QCoro::Task<LoadState<Wallet>> settling = settle(std::move(lookup), m_settings);
    LoadState<Wallet> settled = co_await std::move(settling);
    if (!ticket)
        co_return;
    m_settings = std::move(settled);
    Q_EMIT changed();
}

QCoro::Task<void> TopupLookups::fetchQuote(Money amount, Guard::Ticket ticket) {
    const qint64 key = amount.amountIrr();
    m_quotes[key] = m_quotes.value(key).loading();
    Q_EMIT changed();
    QCoro::Task<CryptoQuote> lookup = m_repository.cryptoNetworks(amount);
    QCoro::Task<LoadState<CryptoQuote>> settling = settle(std::move(lookup), m_quotes.value(key));
    LoadState<CryptoQuote> settled = co_await std::move(settling);
    if (!ticket)
        co_return;
    m_quotes[key] = std::move(settled);
    Q_EMIT changed();
}

} // namespace pelmora
