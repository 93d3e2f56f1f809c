#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "features/billing/subscription_view.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>

namespace pelmora {

class BillingRepository;
class SessionController;

/// The subscription screen's data: the plan catalogue and the subscription
/// overview, fetched together (both calls at once; if either fails, the
/// state is that failure and the older data goes). Fetched on first use
/// and kept for the rest of the run; `invalidate` (after a purchase or a
/// payment) fetches again at once. A fetch keeps the older data shown
/// while it runs. Signing out forgets everything.
///
/// QML reads `status` (a LoadStatus) and asks `page(period)` for what to
/// show (a SubscriptionPage; undefined before data).
class SubscriptionController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY stateChanged)
public:
    SubscriptionController(BillingRepository& repository, SessionController& session,
                           QObject* parent = nullptr);

    const LoadState<SubscriptionView>& state() const { return m_state; }

    /// Fetches unless data is held or a fetch runs.
    Q_INVOKABLE void ensureLoaded();
    /// Fetches again; a fetch still running is superseded.
    Q_INVOKABLE void refresh();
    /// After a purchase or a payment: what is held is fetched again at
    /// once, so a screen further back in a tab shows the new state when
    /// the user returns to it.
    Q_INVOKABLE void invalidate();
    /// The page for `period` (a BillingPeriod value, or undefined for the
    /// view's preferred period); undefined without data.
    Q_INVOKABLE QVariant page(const QVariant& period) const;
    /// Asks for automatic renewal `enabled`; reports the outcome through
    /// `autoRenewSettled` (the confirmed value, or the service's message).
    Q_INVOKABLE void setAutoRenew(bool enabled);

    /// The whole fetch, for callers that wait for it.
    QCoro::Task<void> load();
    /// Tells the service, fetches again, and gives the value the service
    /// confirmed; an ApiException passes to the caller.
    QCoro::Task<bool> applyAutoRenew(bool enabled);

    QVariant qmlStatus() const;

Q_SIGNALS:
    void stateChanged();
    /// A change asked through setAutoRenew ended: `confirmed` is the
    /// service's value (it may differ from the one asked); `failure` is the
    /// service's message when it refused (then `confirmed` is meaningless).
    void autoRenewSettled(bool requested, bool confirmed, const QString& failure);

private:
    QCoro::Task<void> fetch(Guard::Ticket ticket);
    QCoro::Task<void> runAutoRenew(bool enabled, Guard::Ticket ticket);
    void setState(LoadState<SubscriptionView> state);
    void forget();

    BillingRepository& m_repository;
    LoadState<SubscriptionView> m_state;
    Guard m_fetches;
    Guard m_actions;
};

} // namespace pelmora
