/*
 * Holds one LoadState of the plan catalogue and the subscription overview, fetched in parallel,
 * and runs auto-renew changes. Two guards split the work: m_fetches tickets belong to loads, and
 * m_actions tickets belong to auto-renew requests. After a guard is cancelled, its older tickets
 * test false, so a coroutine that ends after a newer fetch or a sign-out drops its result. Every
 * state change goes through setState.
 */
#include "features/billing/subscription_controller.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/auth/session_controller.h"
#include "core/errors/error_presenter.h"
#include "core/errors/error_texts.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"
#include "features/billing/both_at_once.h"
#include "features/billing/subscription_page.h"

namespace pelmora {

SubscriptionController::SubscriptionController(BillingRepository& repository,
                                               SessionController& session, QObject* parent)
    : QObject(parent)
    , m_repository(repository) {
    // Through join, the session calls forget, so signing out drops both the data and any pending
    // results.
    session.join(this, [this] { forget(); });
}

void SubscriptionController::ensureLoaded() {
    // A running fetch or held data suppresses a new fetch. A failed state with no data does fetch
    // again.
    if (m_state.isLoading() || m_state.data())
        return;
    refresh();
}

void SubscriptionController::invalidate() {
    // With nothing held and nothing running, no screen has asked yet, so this stays lazy and
    // leaves the first fetch to ensureLoaded.
    if (m_state.data() || m_state.isLoading())
        refresh();
}

void SubscriptionController::refresh() {
    // Cancelling first voids the running fetch's ticket, so only the new fetch may write state.
    m_fetches.cancel();
    detach(fetch(m_fetches.ticket()));
}

QCoro::Task<void> SubscriptionController::load() {
    m_fetches.cancel();
    co_await fetch(m_fetches.ticket());
}

QCoro::Task<void> SubscriptionController::fetch(Guard::Ticket ticket) {
    // loading() keeps the held data, so the page stays shown during the fetch.
    setState(m_state.loading());
    QCoro::Task<BothAtOnce<PlanCatalogue, SubscriptionOverview>> both =
        awaitBoth(m_repository.plans(), m_repository.subscription());
    const BothAtOnce<PlanCatalogue, SubscriptionOverview> fetched = co_await std::move(both);
    if (!ticket)
        co_return;
    // Failure starts from an empty LoadState, so the older data is dropped rather than kept beside
    // the error.
    if (fetched.failure)
        setState(LoadState<SubscriptionView>().failed(*fetched.failure));
    else
        setState(m_state.succeeded(SubscriptionView{*fetched.first, *fetched.second}));
}

QCoro::Task<bool> SubscriptionController::applyAutoRenew(bool enabled) {
    // If the service call throws, the reload is skipped and the exception propagates.
    const bool confirmed = co_await m_repository.setAutoRenew(enabled);
    co_await load();
    co_return confirmed;
}

void SubscriptionController::setAutoRenew(bool enabled) {
    detach(runAutoRenew(enabled, m_actions.ticket()));
}

QCoro::Task<void> SubscriptionController::runAutoRenew(bool enabled, Guard::Ticket ticket) {
    // confirmed starts as the requested value, so the failure paths still emit a defined value.
    bool confirmed = enabled;
    QString failure;
    try {
        confirmed = co_await applyAutoRenew(enabled);
    } catch (const ApiException& e) {
        failure = presentError(e);
    } catch (const std::exception&) {
        // Whatever went wrong, the row must leave its busy state.
        failure = ErrorTexts::unknown();
    }
    // A sign-out during the request cancels m_actions, so no signal is emitted for the old
    // session.
    if (ticket)
        Q_EMIT autoRenewSettled(enabled, confirmed, failure);
}

QVariant SubscriptionController::page(const QVariant& period) const {
    if (!m_state.data())
        return {};
    std::optional<BillingPeriod> chosen;
    // An undefined or null period means the view's preferred one. Any integer other than monthly's
    // value picks yearly.
    if (period.isValid() && !period.isNull())
        chosen = period.toInt() == int(BillingPeriod::monthly) ? BillingPeriod::monthly
                                                               : BillingPeriod::yearly;
    return QVariant::fromValue(SubscriptionPage::of(*m_state.data(), chosen));
}

QVariant SubscriptionController::qmlStatus() const {
    return QVariant::fromValue(LoadStatus::of(m_state));
}

void SubscriptionController::setState(LoadState<SubscriptionView> state) {
    // Equal states are skipped, so an identical result emits nothing.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void SubscriptionController::forget() {
    m_fetches.cancel();
    m_actions.cancel();
    // An empty state is neither loading nor holding data, so ensureLoaded fetches afresh for the
    // next session.
    setState(LoadState<SubscriptionView>());
}

} // namespace pelmora
