#pragma once

#include "core/async/guard.h"
#include "features/account/account.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>
#include <optional>

namespace pelmora {

class AuthRepository;
class SessionController;

/// The signed-in account, shared by every screen that shows it.
///
/// Right after a sign-in it is that sign-in's user, without a service call
/// (`adopt`). Otherwise it is loaded with `me` on the first `ensureLoaded`
/// and on every `reload`; a failed reload keeps the account already shown
/// beside the error. When the session turns signed out, everything is
/// forgotten at once and a load still running is dropped, so nothing of
/// one account is ever shown to the next.
class AccountHolder : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant account READ qmlAccount NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QVariant error READ qmlError NOTIFY changed)
public:
    AccountHolder(AuthRepository& repository, SessionController& session,
                  QObject* parent = nullptr);

    /// The user of this run's last sign-in; none before one and after
    /// sign-out.
    const std::optional<Account>& signedInAccount() const { return m_signedIn; }
    /// The account shown; none until loaded.
    const std::optional<Account>& account() const { return m_account; }
    bool loading() const { return m_loading; }
    /// Why the last load failed, worded for the user.
    const std::optional<QString>& error() const { return m_error; }

    /// A sign-in succeeded with `user`: it becomes the signed-in account and
    /// the account shown, and a load still running is dropped.
    void adopt(const Account& user);
    /// Forgets every account, and drops a load still running.
    void forget();

    /// Loads the account unless one is shown or a load runs.
    Q_INVOKABLE void ensureLoaded();
    /// Loads the account again (a load already running is superseded).
    Q_INVOKABLE void reload();

    QVariant qmlAccount() const;
    QVariant qmlError() const;

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load(Guard::Ticket ticket);

    AuthRepository& m_repository;
    std::optional<Account> m_signedIn;
    std::optional<Account> m_account;
    bool m_loading = false;
    std::optional<QString> m_error;
    Guard m_guard;
};

} // namespace pelmora
