#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "core/util/money.h"
#include "features/billing/invoice.h"
#include "features/billing/refund.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace pelmora {

class BillingRepository;
class InvoicesController;
class SessionController;

/// What the caches hold of one invoice: its detail and its refund state,
/// each loading from the service on its own, and the actions on it in
/// flight. A value.
struct InvoiceEntryState {
    LoadState<InvoiceDetail> detail;
    LoadState<RefundState> refund;
    /// A wallet payment of the invoice is in flight.
    bool paying = false;
    /// A refund request or withdrawal is in flight.
    bool refundBusy = false;

    friend bool operator==(const InvoiceEntryState&, const InvoiceEntryState&) = default;
};

/// One invoice's place in the caches, as the invoice screen follows it: the
/// one state record (`state()`, replaced whole, `stateChanged`) and the
/// outcomes of the actions taken on it (signals). Made and owned by
/// InvoiceDetails, which does all the work; it lives as long as the caches,
/// so a screen may hold it for as long as it likes.
///
/// QML reads `status` (the detail's LoadStatus), `page` (an InvoicePage;
/// undefined before the detail arrives), `refund` (a RefundCard; undefined
/// while the refund state loads for the first time, when its last fetch
/// failed, or when there is nothing to show), `paying` and `refundBusy`.
class InvoiceEntry : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 invoiceId READ invoiceId CONSTANT)
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY stateChanged)
    Q_PROPERTY(QVariant page READ qmlPage NOTIFY stateChanged)
    Q_PROPERTY(QVariant refund READ qmlRefund NOTIFY stateChanged)
    Q_PROPERTY(bool paying READ paying NOTIFY stateChanged)
    Q_PROPERTY(bool refundBusy READ refundBusy NOTIFY stateChanged)
public:
    qint64 invoiceId() const { return m_id; }
    const InvoiceEntryState& state() const { return m_state; }

    QVariant qmlStatus() const;
    QVariant qmlPage() const;
    QVariant qmlRefund() const;
    bool paying() const { return m_state.paying; }
    bool refundBusy() const { return m_state.refundBusy; }

Q_SIGNALS:
    void stateChanged();
    /// The wallet paid the invoice; the invoice, its refund state and the
    /// list are being fetched again.
    void paid();
    /// The wallet lacks money: a top-up of `presetIrr` rials (the shortfall
    /// rounded up to whole tomans) would cover it.
    void fundingNeeded(double presetIrr);
    /// The refund request was sent; the refund state is being fetched again.
    void refundRequested();
    /// The refund request was withdrawn; the refund state is being fetched
    /// again.
    void refundWithdrawn();
    /// A payment, refund request or withdrawal failed; `message` says why.
    void actionFailed(const QString& message);

private:
    friend class InvoiceDetails;
    InvoiceEntry(qint64 id, QObject* parent);
    void update(InvoiceEntryState state);

    const qint64 m_id;
    InvoiceEntryState m_state;
    Guard m_detailFetches;
    Guard m_refundFetches;
};

/// What a wallet payment ended with: paid, or short of `shortfall`. A value.
struct InvoicePaymentOutcome {
    enum class Kind { paid, needsFunding };
    Kind kind = Kind::paid;
    Money shortfall;

    friend bool operator==(const InvoicePaymentOutcome&, const InvoicePaymentOutcome&) = default;
};

/// The application-wide caches of invoice details and refund states, one
/// entry per invoice id (`of`), each fetched on first use (`ensure`) and
/// kept until invalidated. Invalidating fetches again at once, the older
/// data shown meanwhile (a failed fetch keeps it beside the failure); an
/// invoice never ensured has nothing to invalidate. Signing out empties
/// every entry and drops what still runs, so nothing of one account
/// reaches the next.
///
/// The actions on an invoice run here and report through its entry:
/// - paying from the wallet, one payment of an invoice at a time (a second
///   while one runs does nothing); paid, the invoice, its refund state and
///   the invoice list are fetched again (`reloadAfterPayment`; the wallet
///   and the subscription are the caller's); short, the entry says how
///   much a top-up must bring;
/// - a refund request with a reason (trimmed, at most 500 characters; an
///   empty one sends nothing) and the withdrawal of a pending request, one
///   at a time per invoice, each then fetching the refund state again. The
///   detail is not fetched again: the invoice changes when the service
///   decides.
class InvoiceDetails : public QObject {
    Q_OBJECT
public:
    /// The longest reason sent with a refund request.
    static constexpr int kReasonLength = 500;

    InvoiceDetails(BillingRepository& repository, InvoicesController& invoices,
                   SessionController& session, QObject* parent = nullptr);

    /// The entry of invoice `id`, made on first ask; owned here.
    Q_INVOKABLE pelmora::InvoiceEntry* of(qint64 id);
    /// Fetches the detail and the refund state of invoice `id`, each unless
    /// it is held or being fetched.
    Q_INVOKABLE void ensure(qint64 id);
    Q_INVOKABLE void invalidateDetail(qint64 id);
    Q_INVOKABLE void invalidateRefund(qint64 id);
    /// The detail and refund state of invoice `id`, and the invoice list.
    Q_INVOKABLE void reloadAfterPayment(qint64 id);

    /// payNow, reported through the entry's `paid`, `fundingNeeded` or
    /// `actionFailed`.
    Q_INVOKABLE void pay(qint64 id);
    /// requestRefundNow, reported through `refundRequested` or
    /// `actionFailed`.
    Q_INVOKABLE void requestRefund(qint64 id, const QString& reason);
    /// withdrawRefundNow, reported through `refundWithdrawn` or
    /// `actionFailed`.
    Q_INVOKABLE void withdrawRefund(qint64 id);

    /// The whole fetch of the detail, for callers that wait for it.
    QCoro::Task<void> loadDetail(qint64 id);
    /// The whole fetch of the refund state, for callers that wait for it.
    QCoro::Task<void> loadRefund(qint64 id);
    /// Pays invoice `id` from the wallet; none when a payment of it runs.
    /// A failure other than a shortfall passes to the caller.
    QCoro::Task<std::optional<InvoicePaymentOutcome>> payNow(qint64 id);
    /// Asks for a refund of invoice `id`; false when nothing was sent (an
    /// empty reason, or a refund action of it runs). A refusal passes to
    /// the caller.
    QCoro::Task<bool> requestRefundNow(qint64 id, QString reason);
    /// Withdraws the pending request of invoice `id`; false when nothing
    /// was sent (no request held, or a refund action of it runs). A
    /// refusal passes to the caller.
    QCoro::Task<bool> withdrawRefundNow(qint64 id);

private:
    QCoro::Task<void> fetchDetail(InvoiceEntry* entry, Guard::Ticket ticket);
    QCoro::Task<void> fetchRefund(InvoiceEntry* entry, Guard::Ticket ticket);
    void refetchDetail(InvoiceEntry* entry);
    void refetchRefund(InvoiceEntry* entry);
    QCoro::Task<void> runPay(qint64 id, Guard::Ticket ticket);
    /// A request (with `reason`) or, without one, a withdrawal.
    QCoro::Task<void> runRefund(qint64 id, std::optional<QString> reason, Guard::Ticket ticket);
    /// Sends what `send` starts, one refund action of an invoice at a time,
    /// then fetches the refund state again; false when one runs.
    QCoro::Task<bool> refundAction(InvoiceEntry* entry, std::function<QCoro::Task<void>()> send);
    void forget();

    BillingRepository& m_repository;
    InvoicesController& m_invoices;
    QHash<qint64, InvoiceEntry*> m_entries;
    Guard m_actions;
};

} // namespace pelmora
