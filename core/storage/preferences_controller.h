#pragma once

#include "core/storage/preferences.h"
#include "core/storage/preferences_store.h"

#include <QCoro/QCoroTask>
#include <QObject>

namespace pelmora {

/// The one holder of the current Preferences. Screens and other parts
/// observe `state`; a change takes effect in memory at once and is then
/// written to the store.
class PreferencesController : public QObject {
    Q_OBJECT
    Q_PROPERTY(pelmora::Preferences state READ state NOTIFY stateChanged)
public:
    explicit PreferencesController(PreferencesStore store, QObject* parent = nullptr);

    Preferences state() const { return m_state; }

    /// Nothing happens when `next` equals the current state. Otherwise the
    /// state becomes `next` (observers are notified) and the store is
    /// written; the returned task completes when the write is on disk and
    /// rethrows its failure.
    QCoro::Task<void> update(Preferences next);

    // One field each; the write runs in the background, its failure goes to
    // the uncaught-error receiver (the crash log).
    Q_INVOKABLE void setThemeMode(pelmora::ThemeModeNs::ThemeMode mode);
    Q_INVOKABLE void setConnectOnLaunch(bool on);
    Q_INVOKABLE void setNotifyConnection(bool on);
    Q_INVOKABLE void setNotifyAccount(bool on);
    Q_INVOKABLE void setCloseToTray(bool on);
    Q_INVOKABLE void setStartMinimised(bool on);
    /// Changes only the stored flag; the Run entry is written elsewhere.
    Q_INVOKABLE void setLaunchAtStartup(bool on);

Q_SIGNALS:
    void stateChanged();

private:
    void change(const Preferences::Changes& changes);

    PreferencesStore m_store;
    Preferences m_state;
};

} // namespace pelmora
