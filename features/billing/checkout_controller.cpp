#include "features/billing/checkout_controller.h"

#include "core/async/detach.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"

namespace pelmora {

CheckoutController::CheckoutController(BillingRepository& repository, CheckoutTarget target,
                                       QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_target(target) {}

void CheckoutController::ensureLoaded() {
    if (m_state.data() || m_state.isLoading())
        return;
    refresh();
}

void CheckoutController::refresh() {
    m_fetches.cancel();
    detach(fetch(m_fetches.ticket()));
}

QCoro::Task<void> CheckoutController::load() {
    m_fetches.cancel();
    co_await fetch(m_fetches.ticket());
}

QCoro::Task<void> CheckoutController::applyCode(QString text) {
    const QString trimmed = text.trimmed();
    m_code = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    co_await load();
}

QCoro::Task<void> CheckoutController::fetch(Guard::Ticket ticket) {
    setState(m_state.loading());
    std::optional<Quote> quote;
    std::optional<LoadFailure> failure;
    try {
        const QString code = m_code.value_or(QString());
        quote = co_await m_repository.quote(m_target.planId, m_target.period, code);
    } catch (const ApiException& e) {
        failure = LoadFailure{presentError(e)};
    } catch (const std::exception&) {
        failure = LoadFailure{};
    }
    if (!ticket)
        co_return;
    setState(quote ? m_state.succeeded(*quote) : LoadState<Quote>().failed(*failure));
}

void CheckoutController::setState(LoadState<Quote> state) {
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

} // namespace pelmora
