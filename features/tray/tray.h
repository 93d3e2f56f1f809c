#pragma once

#include "core/async/guard.h"
#include "features/connection/engine_state.h"
#include "features/tray/tray_view.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace pelmora {

class TrayIcon;

/// The program's icon in the notification area: its picture, hover text
/// and menu follow the connection; a click on it brings the window back;
/// its menu toggles the connection, opens the window or the settings, and
/// quits; and it decides what the window's close button does.
///
/// Started once; from then on the icon stays until `dispose` (the quit
/// sequence calls it), however often the window is hidden and shown. The
/// icon is touched only when what it shows changes: the engine republishes
/// its state often (counters, latency) and each change of the icon is work
/// for the desktop. When setting the very first view fails, it is forgotten
/// so the next state tries the whole update again; a later failure leaves
/// the previous picture until the next change.
///
/// Menu keys, in order: "toggle" (the view's label, greyed out while a
/// connection is being made or taken down), a separator, "open",
/// "settings", a separator, "quit".
class Tray : public QObject {
    Q_OBJECT
public:
    /// What the tray asks of the rest of the program.
    struct Actions {
        /// Shows the window, restored from minimised, and gives it focus.
        std::function<void()> showWindow;
        /// Hides the window; the program keeps running in the tray.
        std::function<void()> hideWindow;
        /// Opens the settings (the window is already shown).
        std::function<void()> openSettings;
        /// The engine's toggle, run in the background.
        std::function<void()> toggle;
        /// The quit sequence. It ends the program; when it returns, the
        /// program stays (and a later quit may run it again).
        std::function<QCoro::Task<void>()> quit;
        /// Whether the close button hides the window (read at every press).
        std::function<bool()> closeToTray;
    };

    Tray(TrayIcon& icon, Actions actions, QObject* parent = nullptr);
    ~Tray() override;

    /// Shows the icon with the view of `current`; later calls do nothing.
    /// When the desktop has no notification area and the window started
    /// hidden, the window is shown: nothing else could reach the program.
    void start(const EngineState& current, bool windowHidden = false);
    bool isStarted() const { return m_started; }

    /// A new engine state: the icon follows it (once started).
    void stateChanged(const EngineState& state);

    /// The window's close button: hides the window when `closeToTray` is on
    /// and the icon can be seen, quits otherwise.
    void closeRequested();

    /// Removes the icon and stops listening to it (only once started).
    void dispose();

    /// The view on the icon now; none before the first one was set.
    const std::optional<TrayView>& shown() const { return m_shown; }

private:
    void render(const EngineState& state);
    void choose(const QString& key);
    void quit();
    QCoro::Task<void> runQuit();

    QPointer<TrayIcon> m_icon;
    Actions m_actions;
    std::optional<TrayView> m_shown;
    bool m_started = false;
    bool m_disposed = false;
    bool m_quitting = false;
    Guard m_guard;
};

} // namespace pelmora
