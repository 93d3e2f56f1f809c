/*
 * Keeps the in-memory Preferences and pushes each change to the PreferencesStore. Every setter
 * funnels a single-field Changes through change() into update().
 */
#include "core/storage/preferences_controller.h"

#include "core/async/detach.h"

namespace pelmora {

// m_store is declared before m_state, so it is constructed first and can be read here to seed the
// state.
PreferencesController::PreferencesController(PreferencesStore store, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_state(m_store.read()) {}

QCoro::Task<void> PreferencesController::update(Preferences next) {
    if (next == m_state)
        co_return;
    // The state and the signal come before the write, so observers see the new value even if the
    // write later fails.
    m_state = next;
    Q_EMIT stateChanged();
    co_await m_store.write(next);
}

void PreferencesController::change(const Preferences::Changes& changes) {
    // The copy is built from the state at call time, and update may find it equal and do nothing.
    detach(update(m_state.copyWith(changes)));
}

void PreferencesController::setThemeMode(ThemeMode mode) {
    change({.themeMode = mode});
}

void PreferencesController::setConnectOnLaunch(bool on) {
    change({.connectOnLaunch = on});
}

void PreferencesController::setNotifyConnection(bool on) {
    change({.notifyConnection = on});
}

void PreferencesController::setNotifyAccount(bool on) {
    change({.notifyAccount = on});
}

void PreferencesController::setCloseToTray(bool on) {
    change({.closeToTray = on});
}

void PreferencesController::setStartMinimised(bool on) {
    change({.startMinimised = on});
}

void PreferencesController::setLaunchAtStartup(bool on) {
    change({.launchAtStartup = on});
}

} // namespace pelmora
