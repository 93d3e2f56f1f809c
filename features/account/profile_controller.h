#pragma once

#include "core/async/guard.h"
#include "features/account/account.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

namespace pelmora {

class AccountHolder;
class AuthRepository;

/// Whether the profile form differs from `account`: the trimmed first or
/// last name differs from the account's (none counts as empty), or the
/// text-message switch does. Without an account nothing can be saved.
bool profileChanged(const std::optional<Account>& account, const QString& firstName,
                    const QString& lastName, bool smsNotifications);

/// Saves the profile form: the trimmed names and the switch go to the
/// service; on success the shared account is loaded again (so the form shows
/// what the service now holds) and `saved` is emitted; a refusal of the
/// service is worded and emitted through `failed`. `saving` is true while a
/// save runs; a second save meanwhile is ignored.
class ProfileController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
public:
    ProfileController(AuthRepository& repository, AccountHolder& account,
                      QObject* parent = nullptr);

    bool saving() const { return m_saving; }

    Q_INVOKABLE bool changed(const QString& firstName, const QString& lastName,
                             bool smsNotifications) const;
    Q_INVOKABLE void save(const QString& firstName, const QString& lastName, bool smsNotifications);
    /// The sequence of `save`, for callers that wait for it.
    QCoro::Task<void> run(QString firstName, QString lastName, bool smsNotifications);

Q_SIGNALS:
    void savingChanged();
    void saved();
    void failed(const QString& message);

private:
    void setSaving(bool saving);

    AuthRepository& m_repository;
    AccountHolder& m_account;
    bool m_saving = false;
    Guard m_lifetime;
};

} // namespace pelmora
