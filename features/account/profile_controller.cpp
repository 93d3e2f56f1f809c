/*
 * Compares the profile form with the held account and saves it. save starts run detached unless a
 * save is already running. run sends the trimmed values, then starts an account reload and signals
 * the outcome. run checks a Guard ticket, taken at its start, before touching the controller after
 * the await.
 */
#include "features/account/profile_controller.h"

#include "core/async/detach.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/account/account_holder.h"
#include "features/account/auth_repository.h"

namespace pelmora {

bool profileChanged(const std::optional<Account>& account, const QString& firstName,
                    const QString& lastName, bool smsNotifications) {
    if (!account)
        return false;
    // Both names are trimmed before comparing, and a missing name counts as empty. So " A "
    // against a stored "A" is unchanged, and an empty field against no stored name is unchanged
    // too.
    return firstName.trimmed() != account->firstName().value_or(QString()) ||
           lastName.trimmed() != account->lastName().value_or(QString()) ||
           smsNotifications != account->smsNotifications();
}

ProfileController::ProfileController(AuthRepository& repository, AccountHolder& account,
                                     QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_account(account) {}

bool ProfileController::changed(const QString& firstName, const QString& lastName,
                                bool smsNotifications) const {
    return profileChanged(m_account.account(), firstName, lastName, smsNotifications);
}

void ProfileController::save(const QString& firstName, const QString& lastName,
                             bool smsNotifications) {
    // This check is what ignores a second save; run itself sets saving without checking it.
    if (m_saving)
        return;
    detach(run(firstName, lastName, smsNotifications));
}

QCoro::Task<void> ProfileController::run(QString firstName, QString lastName,
                                         bool smsNotifications) {
    const Guard::Ticket alive = m_lifetime.ticket();
    setSaving(true);
    std::optional<QString> refusal;
    try {
        const QString first = firstName.trimmed();
        const QString last = lastName.trimmed();
        co_await m_repository.updateProfile(first, last, smsNotifications);
    } catch (const ApiException& e) {
        // Only the worded message is kept here; it is emitted after the liveness check below.
        refusal = presentError(e);
    } catch (...) {
        // Any other exception is rethrown, and saving is reset first only if the ticket is still
        // valid.
        if (alive)
            setSaving(false);
        throw;
    }
    if (!alive)
        co_return;
    if (refusal) {
        setSaving(false);
        Q_EMIT failed(*refusal);
        co_return;
    }
    // The account reload is started before saving falls back and saved is emitted.
    m_account.reload();
    setSaving(false);
    Q_EMIT saved();
}

void ProfileController::setSaving(bool saving) {
    // Equal values emit nothing, so savingChanged fires only when the value actually changes.
    if (saving == m_saving)
        return;
    m_saving = saving;
    Q_EMIT savingChanged();
}

} // namespace pelmora
