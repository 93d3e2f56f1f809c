#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "features/billing/billing_enums.h"
#include "features/billing/quote.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>
#include <tuple>

namespace pelmora {

class BillingRepository;

/// One plan for one period: what checkout buys.
struct CheckoutTarget {
    qint64 planId = 0;
    BillingPeriod period = BillingPeriod::monthly;

    friend bool operator==(const CheckoutTarget&, const CheckoutTarget&) = default;
    friend bool operator<(const CheckoutTarget& a, const CheckoutTarget& b) {
        return std::tie(a.planId, a.period) < std::tie(b.planId, b.period);
    }
};

/// The price quote of one checkout target and the discount code in force.
/// Made the first time checkout shows the target and kept for the rest of
/// the run; a fetch keeps the older quote shown while it runs and a failed
/// one replaces it with the failure. A rejected code is not a failure: the
/// quote says so (`discountOk` false) with the service's message.
class CheckoutController : public QObject {
    Q_OBJECT
public:
    CheckoutController(BillingRepository& repository, CheckoutTarget target,
                       QObject* parent = nullptr);

    const CheckoutTarget& target() const { return m_target; }
    const LoadState<Quote>& state() const { return m_state; }
    /// The last applied code; none for no code.
    const std::optional<QString>& codeInForce() const { return m_code; }

    /// Fetches unless a quote is held or a fetch runs.
    void ensureLoaded();
    /// Fetches again; a fetch still running is superseded.
    void refresh();
    /// The whole fetch, for callers that wait for it.
    QCoro::Task<void> load();
    /// Trims `text` (empty: no code), makes it the code in force and fetches
    /// again.
    QCoro::Task<void> applyCode(QString text);

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<void> fetch(Guard::Ticket ticket);
    void setState(LoadState<Quote> state);

    BillingRepository& m_repository;
    CheckoutTarget m_target;
    std::optional<QString> m_code;
    LoadState<Quote> m_state;
    Guard m_fetches;
};

} // namespace pelmora
