/*
 * Drives a local DNS forwarder through its connection sequence and back: bind it, warm it up
 * against the resolver, point the system's DNS at it through the injected switcher, self-test it,
 * then run a heartbeat that re-announces the running state and follows new networks. Start, stop
 * and recover each take a turn at the serial gate, so the switcher handles one request at a time.
 * A stop bumps m_stopRequests, and a running start compares that with its own snapshot to cancel
 * itself. Every coroutine holds a guard ticket and returns without touching members once it reads
 * false after an await. Events go out queued, and start and stop drain them before returning.
 */
#include "core/dns/windows_tunnel.h"

#include "core/async/detach.h"
#include "platform/dns_switch/dns_switcher.h"
#include "platform/port_holder/port_holder.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTunnel, "pelmora.tunnel")

namespace pelmora {
namespace {

// Appends the detail after a dash when one is present, so text "X" with detail "Y" becomes "X —
// Y"; without a detail the text comes back unchanged.
QString withDetail(const QString& text, const std::optional<QString>& detail) {
    return detail ? text + QStringLiteral(" — ") + *detail : text;
}

// Maps a failed switch to the fault shown to the user: a refused and an unanswered consent prompt
// both mean administrator rights are needed. ok and failed fall through to unknown, and runStart
// calls this only when the outcome is not ok.
EngineFault faultFor(DnsSwitchOutcome outcome) {
    switch (outcome) {
    case DnsSwitchOutcome::notElevated:
    case DnsSwitchOutcome::permissionTimedOut:
        return EngineFault::needsAdministrator;
    case DnsSwitchOutcome::noAdapters:
        return EngineFault::noNetworkInterface;
    case DnsSwitchOutcome::ok:
    case DnsSwitchOutcome::failed:
        break;
    }
    return EngineFault::unknown;
}

} // namespace

WindowsTunnel::WindowsTunnel(DnsSwitcher& switcher, PortHolderLookup& portHolder,
                             NameLookup& nameLookup, Config config, QObject* parent)
    : DnsTunnel(parent)
    , m_switcher(switcher)
    , m_portHolder(portHolder)
    , m_nameLookup(nameLookup)
    , m_config(std::move(config)) {
    // Registering the type lets TunnelEvent be carried by queued signal connections.
    qRegisterMetaType<TunnelEvent>();
    m_heartbeat.setInterval(m_config.heartbeat);
    // Each tick re-announces the running state with fresh counters and launches a network follow.
    // followNetwork returns at once while a sequence holds the gate or a follow is still running,
    // so overlapping ticks do not pile up.
    connect(&m_heartbeat, &QTimer::timeout, this, [this] {
        emitEvent({.running = true});
        detach(followNetwork());
    });
    // The phase shows while the prompt waits on the user, during a start.
    m_switcher.setConsentPromptListener([this](bool asking) {
        // Prompt changes outside a start, for example during a stop's restore or a follow, are not
        // announced.
        if (m_starting)
            emitEvent({.consentPrompt = asking});
    });
}

WindowsTunnel::~WindowsTunnel() {
    // The listener captures this, so it is cleared before the tunnel goes away; dispose then
    // closes the guard.
    m_switcher.setConsentPromptListener({});
    dispose();
}

QCoro::Task<bool> WindowsTunnel::prepare() {
    co_return true; // nothing to ask for: the consent prompt comes with the switch
}

void WindowsTunnel::emitEvent(TunnelEvent event) {
    // After dispose nothing more is emitted.
    if (m_closed)
        return;
    // Counters are read at emission time; with no forwarder they are zero, so a failure event sent
    // after stopForwarder carries zeros.
    event.answered = m_forwarder ? m_forwarder->answered() : 0;
    event.failed = m_forwarder ? m_forwarder->failed() : 0;
    // Listeners hear of it on a later turn of the loop, in emission order.
    QMetaObject::invokeMethod(
        this, [this, event] { Q_EMIT eventOccurred(event); }, Qt::QueuedConnection);
}

// The drained signal is queued behind every event queued so far, and queued calls run in order, so
// resuming here means those events have been delivered.
QCoro::Task<void> WindowsTunnel::drainEvents() {
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT eventsDrained(); }, Qt::QueuedConnection);
    co_await qCoro(this, &WindowsTunnel::eventsDrained);
}

