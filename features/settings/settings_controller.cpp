/*
 * Bridges the settings screen to PreferencesController and WindowsStartup. Preference getters and
 * setters pass straight through, the theme enum converted by its integer value, and each
 * stateChanged arrives as one preferencesChanged. The start-up switch instead runs a detached
 * coroutine, fenced by m_startupBusy and a guard ticket, that stores the flag only after the
 * system confirms; reconcileStartup pulls the stored flag back to the system's entry.
 */
#include "features/settings/settings_controller.h"

#include "core/async/detach.h"
#include "core/storage/preferences_controller.h"
#include "platform/startup/windows_startup.h"

namespace pelmora {

SettingsController::SettingsController(PreferencesController& preferences, WindowsStartup& startup,
                                       QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_startup(startup) {
    // Relaying stateChanged makes any preference change notify all of the preference properties at
    // once.
    connect(&m_preferences, &PreferencesController::stateChanged, this,
            &SettingsController::preferencesChanged);
}

ThemeModeQmlNs::Mode SettingsController::themeMode() const {
    // The conversion goes by integer value, so ThemeModeQmlNs::Mode and ThemeMode must keep the
    // same numbering.
    return ThemeModeQmlNs::Mode(int(m_preferences.state().themeMode()));
}
bool SettingsController::connectOnLaunch() const {
    return m_preferences.state().connectOnLaunch();
}
bool SettingsController::notifyConnection() const {
    return m_preferences.state().notifyConnection();
}
bool SettingsController::notifyAccount() const {
    return m_preferences.state().notifyAccount();
}
bool SettingsController::closeToTray() const {
    return m_preferences.state().closeToTray();
}
bool SettingsController::startMinimised() const {
    return m_preferences.state().startMinimised();
}
bool SettingsController::launchAtStartup() const {
    return m_preferences.state().launchAtStartup();
}

void SettingsController::setThemeMode(ThemeModeQmlNs::Mode mode) {
    m_preferences.setThemeMode(ThemeMode(int(mode)));
}
void SettingsController::setConnectOnLaunch(bool on) {
    m_preferences.setConnectOnLaunch(on);
}
void SettingsController::setNotifyConnection(bool on) {
    m_preferences.setNotifyConnection(on);
}
void SettingsController::setNotifyAccount(bool on) {
    m_preferences.setNotifyAccount(on);
}
void SettingsController::setCloseToTray(bool on) {
    m_preferences.setCloseToTray(on);
}
void SettingsController::setStartMinimised(bool on) {
    m_preferences.setStartMinimised(on);
}

void SettingsController::reconcileStartup() {
    // While a change runs, its outcome would overwrite this one, so reconciling is skipped until
    // it ends.
    if (m_startupBusy)
        return;
    // Clears a failure shown earlier.
    setStartup(false, false);
    const bool registered = m_startup.isEnabled();
    // Writes only on a mismatch: a stored true with no system entry sets the flag to false.
    if (registered != launchAtStartup())
        m_preferences.setLaunchAtStartup(registered);
}

void SettingsController::setLaunchAtStartup(bool on) {
    if (m_startupBusy)
        return;
    // The stored value is not written here; it follows only when the system accepts.
    detach(changeLaunchAtStartup(on));
}

QCoro::Task<void> SettingsController::changeLaunchAtStartup(bool on) {
    const Guard::Ticket alive = m_guard.ticket();
    // Busy before the system is asked, so setLaunchAtStartup and reconcileStartup ignore calls
    // until this ends; any old failure is cleared too.
    setStartup(true, false);
    const bool done = co_await m_startup.setEnabled(on);
    // If the controller is gone, neither the preferences nor the busy state are touched.
    if (!alive)
        co_return;
    if (done)
        m_preferences.setLaunchAtStartup(on);
    // A refusal leaves the stored flag as it was, so the switch shows its old value beside
    // startupFailed.
    setStartup(false, !done);
}

void SettingsController::setStartup(bool busy, bool failed) {
    // Emits only when either flag actually changes.
    if (busy == m_startupBusy && failed == m_startupFailed)
        return;
    m_startupBusy = busy;
    m_startupFailed = failed;
    Q_EMIT startupChanged();
}

} // namespace pelmora
