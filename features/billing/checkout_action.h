#pragma once

#include "core/async/guard.h"
#include "core/util/money.h"
#include "features/billing/billing_enums.h"
#include "features/billing/invoice.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <tuple>

namespace pelmora {

class BillingRepository;
class SessionController;

/// What a purchase ended with: the invoice paid from the wallet, or the
/// invoice waiting for a top-up of `shortfall`. A value.
struct CheckoutOutcome {
    enum class Kind { paid, needsPayment };
    Kind kind = Kind::paid;
    Invoice invoice;
    Money shortfall;

    friend bool operator==(const CheckoutOutcome&, const CheckoutOutcome&) = default;
};

/// Buys one plan for one period: issues an invoice and pays it from the
/// wallet. It never pays twice for one purchase:
/// - a second purchase while one runs does nothing;
/// - an invoice it issued and that is still open is used again by the next
///   purchase of the same plan, period and code, instead of another one;
///   before paying it the invoice is read again, and one already paid (a
///   payment whose reply was lost) ends the purchase as paid;
/// - after a time-out the wallet and the subscription are read again
///   (`purchased` runs) before the caller can ask anything more.
/// `purchased` runs after every payment and every time-out: whoever shows
/// the wallet or the subscription reloads it. Signing out forgets the open
/// invoices: they are the account's.
class CheckoutAction : public QObject {
    Q_OBJECT
public:
    CheckoutAction(BillingRepository& repository, SessionController& session,
                   std::function<void()> purchased, QObject* parent = nullptr);

    /// The purchase; none when one is already running. A failure other
    /// than a shortfall passes to the caller.
    QCoro::Task<std::optional<CheckoutOutcome>> buy(std::optional<QString> code,
                                                    BillingPeriod period, qint64 planId);
    /// After a top-up for `invoiceId` settled: the invoice, read again, when
    /// the service has paid it (then `purchased` runs and it is no longer
    /// open); none while it is not paid. A failure passes to the caller.
    QCoro::Task<std::optional<Invoice>> confirmPaid(qint64 invoiceId);
    bool running() const { return m_running; }

Q_SIGNALS:
    void runningChanged();

private:
    using Purchase = std::tuple<qint64, int, QString>;

    QCoro::Task<CheckoutOutcome> run(Purchase purchase, QString code, BillingPeriod period,
                                     qint64 planId);
    void forgetInvoice(qint64 invoiceId);
    void setRunning(bool running);

    BillingRepository& m_repository;
    std::function<void()> m_purchased;
    QMap<Purchase, qint64> m_openInvoices;
    bool m_running = false;
    /// Voided on sign-out: a purchase still running then leaves the open
    /// invoices of the next account alone.
    Guard m_account;
};

} // namespace pelmora