void WindowsTunnel::stopForwarder() {
    // Does nothing without a forwarder; afterwards m_forwarder is null, which snapshot and the
    // public calls read as not running.
    if (m_forwarder) {
        m_forwarder->stop();
        m_forwarder.reset();
    }
}

QCoro::Task<bool> WindowsTunnel::teardown(bool announce) {
    const Guard::Ticket alive = m_guard.ticket();
    // Stopping the heartbeat keeps a follow from starting while the DNS is being restored.
    m_heartbeat.stop();
    // The system's DNS goes back first, while the forwarder still answers.
    const DnsRestoreOutcome restored = co_await m_switcher.restore();
    if (!alive)
        co_return false;
    // Only declined and failed keep the forwarder serving; any other outcome, such as nothingSaved
    // when no switch was ever made, counts as restored.
    if (restored == DnsRestoreOutcome::declined || restored == DnsRestoreOutcome::failed) {
        m_lastError = QStringLiteral("the previous DNS servers were not put back: %1")
                          .arg(m_switcher.lastError().value_or(QStringLiteral("declined")));
        qCWarning(lcTunnel, "tunnel: %s; kept for the next attempt", qUtf8Printable(*m_lastError));
        // The system still asks the forwarder: stopping it now would leave
        // the machine without DNS. It serves on until a restore succeeds.
        if (m_forwarder) {
            // The heartbeat restarts so the forwarder that still serves keeps being announced and
            // keeps following networks.
            m_heartbeat.start();
            if (announce)
                emitEvent({.running = true, .notice = TunnelNotice::previousDnsNotBack});
        }
        // False makes runStart refuse a new switch and tells a stop's caller the DNS is not back.
        co_return false;
    }
    stopForwarder();
    m_listeningAddress.reset();
    // An empty event announces running false with no fault: the stopped event.
    if (announce)
        emitEvent({});
    co_return true;
}

QCoro::Task<bool> WindowsTunnel::start(QList<BootstrapAddress> bootstrap, QUrl resolverUrl) {
    // The stop count is read before the gate is awaited, so a stop called while this start is
    // queued still cancels it.
    const quint64 stopsBefore = m_stopRequests;
    const Guard::Ticket alive = m_guard.ticket();
    // The turn stays in scope until the coroutine ends, so the drain below also runs inside this
    // turn.
    const SerialGate::Turn turn = co_await m_gate.enter();
    if (!alive || cancelled(stopsBefore))
        co_return false;
    // While this is set, stop may cut steps short and networkChanged, diagnose, resolverAnswers
    // and the plain pass do nothing.
    m_starting = true;
    const bool started =
        co_await runStart(std::move(bootstrap), std::move(resolverUrl), stopsBefore);
    if (!alive)
        co_return false;
    // Reset only after the alive check: a destroyed tunnel's members must not be touched.
    m_starting = false;
    // Whatever the sequence announced reaches the listeners before the
    // caller goes on.
    co_await drainEvents();
    co_return started&& alive;
}

// With switched false there is nothing to restore; the outcome stays nothingSaved and the
// forwarder is simply stopped.
QCoro::Task<void> WindowsTunnel::undoStart(bool switched) {
    const Guard::Ticket alive = m_guard.ticket();
    DnsRestoreOutcome restored = DnsRestoreOutcome::nothingSaved;
    if (switched)
        restored = co_await m_switcher.restore();
    if (!alive)
        co_return;
    if (restored == DnsRestoreOutcome::declined || restored == DnsRestoreOutcome::failed) {
        // The system asks the forwarder: it keeps serving, and the stop that
        // cancelled this start tries the restore again.
        m_listeningAddress = m_forwarder ? m_forwarder->boundAddress() : std::nullopt;
        qCInfo(lcTunnel, "tunnel: start cancelled by a stop; the DNS is not back yet");
        co_return;
    }
    stopForwarder();
    m_listeningAddress.reset();
    qCInfo(lcTunnel, "tunnel: start cancelled by a stop");
}

