#pragma once

#include "core/async/guard.h"
#include "features/settings/theme_mode_qml.h"

#include <QCoro/QCoroTask>
#include <QObject>

namespace pelmora {

class PreferencesController;
class WindowsStartup;

/// The settings screen's switches: the user's preferences as QML reads and
/// changes them (each change goes to the program's PreferencesController,
/// which applies and keeps it at once), and the launch-at-start-up switch,
/// which keeps the stored flag in step with the system's start-up entry.
///
/// The start-up entry wins over the stored flag: `reconcileStartup` (run
/// each time the Windows section is built) sets the flag to what the system
/// says. A change of the switch marks it busy and clears its failure, asks
/// the system, stores the new value only when the system took it, then
/// clears the busy mark and, when the system refused, sets `startupFailed`
/// (the switch keeps its old value).
class SettingsController : public QObject {
    Q_OBJECT
    Q_PROPERTY(pelmora::ThemeModeQmlNs::Mode themeMode READ themeMode NOTIFY preferencesChanged)
    Q_PROPERTY(bool connectOnLaunch READ connectOnLaunch NOTIFY preferencesChanged)
    Q_PROPERTY(bool notifyConnection READ notifyConnection NOTIFY preferencesChanged)
    Q_PROPERTY(bool notifyAccount READ notifyAccount NOTIFY preferencesChanged)
    Q_PROPERTY(bool closeToTray READ closeToTray NOTIFY preferencesChanged)
    Q_PROPERTY(bool startMinimised READ startMinimised NOTIFY preferencesChanged)
    Q_PROPERTY(bool launchAtStartup READ launchAtStartup NOTIFY preferencesChanged)
    /// A change of the start-up entry runs.
    Q_PROPERTY(bool startupBusy READ startupBusy NOTIFY startupChanged)
    /// The last change of the start-up entry was refused.
    Q_PROPERTY(bool startupFailed READ startupFailed NOTIFY startupChanged)
public:
    SettingsController(PreferencesController& preferences, WindowsStartup& startup,
                       QObject* parent = nullptr);

    ThemeModeQmlNs::Mode themeMode() const;
    bool connectOnLaunch() const;
    bool notifyConnection() const;
    bool notifyAccount() const;
    bool closeToTray() const;
    bool startMinimised() const;
    bool launchAtStartup() const;
    bool startupBusy() const { return m_startupBusy; }
    bool startupFailed() const { return m_startupFailed; }

    Q_INVOKABLE void setThemeMode(pelmora::ThemeModeQmlNs::Mode mode);
    Q_INVOKABLE void setConnectOnLaunch(bool on);
    Q_INVOKABLE void setNotifyConnection(bool on);
    Q_INVOKABLE void setNotifyAccount(bool on);
    Q_INVOKABLE void setCloseToTray(bool on);
    Q_INVOKABLE void setStartMinimised(bool on);

    /// The Windows section is built anew: the stored flag follows the
    /// system's entry, and a failure shown before is forgotten (unless a
    /// change still runs).
    Q_INVOKABLE void reconcileStartup();
    /// The launch-at-start-up switch asks for `on`; ignored while a change
    /// runs.
    Q_INVOKABLE void setLaunchAtStartup(bool on);
    /// The whole change, for callers that wait for it.
    QCoro::Task<void> changeLaunchAtStartup(bool on);

Q_SIGNALS:
    void preferencesChanged();
    void startupChanged();

private:
    void setStartup(bool busy, bool failed);

    PreferencesController& m_preferences;
    WindowsStartup& m_startup;
    bool m_startupBusy = false;
    bool m_startupFailed = false;
    Guard m_guard;
};

} // namespace pelmora
