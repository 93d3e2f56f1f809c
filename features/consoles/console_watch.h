#pragma once

#include "core/async/guard.h"
#include "core/async/timer_factory.h"
#include "features/consoles/console_check.h"
#include "features/consoles/console_page.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariant>
#include <chrono>
#include <memory>
#include <optional>

class QTimer;

namespace pelmora {

class AppForeground;
class Clipboard;
class ConsoleRepository;
class ConsoleSetupController;
class IpRegistrar;

/// The consoles screen's own state, alive from `opened` to `closed`: the
/// chosen device, the last check result, whether a check runs and whether
/// the last one failed, and the polling.
///
/// Checks run once on opening, every 5 seconds while the program is in
/// front, whenever it comes back to the front, and on `checkNow`. A check
/// is never sent while the network's status is unknown (it waits for the
/// status, then runs) or says carrier-grade NAT, nor while another check
/// runs. A result replaces the last one and clears the failure; a failure
/// keeps the last result and sets `checkFailed`; polling goes on either
/// way. Closing stops the polling, drops results still to come and
/// forgets the screen's state. The status of the network is the
/// registrar's.
class ConsoleWatch : public QObject {
    Q_OBJECT
    /// Where the current network stands (ConsoleNetworkQmlNs::Network).
    Q_PROPERTY(pelmora::ConsoleNetworkQmlNs::Network network READ qmlNetwork NOTIFY networkChanged)
    /// The text of the card while the network is not registered.
    Q_PROPERTY(QString unregisteredText READ unregisteredText NOTIFY networkChanged)
    /// The set-up as shown for the chosen device (a ConsoleSetupPage), or
    /// undefined before a set-up arrived.
    Q_PROPERTY(QVariant page READ qmlPage NOTIFY pageChanged)
    /// The last result (a ConsoleCheckPage), or undefined.
    Q_PROPERTY(QVariant check READ qmlCheck NOTIFY checkChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY checkChanged)
    Q_PROPERTY(bool checkFailed READ checkFailed NOTIFY checkChanged)
public:
    static constexpr std::chrono::milliseconds kPollInterval{5000};

    ConsoleWatch(ConsoleRepository& repository, ConsoleSetupController& setup,
                 IpRegistrar& registrar, AppForeground& foreground, Clipboard& clipboard,
                 TimerFactory timers = realTimers(), QObject* parent = nullptr);
    ~ConsoleWatch() override;

    /// The screen opened: the set-up is loaded if needed, a check runs (or
    /// waits for the status) and polling starts.
    Q_INVOKABLE void opened();
    /// The screen closed: polling stops and the screen's state is forgotten.
    Q_INVOKABLE void closed();
    /// Asks the registrar for the network's status again; `statusRefreshed`
    /// follows when that fetch ends.
    Q_INVOKABLE void refreshStatus();
    /// Puts `address` on the clipboard.
    Q_INVOKABLE void copy(const QString& address);
    /// Chooses the device `id`; the page follows.
    Q_INVOKABLE void select(const QString& id);
    /// Runs a check now; false when none was started (closed, a check
    /// runs, carrier-grade NAT, or the status still unknown).
    Q_INVOKABLE bool checkNow();

    bool isOpen() const { return m_open; }
    ConsoleNetwork network() const;
    ConsoleNetworkQmlNs::Network qmlNetwork() const {
        return ConsoleNetworkQmlNs::Network(network());
    }
    QString unregisteredText() const;
    const std::optional<ConsoleCheck>& lastCheck() const { return m_check; }
    bool checking() const { return m_checking; }
    bool checkFailed() const { return m_checkFailed; }
    QVariant qmlPage() const;
    QVariant qmlCheck() const;

Q_SIGNALS:
    void networkChanged();
    void pageChanged();
    void checkChanged();
    /// A `refreshStatus` fetch ended.
    void statusRefreshed();

private:
    QCoro::Task<void> runCheck(Guard::Ticket ticket);
    void statusChanged();
    void setupChanged();
    void poll();

    ConsoleRepository& m_repository;
    ConsoleSetupController& m_setup;
    IpRegistrar& m_registrar;
    AppForeground& m_foreground;
    Clipboard& m_clipboard;
    TimerFactory m_timers;
    bool m_open = false;
    std::optional<QString> m_selectedId;
    std::optional<ConsoleCheck> m_check;
    bool m_checking = false;
    bool m_checkFailed = false;
    /// A check was asked for before the status was known.
    bool m_waitingForStatus = false;
    std::unique_ptr<QTimer> m_poll;
    QMetaObject::Connection m_returns;
    Guard m_checks;
};

} // namespace pelmora
