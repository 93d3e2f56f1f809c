/*
 * Keeps one InvoiceEntry per invoice id and runs the fetches and actions that fill its state
 * record. Each fetch copies the record, changes only its own part and writes it back through
 * update, which emits stateChanged. Fetches carry a ticket from their entry's guard and actions
 * one from m_actions; cancelling a guard makes older work drop its result, which is how a newer
 * fetch and sign-out (forget) win over what still runs. The run* coroutines wrap the *Now actions
 * and turn their results or exceptions into the entry's signals.
 */
#include "features/billing/invoice_details.h"

#include "core/async/detach.h"
#include "core/async/load_status.h"
#include "core/auth/session_controller.h"
#include "core/errors/error_presenter.h"
#include "core/errors/error_texts.h"
#include "core/errors/settle_load.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"
#include "features/billing/invoice_page.h"
#include "features/billing/invoices_controller.h"
#include "features/billing/topup_amount.h"

namespace pelmora {

namespace {
/// The text of an action's failure.
QString messageOf(std::exception_ptr error) {
    // Rethrows to learn the failure's type: a service error gets its presented text, any other
    // standard exception the generic unknown text.
    try {
        std::rethrow_exception(error);
    } catch (const ApiException& e) {
        return presentError(e);
    } catch (const std::exception&) {
    }
    return ErrorTexts::unknown();
}
/// A refund request whose reply is not needed: the refund state is fetched
/// again after it. Its arguments live in its own frame.
QCoro::Task<void> sendRequest(BillingRepository& repository, qint64 id, QString reason) {
    // Drops the RefundRequest reply so the call fits the Task<void> that refundAction awaits.
    QCoro::Task<RefundRequest> call = repository.requestRefund(id, reason);
    co_await std::move(call);
}
} // namespace

InvoiceEntry::InvoiceEntry(qint64 id, QObject* parent)
    : QObject(parent)
    , m_id(id) {}

void InvoiceEntry::update(InvoiceEntryState state) {
    // The record has a defaulted ==, so a write that changes nothing emits no stateChanged.
    if (state == m_state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

QVariant InvoiceEntry::qmlStatus() const {
    return QVariant::fromValue(LoadStatus::of(m_state.detail));
}

QVariant InvoiceEntry::qmlPage() const {
    if (!m_state.detail.data())
        return {};
    return QVariant::fromValue(InvoicePage::of(*m_state.detail.data()));
}

QVariant InvoiceEntry::qmlRefund() const {
    // A failed last fetch hides the card even when older refund data is held.
    if (!m_state.refund.data() || m_state.refund.failure())
        return {};
    const std::optional<RefundCard> card = RefundCard::of(*m_state.refund.data());
    return card ? QVariant::fromValue(*card) : QVariant();
}

InvoiceDetails::InvoiceDetails(BillingRepository& repository, InvoicesController& invoices,
                               SessionController& session, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_invoices(invoices) {
    session.join(this, [this] { forget(); });
}

InvoiceEntry* InvoiceDetails::of(qint64 id) {
    // operator[] inserts a null pointer for an unknown id, so one lookup both finds and reserves
    // the slot; nothing here ever removes an entry.
    InvoiceEntry*& entry = m_entries[id];
    if (!entry) {
        // Parented, so QML, which holds entries, never deletes one.
        entry = new InvoiceEntry(id, this);
    }
    return entry;
}

void InvoiceDetails::ensure(qint64 id) {
    InvoiceEntry* entry = of(id);
    // A reference to the entry's own record, so the refund check reads it as refetchDetail left
    // it.
    const InvoiceEntryState& state = entry->state();
    // Held data or a fetch in flight skips the fetch; a failure with no data held fetches again.
    if (!state.detail.data() && !state.detail.isLoading())
        refetchDetail(entry);
    if (!state.refund.data() && !state.refund.isLoading())
        refetchRefund(entry);
}

void InvoiceDetails::invalidateDetail(qint64 id) {
    // value() returns null for an id never asked for, without inserting it, so nothing is fetched.
    if (InvoiceEntry* entry = m_entries.value(id))
        refetchDetail(entry);
}

void InvoiceDetails::invalidateRefund(qint64 id) {
    if (InvoiceEntry* entry = m_entries.value(id))
        refetchRefund(entry);
}

void InvoiceDetails::reloadAfterPayment(qint64 id) {
    invalidateDetail(id);
    invalidateRefund(id);
    m_invoices.invalidate();
}

void InvoiceDetails::refetchDetail(InvoiceEntry* entry) {
    // Cancelling first kills the ticket of any fetch still running, so its late reply can't
    // overwrite the newer one.
    entry->m_detailFetches.cancel();
    detach(fetchDetail(entry, entry->m_detailFetches.ticket()));
}

void InvoiceDetails::refetchRefund(InvoiceEntry* entry) {
    entry->m_refundFetches.cancel();
    detach(fetchRefund(entry, entry->m_refundFetches.ticket()));
}

QCoro::Task<void> InvoiceDetails::loadDetail(qint64 id) {
    InvoiceEntry* entry = of(id);
    entry->m_detailFetches.cancel();
    co_await fetchDetail(entry, entry->m_detailFetches.ticket());
}

QCoro::Task<void> InvoiceDetails::loadRefund(qint64 id) {
    InvoiceEntry* entry = of(id);
    entry->m_refundFetches.cancel();
    co_await fetchRefund(entry, entry->m_refundFetches.ticket());
}

QCoro::Task<void> InvoiceDetails::fetchDetail(InvoiceEntry* entry, Guard::Ticket ticket) {
    InvoiceEntryState state = entry->state();
    // Marks the detail loading while keeping what was held, so the older data stays on screen
    // meanwhile.
    state.detail = state.detail.loading();
    entry->update(state);
    QCoro::Task<LoadState<InvoiceDetail>> settling =
        settleLoad(m_repository.invoice(entry->invoiceId()), state.detail);
    LoadState<InvoiceDetail> detail = co_await std::move(settling);
    // The ticket dies with the entry, whose guard it comes from.
    if (!ticket)
        co_return;
    // Rereads the record: paying, refundBusy or the refund may have changed while waiting, and
    // only the detail is replaced.
    state = entry->state();
    state.detail = std::move(detail);
    entry->update(state);
}

QCoro::Task<void> InvoiceDetails::fetchRefund(InvoiceEntry* entry, Guard::Ticket ticket) {
    InvoiceEntryState state = entry->state();
    state.refund = state.refund.loading();
    entry->update(state);
    QCoro::Task<LoadState<RefundState>> settling =
        settleLoad(m_repository.refundState(entry->invoiceId()), state.refund);
    LoadState<RefundState> refund = co_await std::move(settling);
    if (!ticket)
        co_return;
    state = entry->state();
    state.refund = std::move(refund);
    entry->update(state);
}

QCoro::Task<std::optional<InvoicePaymentOutcome>> InvoiceDetails::payNow(qint64 id) {
    InvoiceEntry* entry = of(id);
    // A payment of this invoice is already running: nothing is sent and the caller gets none.
    if (entry->state().paying)
        co_return std::nullopt;
    // From m_actions, so after forget the flag is not touched on the emptied entry.
    const Guard::Ticket ticket = m_actions.ticket();
    const auto setPaying = [entry](bool paying) {
        InvoiceEntryState state = entry->state();
        state.paying = paying;
        entry->update(state);
    };
    setPaying(true);
    std::optional<Money> shortfall;
    try {
        QCoro::Task<WalletPayment> call = m_repository.payFromWallet(id);
        co_await std::move(call);
    } catch (const ApiException&) {
        // An ApiException that shortfallFrom reads as a shortfall becomes a needsFunding outcome;
        // any other failure clears paying and passes on.
        shortfall = shortfallFrom(std::current_exception());
        if (!shortfall) {
            if (ticket)
                setPaying(false);
            throw;
        }
    } catch (...) {
        if (ticket)
            setPaying(false);
        throw;
    }
    if (ticket) {
        setPaying(false);
        // Only a completed payment reloads the invoice, its refund state and the list.
        if (!shortfall)
            reloadAfterPayment(id);
    }
    if (shortfall)
        co_return InvoicePaymentOutcome{InvoicePaymentOutcome::Kind::needsFunding, *shortfall};
    co_return InvoicePaymentOutcome{InvoicePaymentOutcome::Kind::paid, Money()};
}

void InvoiceDetails::pay(qint64 id) {
    detach(runPay(id, m_actions.ticket()));
}

QCoro::Task<void> InvoiceDetails::runPay(qint64 id, Guard::Ticket ticket) {
    std::optional<InvoicePaymentOutcome> outcome;
    std::exception_ptr error;
    try {
        QCoro::Task<std::optional<InvoicePaymentOutcome>> payment = payNow(id);
        outcome = co_await std::move(payment);
    } catch (const std::exception&) {
        error = std::current_exception();
    }
    if (!ticket)
        co_return;
    InvoiceEntry* entry = of(id);
    // An error wins; none from payNow, a payment already running, emits no signal; a shortfall
    // becomes a top-up preset, passed as double for QML.
    if (error)
        Q_EMIT entry->actionFailed(messageOf(error));
    else if (outcome && outcome->kind == InvoicePaymentOutcome::Kind::paid)
        Q_EMIT entry->paid();
    else if (outcome)
        Q_EMIT entry->fundingNeeded(
            double(topup_amount::coveringShortfall(outcome->shortfall).amountIrr()));
}

QCoro::Task<bool> InvoiceDetails::requestRefundNow(qint64 id, QString reason) {
    // Trims, cuts to 500 characters, then trims again so the cut can't leave trailing spaces; a
    // reason of only spaces ends empty and sends nothing.
    const QString sent = reason.trimmed().left(kReasonLength).trimmed();
    if (sent.isEmpty())
        co_return false;
    BillingRepository& repository = m_repository;
    QCoro::Task<bool> action =
        refundAction(of(id), [&repository, id, sent] { return sendRequest(repository, id, sent); });
    co_return co_await std::move(action);
}

QCoro::Task<bool> InvoiceDetails::withdrawRefundNow(qint64 id) {
    InvoiceEntry* entry = of(id);
    // Only a held refund state with a request can be withdrawn; its id is copied now, before
    // refundAction replaces the record.
    const std::optional<RefundState>& refund = entry->state().refund.data();
    if (!refund || !refund->request)
        co_return false;
    const qint64 requestId = refund->request->id;
    BillingRepository& repository = m_repository;
    QCoro::Task<bool> action = refundAction(
        entry, [&repository, requestId] { return repository.withdrawRefund(requestId); });
    co_return co_await std::move(action);
}

QCoro::Task<bool> InvoiceDetails::refundAction(InvoiceEntry* entry,
                                               std::function<QCoro::Task<void>()> send) {
    // One refund action per invoice: a request and a withdrawal share this flag.
    if (entry->state().refundBusy)
        co_return false;
    const Guard::Ticket ticket = m_actions.ticket();
    const auto setBusy = [entry](bool busy) {
        InvoiceEntryState state = entry->state();
        state.refundBusy = busy;
        entry->update(state);
    };
    setBusy(true);
    try {
        QCoro::Task<void> call = send();
        co_await std::move(call);
    } catch (...) {
        if (ticket)
            setBusy(false);
        throw;
    }
    if (ticket) {
        setBusy(false);
        // Only the refund state is fetched again; the detail waits for its own invalidation.
        refetchRefund(entry);
    }
    co_return true;
}

void InvoiceDetails::requestRefund(qint64 id, const QString& reason) {
    detach(runRefund(id, reason, m_actions.ticket()));
}

void InvoiceDetails::withdrawRefund(qint64 id) {
    detach(runRefund(id, std::nullopt, m_actions.ticket()));
}

QCoro::Task<void> InvoiceDetails::runRefund(qint64 id, std::optional<QString> reason,
                                            Guard::Ticket ticket) {
    bool sent = false;
    std::exception_ptr error;
    try {
        // A reason, even an empty one, picks a request; requestRefundNow then returns false for
        // the empty one.
        QCoro::Task<bool> action = reason ? requestRefundNow(id, *reason) : withdrawRefundNow(id);
        sent = co_await std::move(action);
    } catch (const std::exception&) {
        error = std::current_exception();
    }
    if (!ticket)
        co_return;
    InvoiceEntry* entry = of(id);
    // sent false (empty reason, no request held, or an action already running) emits no signal.
    if (error)
        Q_EMIT entry->actionFailed(messageOf(error));
    else if (sent && reason)
        Q_EMIT entry->refundRequested();
    else if (sent)
        Q_EMIT entry->refundWithdrawn();
}

void InvoiceDetails::forget() {
    // Cancelling the guards first makes every running fetch and action drop its result, so none
    // writes into the emptied entries.
    m_actions.cancel();
    for (InvoiceEntry* entry : std::as_const(m_entries)) {
        entry->m_detailFetches.cancel();
        entry->m_refundFetches.cancel();
        // Entries are reset, not deleted, because screens may still hold them.
        entry->update(InvoiceEntryState());
    }
}

} // namespace pelmora
