#pragma once

#include "core/async/guard.h"
#include "core/async/timer_factory.h"
#include "features/identity/ip_registrar_state.h"
#include "features/identity/probe_result.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace pelmora {

class IdentityRepository;

/// Registers the public address of the network this computer is on, so that
/// devices without the program (consoles, televisions, routers) on the same
/// network are recognised by the service.
///
/// An attempt asks the service for the status; when the current address is
/// neither registered, blocked nor beyond the plan's limit, it starts a
/// probe, looks the probe's host name up through the system (which, while
/// connected, goes through the account's encrypted resolver), polls the
/// verdict every 900 ms for at most 12 s, and confirms a match. Phases:
/// every attempt starts at `idle` (message cleared), so a `registered` from
/// another network never outlives a change; `proving` while the probe runs;
/// `registered` or `refused` at its end; back at `idle` with a message when
/// the address is blocked or the limit reached. A failed call ends the
/// attempt `refused` with the error's text.
///
/// Automatic attempts (when `autoRegister` says so) follow the connection:
/// a change into connected, and a change of network while connected, each
/// schedule one 4 s later; triggers within those 4 s give one attempt, 4 s
/// after the last. Each address is tried automatically once per run. One
/// attempt runs at a time; a trigger that comes during one is kept and
/// scheduled again when it ends. Leaving the connected state drops an
/// attempt that is scheduled but not yet running, since its lookup could no
/// longer reach the account's resolver.
class IpRegistrar : public QObject {
    Q_OBJECT
    Q_PROPERTY(pelmora::IpRegistrarState state READ state NOTIFY stateChanged)
public:
    /// Whether automatic registration is on (the preference; absent means on).
    using AutoRegister = std::function<bool()>;
    /// The monotonic clock the probe's deadline is measured on.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    /// From the last trigger to the automatic attempt.
    static constexpr std::chrono::milliseconds kSettleDelay{4000};
    /// From one poll of the probe to the next.
    static constexpr std::chrono::milliseconds kPollInterval{900};
    /// How long after the start of the wait a verdict may come.
    static constexpr std::chrono::milliseconds kProbeDeadline{12000};
    /// The diagnosis of a probe whose lookup never reached the service.
    static inline const QString kNoLookupDiagnosis = QStringLiteral("public_resolver");

    IpRegistrar(IdentityRepository& repository, AutoRegister autoRegister,
                TimerFactory timers = realTimers(), Clock clock = &std::chrono::steady_clock::now,
                QObject* parent = nullptr);
    ~IpRegistrar() override;

    const IpRegistrarState& state() const { return m_state; }
    /// Whether an attempt is running.
    bool isBusy() const { return m_busy; }

    /// An attempt the user asked for: it runs even when automatic
    /// registration is off or the address was tried already. Nothing while
    /// another attempt runs.
    Q_INVOKABLE void registerNow();
    /// Fetches the status into the state, leaving phase and message alone;
    /// a failure changes nothing.
    Q_INVOKABLE void refreshStatus();

public Q_SLOTS:
    /// The connection engine is (true) or is not (false) in its connected
    /// phase. A change into connected schedules an attempt.
    void connectionChanged(bool connected);
    /// The operating system reported a change of network; schedules an
    /// attempt while connected.
    void networkChanged();
    /// Back to the start (sign-out): the scheduled and the running attempt
    /// and a status fetch are dropped, the state is the initial one and
    /// every address may be tried again.
    void reset();

Q_SIGNALS:
    void stateChanged();
    /// A `refreshStatus` fetch ended, with a new status or without one; a
    /// screen's refresh waits for it.
    void statusRefreshed();

private:
    void schedule();
    void settled();
    void startAttempt(bool userAsked);
    void finishAttempt();
    QCoro::Task<void> attempt(bool userAsked, Guard::Ticket alive);
    QCoro::Task<void> steps(bool userAsked, Guard::Ticket alive);
    /// The verdict on the probe `nonce`; none when the ticket went void.
    QCoro::Task<std::optional<ProbeResult>> awaitVerdict(QString nonce, Guard::Ticket alive);
    QCoro::Task<void> refresh(Guard::Ticket alive);
    void setState(const IpRegistrarState& state);

    IdentityRepository& m_repository;
    AutoRegister m_autoRegister;
    TimerFactory m_timers;
    Clock m_clock;
    std::unique_ptr<QTimer> m_settle;
    IpRegistrarState m_state;
    /// Addresses tried automatically in this run.
    QSet<QString> m_tried;
    bool m_connected = false;
    bool m_busy = false;
    /// A trigger came while an attempt ran.
    bool m_triggeredMeanwhile = false;
    Guard m_guard;
};

} // namespace pelmora