QCoro::Task<bool> WindowsTunnel::runStart(QList<BootstrapAddress> bootstrap, QUrl resolverUrl,
                                          quint64 stopsBefore) {
    // After every await: `alive` false means this tunnel is gone and nothing
    // of it may be touched; a cancel means a stop waits for this start.
    const Guard::Ticket alive = m_guard.ticket();
    // A forwarder left serving by an earlier failed restore is torn down first, silently; its
    // restore must succeed before anything new is switched.
    const bool clean = co_await teardown(false);
    if (!alive)
        co_return false;
    if (!clean) {
        // The saved settings are still the user's own: switching now would
        // save ours over them.
        emitEvent({.fault = EngineFault::unknown, .cause = TunnelCause::previousDnsNotBack});
        co_return false;
    }
    // A clean teardown clears the error of any earlier run.
    m_lastError.reset();

    // (No temporaries inside co_await expressions here: GCC 12 destroys
    // some of them too early.)
    if (bootstrap.isEmpty()) {
        m_lastError = QStringLiteral("no bootstrap address for the resolver host");
        emitEvent({.fault = EngineFault::resolverUnreachable,
                   .cause = TunnelCause::resolverHostNotFound});
        co_return false;
    }

    // The caller supplies the resolver URL and bootstrap addresses; candidates, port, CA path and
    // timings come from the config.
    DnsForwarder::Config fc;
    fc.resolverUrl = resolverUrl;
    fc.bootstrap = bootstrap;
    fc.candidates = m_config.candidates;
    fc.port = m_config.port;
    fc.extraCaPath = m_config.extraCaPath;
    fc.timings = m_config.forwarderTimings;
    // Held locally until it binds, so a failed bind never sets m_forwarder and the tunnel still
    // reads as not running.
    auto forwarder = std::make_unique<DnsForwarder>(fc, m_nameLookup);

    if (!co_await forwarder->start()) {
        // The port holder is looked up only after a failed bind, to name it in the error, as in "
        // — held by name (pid 1234)".
        const std::optional<PortHolder> holder = co_await m_portHolder.forPort();
        if (!alive)
            co_return false;
        QString error = forwarder->bindError().value_or(QString());
        if (holder)
            error += QStringLiteral(" — held by %1 (pid %2)").arg(holder->name).arg(holder->pid);
        m_lastError = error;
        // The portHeld cause is set only when the holder could be named.
        emitEvent({.fault = EngineFault::portInUse,
                   .cause = holder ? std::optional(TunnelCause::portHeld) : std::nullopt,
                   .holder = holder});
        co_return false;
    }
    m_forwarder = std::move(forwarder);
    // Captured once: this address is what the system is pointed at and what is later reported as
    // listening.
    const QString address = m_forwarder->boundAddress().value_or(QString());
    // A stop during the bind undoes with switched false, since the system's DNS has not been
    // touched yet.
    if (cancelled(stopsBefore)) {
        co_await undoStart(false);
        co_return false;
    }

    // m_step tells a concurrent stop which wait it may cut short.
    m_step = StartStep::warmingUp;
    const bool warm = co_await m_forwarder->warmUp();
    if (!alive)
        co_return false;
    m_step = StartStep::other;
    if (cancelled(stopsBefore)) {
        co_await undoStart(false);
        co_return false;
    }
    if (!warm) {
        m_lastError = withDetail(QStringLiteral("resolver did not answer a probe before switching"),
                                 m_forwarder->lastError());
        // What kept it silent, told apart for the user: no network, the
        // port blocked, or the handshake interfered with.
        const ResolverCheckTarget target = m_forwarder->checkTarget();
        stopForwarder();
        const ResolverDiagnosis diagnosis = co_await checkResolver(target);
        if (!alive)
            co_return false;
        std::optional<ResolverTrouble> trouble;
        // A none finding leaves trouble empty, so the event carries only the fault.
        if (diagnosis.trouble != ResolverTrouble::none) {
            trouble = diagnosis.trouble;
            m_lastError = *m_lastError + QStringLiteral("; check: ") + diagnosis.detail;
        }
        emitEvent({.fault = EngineFault::resolverUnreachable, .trouble = trouble});
        co_return false;
    }

    m_step = StartStep::switching;
    const DnsSwitchOutcome outcome = co_await m_switcher.pointAt(address, m_forwarder->hasIPv6());
    if (!alive)
        co_return false;
    m_step = StartStep::other;
    if (cancelled(stopsBefore)) {
        // Passing whether the switch succeeded makes undoStart restore only a switch that was
        // actually made.
        co_await undoStart(outcome == DnsSwitchOutcome::ok);
        co_return false;
    }
    // The switch did not succeed, so the forwarder stops with no restore first.
    if (outcome != DnsSwitchOutcome::ok) {
        stopForwarder();
        m_lastError = m_switcher.lastError();
        emitEvent({.fault = faultFor(outcome),
                   .cause = outcome == DnsSwitchOutcome::permissionTimedOut
                                ? std::optional(TunnelCause::permissionTimedOut)
                                : std::nullopt});
        co_return false;
    }
    // From here the address counts as listening; teardown resets it.
    m_listeningAddress = address;

    m_step = StartStep::selfTest;
    // One retry after an unanswered self-test, skipped when the tunnel is gone or a stop came.
    bool answered = co_await m_forwarder->selfTest();
    if (alive && !answered && !cancelled(stopsBefore))
        answered = co_await m_forwarder->selfTest();
    if (alive)
        m_step = StartStep::other;
    if (!alive)
        co_return false;
    if (cancelled(stopsBefore)) {
        co_await undoStart(true);
        co_return false;
    }
    // An unanswered self-test does not fail the start: the tunnel runs and the event carries the
    // selfTestUnanswered notice.
    if (!answered) {
        m_lastError = withDetail(
            QStringLiteral("forwarder bound on %1 but answered no query of its own").arg(address),
            m_forwarder->lastError());
    }

    m_heartbeat.start();
    emitEvent(
        {.running = true,
         .notice = answered ? std::nullopt : std::optional(TunnelNotice::selfTestUnanswered)});
    // Runs detached after start returns; the QPointer lets the check tell whether this forwarder
    // went away meanwhile.
    detach(confirmSystemIsAskingUs(m_forwarder.get()));
    co_return true;
}

