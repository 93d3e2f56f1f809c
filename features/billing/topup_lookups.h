#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "features/billing/payment.h"
#include "features/billing/wallet.h"

#include <QMap>
#include <QObject>
#include <coroutine>
#include <qcorotask.h>

namespace pelmora {

class BillingRepository;
class SessionController;

/// What every top-up sheet looks up, kept for the rest of the run: the
/// wallet's settings (only the minimum and whether crypto is offered are
/// read from them), fetched the first time a sheet opens, and the crypto
/// quote of each amount, fetched the first time the amount is asked about.
/// A failed lookup is asked again the next time it is needed, so one
/// passing outage does not hide crypto for the whole run. Signing out
/// forgets everything.
class TopupLookups : public QObject {
    Q_OBJECT
public:
    TopupLookups(BillingRepository& repository, SessionController& session,
                 QObject* parent = nullptr);

    const LoadState<Wallet>& settings() const { return m_settings; }
    /// Fetches the settings unless they are held or being fetched.
    void ensureSettings();

    /// The quote of `amount`; none when never asked.
    const LoadState<CryptoQuote>* quote(Money amount) const;
    /// Fetches the quote of `amount` unless it is held or being fetched.
    void ensureQuote(Money amount);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> fetchSettings(Guard::Ticket ticket);
    QCoro::Task<void> fetchQuote(Money amount, Guard::Ticket ticket);

    BillingRepository& m_repository;
    LoadState<Wallet> m_settings;
    QMap<qint64, LoadState<CryptoQuote>> m_quotes;
    Guard m_fetches;
};

} // namespace pelmora
