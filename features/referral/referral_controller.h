#pragma once

#include "core/async/guard.h"
#include "core/async/load_state.h"
#include "features/referral/referral_overview.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace pelmora {

class Clipboard;
class ReferralRepository;
class SessionController;

/// The account's referral overview, fetched on first use and held until it
/// is invalidated, and the two copies the screen offers.
///
/// - `ensureLoaded` fetches unless the overview is held or a fetch runs.
/// - `refresh` invalidates: it fetches again at once, a fetch still running
///   superseded, and returns at once; the older overview stays shown while
///   the new one comes and beside its failure.
/// - `copyCode` puts the code on the clipboard; `copyInvitation` the
///   invitation text, built from the code and the service's public web
///   address given at construction. Without an overview they copy nothing.
/// - Signing out forgets the overview and drops what still runs.
///
/// QML reads `status` (a LoadStatus), `overview` (the ReferralOverview, or
/// undefined before data) and `page` (its ReferralPage, or undefined).
class ReferralController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant status READ qmlStatus NOTIFY stateChanged)
    /// The ReferralOverview held, or undefined.
    Q_PROPERTY(QVariant overview READ qmlOverview NOTIFY stateChanged)
    /// What the screen shows of it (a ReferralPage), or undefined.
    Q_PROPERTY(QVariant page READ qmlPage NOTIFY stateChanged)
public:
    ReferralController(ReferralRepository& repository, SessionController& session,
                       Clipboard& clipboard, QUrl webAddress, QObject* parent = nullptr);

    const LoadState<ReferralOverview>& state() const { return m_state; }

    /// Fetches unless the overview is held or a fetch runs.
    Q_INVOKABLE void ensureLoaded();
    /// Fetches again at once; a fetch still running is superseded.
    Q_INVOKABLE void refresh();
    /// Copies the code; nothing without an overview.
    Q_INVOKABLE void copyCode();
    /// Copies the invitation text; nothing without an overview.
    Q_INVOKABLE void copyInvitation();

    /// The whole fetch, for callers that wait for it.
    QCoro::Task<void> load();

    QVariant qmlStatus() const;
    QVariant qmlOverview() const;
    QVariant qmlPage() const;

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<void> fetch(Guard::Ticket ticket);
    void setState(LoadState<ReferralOverview> state);
    void forget();

    ReferralRepository& m_repository;
    Clipboard& m_clipboard;
    const QUrl m_webAddress;
    LoadState<ReferralOverview> m_state;
    Guard m_fetches;
};

} // namespace pelmora
