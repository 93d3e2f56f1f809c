#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "features/billing/paged.h"
#include "features/billing/wallet.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

namespace pelmora {

class BillingRepository;
class SessionController;

/// The wallet and its movements, as the wallet screen shows them. A value.
struct WalletView {
    Wallet wallet;
    Paged<WalletMovement> movements;

    friend bool operator==(const WalletView&, const WalletView&) = default;
};

/// The wallet screen's data: the wallet and the first page of movements,
/// fetched together (if either fails, the state is that failure); more
/// movements appended page by page. A fetch keeps the older data shown
/// while it runs. `invalidate` (after a purchase or a top-up elsewhere)
/// makes the next `ensureLoaded` fetch again. Signing out forgets
/// everything.
class WalletController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY stateChanged)
    /// A WalletPage; undefined without data.
    Q_PROPERTY(QVariant page READ qmlPage NOTIFY stateChanged)
public:
    WalletController(BillingRepository& repository, SessionController& session,
                     QObject* parent = nullptr);

    const LoadState<WalletView>& state() const { return m_state; }

    /// Fetches unless data is held (and still valid) or a fetch runs.
    Q_INVOKABLE void ensureLoaded();
    /// Fetches again; a fetch still running is superseded.
    Q_INVOKABLE void refresh();
    /// The next ensureLoaded fetches again.
    Q_INVOKABLE void invalidate() { m_stale = true; }

    /// The whole fetch, for callers that wait for it.
    QCoro::Task<void> load();
    /// With data and fewer movements held than the service counts: the
    /// next page, appended (the total taken from the new page). Otherwise
    /// nothing. A failure passes to the caller and changes nothing.
    QCoro::Task<void> loadMore();
    /// Redeems a gift code, then fetches again; gives the amount credited.
    /// A refusal passes to the caller.
    QCoro::Task<GiftRedemption> redeem(QString code);

    /// loadMore for the screen; a failure is reported through `failed`.
    Q_INVOKABLE void more();
    /// redeem for the screen: `redeemed` with the done text, or `failed`.
    Q_INVOKABLE void redeemCode(const QString& code);

    QVariant qmlStatus() const;
    QVariant qmlPage() const;

Q_SIGNALS:
    void stateChanged();
    /// A gift code was redeemed: "{amount} به کیف پول اضافه شد.".
    void redeemed(const QString& text);
    /// `more` or `redeemCode` failed; `message` says why.
    void failed(const QString& message);

private:
    QCoro::Task<void> fetch(Guard::Ticket ticket);
    void setState(LoadState<WalletView> state);
    QCoro::Task<void> reportMore(Guard::Ticket ticket);
    QCoro::Task<void> reportRedeem(QString code, Guard::Ticket ticket);

    BillingRepository& m_repository;
    LoadState<WalletView> m_state;
    bool m_stale = false;
    Guard m_fetches;
    Guard m_reports;
};

} // namespace pelmora
