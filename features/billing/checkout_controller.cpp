/*
 * Holds one target's quote and discount code and runs its purchases through the shared
 * CheckoutAction. Fetches run under m_fetches and the other work under m_actions: cancelling a
 * guard voids the tickets handed out before, so work still running drops its result instead of
 * writing into a controller that was superseded, forgotten or destroyed. Purchases and
 * confirmations number their tickets from m_lastTicket and report through announce, which always
 * emits on a later event-loop turn. `purchasing` mirrors the action's running flag by forwarding
 * its runningChanged signal.
 */
#include "features/billing/checkout_controller.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/errors/error_presenter.h"
#include "core/errors/error_texts.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"
#include "features/billing/checkout_action.h"
#include "features/billing/checkout_page.h"

namespace pelmora {

CheckoutController::CheckoutController(BillingRepository& repository, CheckoutAction& action,
                                       CheckoutTarget target, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_action(action)
    , m_target(target) {
    connect(&m_action, &CheckoutAction::runningChanged, this,
            &CheckoutController::purchasingChanged);
}

void CheckoutController::ensureLoaded() {
    // Skips while a fetch runs or while a quote is held and not marked stale; an empty or failed
    // state fetches again.
    if (m_state.isLoading() || (m_state.data() && !m_stale))
        return;
    refresh();
}

void CheckoutController::refresh() {
    // Cancelling first voids the ticket of any fetch still running, so only the newest fetch sets
    // the state.
    m_fetches.cancel();
    detach(fetch(m_fetches.ticket()));
}

QCoro::Task<void> CheckoutController::load() {
    m_fetches.cancel();
    co_await fetch(m_fetches.ticket());
}

QCoro::Task<void> CheckoutController::applyCode(QString text) {
    const QString trimmed = text.trimmed();
    // Whitespace-only text means no code; for example "  ab " becomes "ab" and "   " becomes none.
    m_code = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    co_await load();
}

QCoro::Task<void> CheckoutController::fetch(Guard::Ticket ticket) {
    // Cleared before the request, so an invalidate arriving while it runs still makes the next
    // ensureLoaded fetch again.
    m_stale = false;
    // loading() is taken from the current state, which keeps the older quote shown during the
    // fetch.
    setState(m_state.loading());
    std::optional<Quote> quote;
    std::optional<LoadFailure> failure;
    try {
        QCoro::Task<Quote> asking =
            m_repository.quote(m_target.planId, m_target.period, m_code.value_or(QString()));
        quote = co_await std::move(asking);
    } catch (const ApiException& e) {
        failure = LoadFailure{presentError(e)};
    } catch (const std::exception&) {
        failure = LoadFailure{};
    }
    // A superseded or forgotten fetch leaves the state to whoever replaced it.
    if (!ticket)
        co_return;
    // A failure starts from an empty state, so the older quote is dropped rather than shown beside
    // the error.
    setState(quote ? m_state.succeeded(*quote) : LoadState<Quote>().failed(*failure));
}

void CheckoutController::apply(const QString& text) {
    // A second apply while one runs is ignored; the button stays busy for the first.
    if (m_applying)
        return;
    setApplying(true);
    detach(runApply(text, m_actions.ticket()));
}

QCoro::Task<void> CheckoutController::runApply(QString text, Guard::Ticket alive) {
    // A failed fetch is in the state already; the button leaves busy either way.
    QCoro::Task<void> applied = applyCode(std::move(text));
    co_await std::move(applied);
    // Only a live controller clears the flag; forget has already cleared it itself.
    if (alive)
        setApplying(false);
}

int CheckoutController::pay() {
    if (m_action.running())
        return 0;
    // Pre-increment starts at 1, so 0 stays free to mean nothing started.
    const int ticket = ++m_lastTicket;
    detach(runPurchase(ticket, m_actions.ticket()));
    return ticket;
}

QCoro::Task<void> CheckoutController::runPurchase(int ticket, Guard::Ticket alive) {
    CheckoutEnding ending;
    try {
        QCoro::Task<std::optional<CheckoutOutcome>> buying =
            m_action.buy(m_code, m_target.period, m_target.planId);
        const std::optional<CheckoutOutcome> outcome = co_await std::move(buying);
        // No outcome means the action was already busy; the ending stays default, which is
        // unsettled.
        if (outcome && outcome->kind == CheckoutOutcome::Kind::paid)
            ending = CheckoutEnding::paid(outcome->invoice);
        else if (outcome)
            ending = CheckoutEnding::needsPayment(outcome->invoice, outcome->shortfall);
    } catch (const ApiException& e) {
        ending = CheckoutEnding::failed(presentError(e));
    } catch (const std::exception&) {
        ending = CheckoutEnding::failed(ErrorTexts::unknown());
    }
    // Checked before announce because announce touches this, which may be gone by the time the
    // purchase ends.
    if (alive)
        announce(ticket, ending, alive);
}

int CheckoutController::confirmFunded(qint64 invoiceId) {
    // Unlike pay, no busy check: a confirmation may start while a purchase runs.
    const int ticket = ++m_lastTicket;
    detach(runConfirm(ticket, invoiceId, m_actions.ticket()));
    return ticket;
}

QCoro::Task<void> CheckoutController::runConfirm(int ticket, qint64 invoiceId,
                                                 Guard::Ticket alive) {
    CheckoutEnding ending;
    try {
        QCoro::Task<std::optional<Invoice>> reading = m_action.confirmPaid(invoiceId);
        const std::optional<Invoice> paid = co_await std::move(reading);
        // An invoice not yet paid leaves the default ending, unsettled.
        if (paid)
            ending = CheckoutEnding::paid(*paid);
    } catch (const ApiException& e) {
        ending = CheckoutEnding::failed(presentError(e));
    } catch (const std::exception&) {
        ending = CheckoutEnding::failed(ErrorTexts::unknown());
    }
    if (alive)
        announce(ticket, ending, alive);
}

void CheckoutController::announce(int ticket, const CheckoutEnding& ending, Guard::Ticket alive) {
    // On a later turn, so the caller holds the ticket before its end arrives
    // even when the purchase ended without waiting; unheard if `forget`
    // came meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this, ticket, ending, alive] {
            // Checked again inside the queued call, since forget may void the ticket between
            // queuing and delivery.
            if (alive)
                Q_EMIT purchaseEnded(ticket, QVariant::fromValue(ending));
        },
        Qt::QueuedConnection);
}

void CheckoutController::forget() {
    m_fetches.cancel();
    // Voids running purchases, confirmations and code changes, so none of them is announced or
    // clears `applying`.
    m_actions.cancel();
    m_code.reset();
    m_stale = false;
    // Cleared here because the voided runApply will not clear it.
    setApplying(false);
    setState(LoadState<Quote>());
}

bool CheckoutController::purchasing() const {
    return m_action.running();
}

QVariant CheckoutController::qmlStatus() const {
    return QVariant::fromValue(LoadStatus::of(m_state));
}

QVariant CheckoutController::qmlPage() const {
    // Undefined for QML while no quote is held, as after a failed fetch.
    if (!m_state.data())
        return {};
    return QVariant::fromValue(CheckoutPage::of(*m_state.data()));
}

void CheckoutController::setState(LoadState<Quote> state) {
    // Equal states emit nothing, so QML bindings are not re-evaluated for no change.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void CheckoutController::setApplying(bool applying) {
    if (m_applying == applying)
        return;
    m_applying = applying;
    Q_EMIT applyingChanged();
}

} // namespace pelmora