// The system lookup is tried twice; the warning is raised only when both tries fail and the same
// forwarder still serves in a live tunnel.
QCoro::Task<void> WindowsTunnel::confirmSystemIsAskingUs(QPointer<DnsForwarder> forwarder) {
    const Guard::Ticket alive = m_guard.ticket();
    bool reached = forwarder && co_await forwarder->systemLookupReachesUs();
    if (!reached && forwarder)
        reached = co_await forwarder->systemLookupReachesUs();
    // A disconnect or a new connection meanwhile: this check is void.
    if (reached || !alive || !forwarder || forwarder != m_forwarder.get())
        co_return;
    m_lastError = QStringLiteral("windows is not sending its lookups to %1")
                      .arg(m_listeningAddress.value_or(QString()));
    qCWarning(lcTunnel, "tunnel: %s", qUtf8Printable(*m_lastError));
    emitEvent({.running = true, .notice = TunnelNotice::systemNotAsking});
}

QCoro::Task<bool> WindowsTunnel::stop() {
    // The count rises before the gate is awaited, so a start holding the gate sees the cancel at
    // its next check.
    ++m_stopRequests;
    // A start in its warm-up or self-test gives up now instead of sitting
    // out their limits; a switch in progress is let finish. Once the system
    // may be asking the forwarder, its listeners stay open until the DNS is
    // back.
    if (m_starting && m_forwarder) {
        if (m_step == StartStep::warmingUp)
            m_forwarder->interrupt();
        else if (m_step == StartStep::selfTest)
            m_forwarder->abandonProbes();
    }
    const Guard::Ticket alive = m_guard.ticket();
    const SerialGate::Turn turn = co_await m_gate.enter();
    if (!alive)
        co_return false;
    // With announce true this emits either the stopped event or the previousDnsNotBack notice.
    const bool stopped = co_await teardown(true);
    if (!alive)
        co_return false;
    co_await drainEvents();
    co_return stopped;
}

// Runs in turn with start and stop, so restoreIfDirty never overlaps another switcher request.
QCoro::Task<void> WindowsTunnel::recover() {
    const Guard::Ticket alive = m_guard.ticket();
    const SerialGate::Turn turn = co_await m_gate.enter();
    if (!alive)
        co_return;
    co_await m_switcher.restoreIfDirty();
}

// Synchronous view: running means a forwarder exists, which also holds while a failed restore
// keeps one serving; no fault or notice is filled in.
TunnelEvent WindowsTunnel::snapshot() const {
    TunnelEvent event;
    event.running = m_forwarder != nullptr;
    if (m_forwarder) {
        event.answered = m_forwarder->answered();
        event.failed = m_forwarder->failed();
    }
    return event;
}

