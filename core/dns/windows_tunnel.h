#pragma once

#include "core/async/guard.h"
#include "core/async/serial_gate.h"
#include "core/dns/dns_forwarder.h"
#include "core/dns/dns_tunnel.h"

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace pelmora {

class DnsSwitcher;
class NameLookup;
class PortHolderLookup;

/// The connection sequence: bind the forwarder, prove the resolver answers,
/// switch the system's DNS, prove the forwarder answers, then check in the
/// background that the system really asks it. The operating-system pieces
/// (the DNS switcher and the port-holder lookup) are injected, so the one
/// sequence serves Windows and Linux alike.
///
/// Until the system's DNS is switched no failure changes it; once switched,
/// every teardown restores it before the forwarder stops, so the machine is
/// never left pointing at a closed listener.
///
/// Concurrency contract: start, stop and recover run one at a time, in the
/// order they were called, so the switcher is never asked for two things at
/// once. A stop called while a start runs cancels that start: a warm-up or
/// self-test in progress ends at once, a switch in progress is let finish,
/// and the start then undoes what it changed (restoring the system's DNS
/// first) and gives false without a failure event; the stop follows with
/// its stopped event. Nothing a step awaits is released under it, and a
/// tunnel destroyed mid-sequence is never touched again by that sequence.
class WindowsTunnel final : public DnsTunnel {
    Q_OBJECT
public:
    struct Config {
        QStringList candidates{QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.2"),
                               QStringLiteral("127.0.0.53")};
        quint16 port = 53;
        std::chrono::milliseconds heartbeat{2000};
        std::optional<QString> extraCaPath;
        DnsForwarder::Timings forwarderTimings;
    };

    WindowsTunnel(DnsSwitcher& switcher, PortHolderLookup& portHolder, NameLookup& nameLookup,
                  Config config, QObject* parent = nullptr);
    ~WindowsTunnel() override;

    QCoro::Task<bool> prepare() override;
    QCoro::Task<bool> start(QList<BootstrapAddress> bootstrap, QUrl resolverUrl) override;
    QCoro::Task<bool> stop() override;
    QCoro::Task<void> recover() override;
    TunnelEvent snapshot() const override;
    void dispose() override;
    void networkChanged() override;
    QCoro::Task<std::optional<ResolverDiagnosis>> diagnose() override;
    QCoro::Task<bool> resolverAnswers() override;
    QStringList networkServers() const override;
    bool openPlainPass(std::chrono::milliseconds length) override;
    void closePlainPass() override;
    std::optional<QString> lastError() const override { return m_lastError; }
    std::optional<QString> listeningAddress() const override { return m_listeningAddress; }

Q_SIGNALS:
    /// Queued after the events emitted so far; see drainEvents().
    void eventsDrained();

private:
    /// Queues `event` with the forwarder's counters filled in.
    void emitEvent(TunnelEvent event);
    /// Completes once every event emitted so far has reached the listeners.
    QCoro::Task<void> drainEvents();
    /// The start sequence itself; `start` drains its events after it.
    QCoro::Task<bool> runStart(QList<BootstrapAddress> bootstrap, QUrl resolverUrl,
                               quint64 stopsBefore);
    /// True once a stop was asked for after the start that saw `stopsBefore`.
    bool cancelled(quint64 stopsBefore) const { return m_stopRequests != stopsBefore; }
    /// Undoes a cancelled start: the system's DNS back first, then the
    /// forwarder stopped. No event.
    QCoro::Task<void> undoStart(bool switched);
    /// Puts the system's DNS back, then stops the forwarder; false, with
    /// the forwarder still serving, when the DNS could not be put back.
    QCoro::Task<bool> teardown(bool announce);
    QCoro::Task<void> confirmSystemIsAskingUs(QPointer<DnsForwarder> forwarder);
    /// On each heartbeat: the switcher brings a network that appeared since
    /// the switch under it too. Skipped while a start, stop or recover
    /// runs, or a follow is still under way.
    QCoro::Task<void> followNetwork();
    void stopForwarder();

    DnsSwitcher& m_switcher;
    PortHolderLookup& m_portHolder;
    NameLookup& m_nameLookup;
    Config m_config;
    std::unique_ptr<DnsForwarder> m_forwarder;
    QTimer m_heartbeat;
    std::optional<QString> m_lastError;
    std::optional<QString> m_listeningAddress;
    bool m_closed = false;
    /// True while a start sequence runs.
    bool m_starting = false;
    /// True while a follow of the network runs.
    bool m_following = false;
    /// Where a running start stands, for what a stop may cut short.
    enum class StartStep { other, warmingUp, switching, selfTest };
    StartStep m_step = StartStep::other;
    /// How many stops were asked for; a start compares it to cancel itself.
    quint64 m_stopRequests = 0;
    SerialGate m_gate;
    Guard m_guard;
};

} // namespace pelmora
