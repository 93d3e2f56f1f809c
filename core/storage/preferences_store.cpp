/*
 * Maps the seven Preferences fields to their keys in the PreferencesFile, reading them
 * synchronously and writing them all as one batch.
 */
#include "core/storage/preferences_store.h"

#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"

namespace pelmora {

Preferences PreferencesStore::read() const {
    const Preferences defaults;
    // Each missing or wrongly typed key reads as none and keeps the default. An absent theme mode
    // becomes an empty name, which themeModeFromName turns into system.
    return defaults.copyWith({
        .themeMode = themeModeFromName(m_file.readString(PrefKeys::themeMode).value_or(QString())),
        .connectOnLaunch = m_file.readBool(PrefKeys::connectOnLaunch),
        .notifyConnection = m_file.readBool(PrefKeys::notifyConnection),
        .notifyAccount = m_file.readBool(PrefKeys::notifyAccount),
        .closeToTray = m_file.readBool(PrefKeys::closeToTray),
        .startMinimised = m_file.readBool(PrefKeys::startMinimised),
        .launchAtStartup = m_file.readBool(PrefKeys::launchAtStartup),
    });
}

QCoro::Task<void> PreferencesStore::write(Preferences p) {
    // All seven keys are set even when unchanged. They are set in one event-loop pass, so they
    // reach a single save, which flush waits for.
    m_file.setString(PrefKeys::themeMode, themeModeName(p.themeMode()));
    m_file.setBool(PrefKeys::connectOnLaunch, p.connectOnLaunch());
    m_file.setBool(PrefKeys::notifyConnection, p.notifyConnection());
    m_file.setBool(PrefKeys::notifyAccount, p.notifyAccount());
    m_file.setBool(PrefKeys::closeToTray, p.closeToTray());
    m_file.setBool(PrefKeys::startMinimised, p.startMinimised());
    m_file.setBool(PrefKeys::launchAtStartup, p.launchAtStartup());
    co_await m_file.flush();
}

} // namespace pelmora
