#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "features/billing/billing_enums.h"
#include "features/billing/quote.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>
#include <tuple>

namespace pelmora {

class BillingRepository;
class CheckoutAction;
class CheckoutEnding;

/// One plan for one period: what checkout buys.
struct CheckoutTarget {
    qint64 planId = 0;
    BillingPeriod period = BillingPeriod::monthly;

    friend bool operator==(const CheckoutTarget&, const CheckoutTarget&) = default;
    friend bool operator<(const CheckoutTarget& a, const CheckoutTarget& b) {
        return std::tie(a.planId, a.period) < std::tie(b.planId, b.period);
    }
};

/// The price quote of one checkout target, the discount code in force and
/// the purchase of the target. Made the first time checkout shows the
/// target and kept for the rest of the run; a fetch keeps the older quote
/// shown while it runs and a failed one replaces it with the failure. A
/// rejected code is not a failure: the quote says so (`discountOk` false)
/// with the service's message.
///
/// QML reads `status` (a LoadStatus), `page` (a CheckoutPage; undefined
/// without a quote), `codeInForce` (empty for none), `applying` (a code is
/// being applied) and `purchasing` (a purchase of any target runs: the one
/// shared CheckoutAction is busy). `pay` and `confirmFunded` hand out a
/// ticket and end with `purchaseEnded` carrying it, so a screen acts only on
/// what it asked for, and not at all once it is gone.
class CheckoutController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY stateChanged)
    Q_PROPERTY(QVariant page READ qmlPage NOTIFY stateChanged)
    Q_PROPERTY(QString codeInForce READ qmlCodeInForce NOTIFY stateChanged)
    Q_PROPERTY(bool applying READ applying NOTIFY applyingChanged)
    Q_PROPERTY(bool purchasing READ purchasing NOTIFY purchasingChanged)
public:
    CheckoutController(BillingRepository& repository, CheckoutAction& action, CheckoutTarget target,
                       QObject* parent = nullptr);

    const CheckoutTarget& target() const { return m_target; }
    const LoadState<Quote>& state() const { return m_state; }
    /// The last applied code; none for no code.
    const std::optional<QString>& codeInForce() const { return m_code; }

    /// Fetches unless a quote is held (and still valid) or a fetch runs.
    Q_INVOKABLE void ensureLoaded();
    /// Fetches again; a fetch still running is superseded.
    Q_INVOKABLE void refresh();
    /// The next ensureLoaded fetches again (the wallet or the subscription
    /// the quote speaks of changed); the code in force stays.
    void invalidate() { m_stale = true; }
    /// Forgets the quote and the code in force (sign-out): the controller
    /// is as new, and a purchase, check or code change still running ends
    /// unheard.
    void forget();
    /// The whole fetch, for callers that wait for it.
    QCoro::Task<void> load();
    /// Trims `text` (empty: no code), makes it the code in force and fetches
    /// again.
    QCoro::Task<void> applyCode(QString text);

    /// applyCode with `applying` set until it ends, failed or not; nothing
    /// while a code is being applied.
    Q_INVOKABLE void apply(const QString& text);
    /// Buys the target with the code in force; the ticket of the purchase,
    /// or 0 (nothing started) while any purchase runs.
    Q_INVOKABLE int pay();
    /// After a top-up for `invoiceId` settled: whether the invoice is paid
    /// now. Ends as Paid (paid) or Unsettled (not yet); a ticket as `pay`.
    Q_INVOKABLE int confirmFunded(qint64 invoiceId);

    bool applying() const { return m_applying; }
    bool purchasing() const;
    QVariant qmlStatus() const;
    QVariant qmlPage() const;
    QString qmlCodeInForce() const { return m_code.value_or(QString()); }

Q_SIGNALS:
    void stateChanged();
    void applyingChanged();
    void purchasingChanged();
    /// What became of the purchase or check of `ticket`: a CheckoutEnding.
    void purchaseEnded(int ticket, const QVariant& ending);

private:
    QCoro::Task<void> fetch(Guard::Ticket ticket);
    QCoro::Task<void> runApply(QString text, Guard::Ticket alive);
    QCoro::Task<void> runPurchase(int ticket, Guard::Ticket alive);
    QCoro::Task<void> runConfirm(int ticket, qint64 invoiceId, Guard::Ticket alive);
    void announce(int ticket, const CheckoutEnding& ending, Guard::Ticket alive);
    void setState(LoadState<Quote> state);
    void setApplying(bool applying);

    BillingRepository& m_repository;
    CheckoutAction& m_action;
    CheckoutTarget m_target;
    std::optional<QString> m_code;
    LoadState<Quote> m_state;
    bool m_stale = false;
    bool m_applying = false;
    int m_lastTicket = 0;
    Guard m_fetches;
    /// Voided by forget and when the controller goes: purchases and code
    /// changes are never superseded otherwise.
    Guard m_actions;
};

} // namespace pelmora