void WindowsTunnel::networkChanged() {
    // Does nothing during a start or without a forwarder.
    if (m_forwarder && !m_starting)
        m_forwarder->dropConnections();
}

QCoro::Task<void> WindowsTunnel::followNetwork() {
    // Returns before taking a ticket when the gate is busy, a follow runs or nothing may point at
    // the forwarder; m_listeningAddress is set only once the system may be asking it.
    if (m_following || m_starting || m_gate.busy() || !m_forwarder || !m_listeningAddress)
        co_return;
    const Guard::Ticket alive = m_guard.ticket();
    // Stays true through the gate wait, so later heartbeat ticks return early.
    m_following = true;
    const SerialGate::Turn turn = co_await m_gate.enter();
    if (!alive)
        co_return;
    DnsFollowOutcome outcome = DnsFollowOutcome::unchanged;
    // Checked again after the gate wait, since a stop may have torn the forwarder down meanwhile.
    if (m_forwarder && m_listeningAddress)
        outcome = co_await m_switcher.follow();
    if (!alive)
        co_return;
    m_following = false;
    switch (outcome) {
    case DnsFollowOutcome::unchanged:
        break;
    case DnsFollowOutcome::extended:
        qCInfo(lcTunnel, "tunnel: a network that came up now asks the forwarder too");
        // Connections made on the old network may be gone with it.
        if (m_forwarder)
            m_forwarder->dropConnections();
        break;
    case DnsFollowOutcome::notElevated:
    case DnsFollowOutcome::failed:
    case DnsFollowOutcome::permissionTimedOut:
        // Lookups on the new network pass the forwarder by: say so.
        m_lastError = QStringLiteral("a network that came up was not pointed at the forwarder: %1")
                          .arg(m_switcher.lastError().value_or(QStringLiteral("declined")));
        qCWarning(lcTunnel, "tunnel: %s", qUtf8Printable(*m_lastError));
        if (m_forwarder)
            emitEvent({.running = true, .notice = TunnelNotice::systemNotAsking});
        break;
    }
}

QCoro::Task<std::optional<ResolverDiagnosis>> WindowsTunnel::diagnose() {
    // Returns nullopt without a forwarder or during a start; otherwise checks the resolver the
    // forwarder uses and records any trouble in lastError.
    if (!m_forwarder || m_starting)
        co_return std::nullopt;
    const Guard::Ticket alive = m_guard.ticket();
    const ResolverCheckTarget target = m_forwarder->checkTarget();
    const ResolverDiagnosis diagnosis = co_await checkResolver(target);
    if (!alive)
        co_return std::nullopt;
    if (diagnosis.trouble != ResolverTrouble::none)
        m_lastError = QStringLiteral("no answers from the resolver; check: ") + diagnosis.detail;
    co_return diagnosis;
}

// Reuses the warm-up probe on the running forwarder; the QPointer makes the result false if the
// forwarder was destroyed while awaiting.
QCoro::Task<bool> WindowsTunnel::resolverAnswers() {
    if (!m_forwarder || m_starting)
        co_return false;
    const QPointer<DnsForwarder> forwarder = m_forwarder.get();
    const bool answered = co_await forwarder->warmUp();
    co_return answered&& forwarder;
}

QStringList WindowsTunnel::networkServers() const {
    return m_switcher.networkServers();
}

// Each server string becomes a QHostAddress and the pass ends at now plus length on the steady
// clock; the result is whether the forwarder reports the pass open.
bool WindowsTunnel::openPlainPass(std::chrono::milliseconds length) {
    if (!m_forwarder || m_starting)
        return false;
    QList<QHostAddress> servers;
    for (const QString& server : m_switcher.networkServers())
        servers.append(QHostAddress(server));
    m_forwarder->openPlainPass(servers, std::chrono::steady_clock::now() + length);
    return m_forwarder->plainPassOpen();
}

void WindowsTunnel::closePlainPass() {
    if (m_forwarder)
        m_forwarder->closePlainPass();
}

// Stops the heartbeat, silences emitEvent and closes the guard, so every suspended sequence
// returns at its next alive check.
void WindowsTunnel::dispose() {
    m_heartbeat.stop();
    m_closed = true;
    m_guard.close();
}

} // namespace pelmora
