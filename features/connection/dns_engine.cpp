/*
 * Runs the connection controller. A connect is one coroutine sequence: enrollment, resolver
 * address lookup, tunnel preparation and start. From then on the tunnel's events drive the
 * published state. Coroutines take tickets from `m_lifetime`, and those that compete with other
 * operations also take one from `m_operation`. They check the tickets after each await, so a
 * disposed engine or a superseded operation stops without publishing. Once the tunnel reports
 * running, the answer check and the portal flow start; the ping and watchdog timers are started by
 * `startUp` or `runConnectSteps`, and `stopMonitors` tears all of these down on failure, stop or
 * disconnect. Every state change goes through `publish`, which drops equal records and anything
 * after disposal.
 */
#include "features/connection/dns_engine.h"

#include "core/async/detach.h"
#include "core/async/with_timeout.h"
#include "core/device/device_identity.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/connection/connection_texts.h"
#include "features/connection/latency_probe.h"
#include "features/devices/device.h"
#include "features/devices/device_repository.h"
#include "features/devices/resolver_enrollment.h"
#include "platform/name_lookup/name_lookup.h"
#include "platform/network_status/network_status.h"

#include <QLoggingCategory>
#include <QUrl>
#include <algorithm>

// Watchdog messages have their own category, so Qt's logging rules can enable or silence them
// apart from the rest of the engine.
Q_LOGGING_CATEGORY(lcEngine, "pelmora.engine")
Q_LOGGING_CATEGORY(lcWatchdog, "pelmora.engine.watchdog")

namespace pelmora {
namespace {

// The result is the prefix, then the entries joined by the separator, then the suffix. For two
// entries that is prefix, first, separator, second, suffix. Only called when the list is
// non-empty.
QString noticeFor(const QStringList& signedOut) {
    return ConnectionTexts::signedOutNoticePrefix() +
           signedOut.join(ConnectionTexts::signedOutNoticeSeparator()) +
           ConnectionTexts::signedOutNoticeSuffix();
}

// `systemNotAsking`, and any value outside the enum, falls through to the final return.
QString noticeText(TunnelNotice notice) {
    switch (notice) {
    case TunnelNotice::selfTestUnanswered:
        return ConnectionTexts::selfTestUnanswered();
    case TunnelNotice::previousDnsNotBack:
        return ConnectionTexts::previousDnsNotBack();
    case TunnelNotice::systemNotAsking:
        break;
    }
    return ConnectionTexts::systemNotAsking();
}

/// The message of a failed tunnel event: advice about what is known of the
/// cause, else the fault's standard text.
QString failureText(const TunnelEvent& event) {
    // Checked in order: known resolver trouble wins over a port holder, which wins over the
    // specific causes. The fault's generic text is the last resort, and a missing fault is
    // presented as `unknown`.
    if (event.trouble)
        return ConnectionTexts::troubleAdvice(*event.trouble);
    if (event.holder)
        return presentPortHolderAdvice(*event.holder);
    if (event.cause == TunnelCause::resolverHostNotFound)
        return ConnectionTexts::resolverHostNotFound();
    if (event.cause == TunnelCause::previousDnsNotBack)
        return ConnectionTexts::previousDnsNotBackBeforeConnect();
    if (event.cause == TunnelCause::permissionTimedOut)
        return ConnectionTexts::permissionTimedOut();
    return presentFault(event.fault.value_or(EngineFault::unknown));
}

} // namespace

// The portal flow reaches the tunnel through a lambda because the tunnel is only made on first
// use, after construction. The flow's `changed` signal feeds the state, and `resolverBack` ends an
// outage without waiting for the answer check.
DnsEngine::DnsEngine(Collaborators collaborators, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(collaborators)) {
    m_portal = std::make_unique<CaptivePortalFlow>(CaptivePortalFlow::Collaborators{
        .tunnel = [this] { return m_tunnel.get(); },
        .status = m_deps.networkStatus,
        .openSignInPage = m_deps.openSignInPage,
        .timers = m_deps.timers,
    });
    QObject::connect(m_portal.get(), &CaptivePortalFlow::changed, this,
                     &DnsEngine::onPortalChanged);
    QObject::connect(m_portal.get(), &CaptivePortalFlow::resolverBack, this, [this] {
        if (m_outage)
            endOutage();
    });
}

// Closing the lifetime guard first makes `publish` and every pending ticket inert. As a result,
// the portal's notifications from `stopMonitors` and the reset cannot emit `stateChanged`. The
// subscription is cut before the tunnel is disposed, so no late event reaches the engine.
DnsEngine::~DnsEngine() {
    m_lifetime.close();
    stopMonitors();
    m_portal.reset();
    QObject::disconnect(m_subscription);
    if (m_tunnel)
        m_tunnel->dispose();
}

// Creates the tunnel through the factory on first use; later calls return the same instance, which
// lives until the engine is destroyed.
DnsTunnel& DnsEngine::tunnel() {
    if (!m_tunnel)
        m_tunnel = m_deps.makeTunnel();
    return *m_tunnel;
}

// Dropping the previous connection first means repeated subscribes (at start-up and on each
// connect) never deliver one event twice.
void DnsEngine::subscribe() {
    QObject::disconnect(m_subscription);
    m_subscription =
        QObject::connect(&tunnel(), &DnsTunnel::eventOccurred, this, &DnsEngine::onTunnelEvent);
}

// After disposal nothing is published, and an equal record emits nothing, so listeners get one
// `stateChanged` per real change.
void DnsEngine::publish(EngineState next) {
    if (m_lifetime.closed() || next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

// `recover` runs before subscribing or reading anything, so a configuration left by an earlier run
// is dealt with first.
QCoro::Task<void> DnsEngine::startUp() {
    const Guard::Ticket alive = m_lifetime.ticket();
    DnsTunnel& t = tunnel();
    co_await t.recover();
    if (!alive)
        co_return;
    subscribe();
    const TunnelEvent snapshot = t.snapshot();
    if (snapshot.running) {
        // A tunnel that outlived its engine: carry on with it.
        const std::optional<Enrollment> cached = co_await m_deps.enrollment.readCached();
        if (!alive)
            co_return;
        // Without a cached enrollment the state still becomes connected, but with no host and no
        // ping or watchdog.
        std::optional<QString> host;
        if (cached)
            host = QUrl(cached->resolverUrl).host();
        publish(m_state.copyWith({.phase = ConnectionPhase::connected,
                                  .dohHost = host,
                                  .connectedAt = std::chrono::steady_clock::now(),
                                  .queriesAnswered = snapshot.answered,
                                  .clearFault = true}));
        if (cached) {
            startWatching(cached->deviceId);
            // Pinging needs an address, so the lookup runs here. When none is found only the
            // watchdog runs.
            const QList<BootstrapAddress> addresses = co_await resolveBootstrap(*host);
            if (alive && !addresses.isEmpty())
                startPinging(addresses.first().address);
        }
        co_return;
    }
    // A missing callback counts as off.
    if (m_deps.connectOnLaunch && m_deps.connectOnLaunch())
        co_await connect();
}

// Resetting the flag here is what limits rotate-and-retry to once per user connect.
// `rotateAndRetry` calls `runConnect` directly and so leaves it set.
QCoro::Task<void> DnsEngine::connect() {
    m_retried = false;
    co_await runConnect();
}

QCoro::Task<void> DnsEngine::toggle() {
    if (isEngagedPhase(m_state.phase()))
        co_await disconnect();
    else
        co_await connect();
}

// Acts only when `adopt` reports the device as this computer's and a connection is up or being
// made. If the disconnect cannot restore the system's DNS, no reconnect follows and the notice
// from `disconnect` stays.
QCoro::Task<void> DnsEngine::deviceRotated(Device device) {
    const Guard::Ticket alive = m_lifetime.ticket();
    const bool ours = co_await m_deps.enrollment.adopt(std::move(device));
    if (!alive || !ours || !isEngagedPhase(m_state.phase()))
        co_return;
    qCInfo(lcEngine, "this device was given a new address: reconnecting on it");
    const bool stopped = co_await disconnect();
    if (!alive || !stopped)
        co_return;
    co_await connect();
}

QCoro::Task<void> DnsEngine::deviceRevoked(qint64 deviceId) {
    const Guard::Ticket alive = m_lifetime.ticket();
    const std::optional<Enrollment> cached = co_await m_deps.enrollment.readCached();
    if (!alive || !cached || cached->deviceId != deviceId)
        co_return;
    qCInfo(lcEngine, "this device was removed from the account: disconnecting");
    const bool engaged = isEngagedPhase(m_state.phase());
    // With nothing engaged there is nothing to restore, so `restored` counts as true. The failed
    // state below is still only published when a connection was engaged.
    const bool restored = engaged ? co_await disconnect() : true;
    if (!alive)
        co_return;
    // The enrollment is forgotten even when restoring failed.
    co_await m_deps.enrollment.forget();
    // When the system's DNS could not be put back, the state already says
    // so and the forwarder keeps serving; that notice stays.
    if (alive && engaged && restored)
        publish(
            EngineState::failed(EngineFault::tokenRejected, ConnectionTexts::thisDeviceRevoked()));
}

// Only a connected tunnel is told; in other phases the change is ignored.
void DnsEngine::networkChanged() {
    if (m_tunnel && m_state.phase() == ConnectionPhase::connected)
        m_tunnel->networkChanged();
}

void DnsEngine::requestToggle() {
    detach(toggle());
}

// Offered only while connected; in that phase the portal flow's own `open` decides.
bool DnsEngine::openPortal() {
    return m_state.phase() == ConnectionPhase::connected && m_portal->open();
}

void DnsEngine::closePortal() {
    m_portal->close();
}

// Outside `connected`, only a return to `none` is published. That clears the portal fields after a
// disconnect without showing a portal step in a phase that has no connection.
void DnsEngine::onPortalChanged() {
    if (m_state.phase() != ConnectionPhase::connected && m_portal->step() != PortalStep::none)
        return;
    publish(m_state.copyWith({.portal = m_portal->step(), .portalEndsAt = m_portal->endsAt()}));
}

QCoro::Task<bool> DnsEngine::shutdownForSignOut() {
    const bool restored = co_await disconnect();
    // Forgets the enrollment even when the DNS could not be restored; the result only reports the
    // restore.
    co_await m_deps.enrollment.forget();
    co_return restored;
}

// `withTimeout` gives no value when the limit passes first. So no value maps to `timedOut`, true
// to `done`, and false to `dnsNotRestored`.
QCoro::Task<DnsEngine::QuitOutcome> DnsEngine::shutdownForQuit(std::chrono::milliseconds limit) {
    QCoro::Task<std::optional<bool>> bounded = withTimeout(disconnect(), limit);
    const std::optional<bool> stopped = co_await std::move(bounded);
    if (!stopped)
        co_return QuitOutcome::timedOut;
    co_return *stopped ? QuitOutcome::done : QuitOutcome::dnsNotRestored;
}

QCoro::Task<bool> DnsEngine::disconnect() {
    // Supersedes a connect in progress: it publishes nothing more.
    m_operation.cancel();
    // Cancelling voids every older ticket, including a running connect's and a pending
    // rotate-and-retry's. Clearing `m_busy` lets a later connect start while the voided one is
    // still unwinding.
    m_busy = false;
    const Guard::Ticket operation = m_operation.ticket();
    const Guard::Ticket alive = m_lifetime.ticket();
    stopMonitors();
    // Without a tunnel there is nothing to stop, and the state goes straight to off.
    if (m_tunnel) {
        publish(m_state.copyWith({.phase = ConnectionPhase::stopping, .clearFault = true}));
        const bool stopped = co_await m_tunnel->stop();
        // If a newer operation took over while the tunnel stopped, that operation owns the state;
        // the result is still returned.
        if (!alive || !operation)
            co_return stopped;
        if (!stopped) {
            // Still serving, since the system still asks us: say so, and let
            // the user try again.
            publish(m_state.copyWith(
                {.phase = ConnectionPhase::connected,
                 .connectedAt = m_state.connectedAt().value_or(std::chrono::steady_clock::now()),
                 .notice = ConnectionTexts::previousDnsNotBack()}));
            co_return false;
        }
    }
    publish(EngineState());
    co_return true;
}

QCoro::Task<void> DnsEngine::runConnect() {
    // A connect while one is running, or while already engaged, is ignored.
    if (m_busy || isEngagedPhase(m_state.phase()))
        co_return;
    m_operation.cancel();
    const Guard::Ticket operation = m_operation.ticket();
    m_busy = true;
    std::exception_ptr error;
    try {
        co_await runConnectSteps(operation);
    } catch (...) {
        error = std::current_exception();
    }
    // `m_busy` is left alone here: the operation that superseded this one already set it.
    if (!operation) {
        // Disposed or superseded: the error, if any, still goes on.
        if (error)
            std::rethrow_exception(error);
        co_return;
    }
    m_busy = false;
    if (error) {
        // Whatever broke, the user sees a failed attempt rather than a
        // phase that never ends; the error itself still goes on.
        if (m_state.phase() != ConnectionPhase::failed) {
            publish(EngineState::failed(EngineFault::unknown, ConnectionTexts::connectFailed(),
                                        m_state.dohHost()));
        }
        std::rethrow_exception(error);
    }
}

QCoro::Task<void> DnsEngine::runConnectSteps(Guard::Ticket operation) {
    // After every await: a void ticket means the engine is gone or a newer
    // connect or disconnect took over; this sequence then stops silently.
    publish(m_state.copyWith({.phase = ConnectionPhase::enrolling, .clearFault = true}));

    const DeviceIdentity identity = co_await m_deps.identity();
    if (!operation)
        co_return;
    std::optional<Enrollment> enrollment;
    try {
        // Only enrollment failures become `notEnrolled` here; other exceptions reach the handler
        // in `runConnect`.
        enrollment = co_await m_deps.enrollment.obtain(identity);
    } catch (const EnrollmentFailure& failure) {
        // The failure may arrive after this sequence was superseded, hence the check before
        // publishing.
        if (operation)
            publish(EngineState::failed(EngineFault::notEnrolled, presentError(failure)));
        co_return;
    }
    if (!operation)
        co_return;

    const QUrl resolverUrl(enrollment->resolverUrl);
    const QString host = resolverUrl.host();
    std::optional<QString> notice;
    if (!enrollment->signedOut.isEmpty())
        notice = noticeFor(enrollment->signedOut);
    publish(m_state.copyWith({.dohHost = host, .notice = notice}));

    // An empty result does not stop the connect; it only leaves pinging off.
    const QList<BootstrapAddress> bootstrap = co_await resolveBootstrap(host);
    if (!operation)
        co_return;

    DnsTunnel& t = tunnel();
    const bool prepared = co_await t.prepare();
    if (!operation)
        co_return;
    // A refused preparation fails with the permission fault and keeps the host in the state.
    if (!prepared) {
        publish(EngineState::failed(EngineFault::permissionRefused,
                                    presentFault(EngineFault::permissionRefused), host));
        co_return;
    }

    // Subscribing before `start` means the tunnel's running and failure events from this start
    // reach `onTunnelEvent`.
    subscribe();
    publish(m_state.copyWith({.phase = ConnectionPhase::starting}));

    // A successful start only begins pinging and watching; the `connected` phase comes from the
    // tunnel's running event.
    const bool started = co_await t.start(bootstrap, resolverUrl);
    if (!operation)
        co_return;

    if (started) {
        if (!bootstrap.isEmpty())
            startPinging(bootstrap.first().address);
        startWatching(enrollment->deviceId);
        co_return;
    }
    // A failure event during the start may already have published `failed` with a fault. That
    // message is kept; otherwise the generic connect failure is shown.
    if (m_state.phase() != ConnectionPhase::failed || !m_state.fault())
        publish(EngineState::failed(EngineFault::unknown, ConnectionTexts::connectFailed(), host));
}

QCoro::Task<QList<BootstrapAddress>> DnsEngine::resolveBootstrap(QString host) {
    // The system lookup gives IPv4 addresses first.
    const QList<QHostAddress> found =
        co_await m_deps.nameLookup.lookup(host, kBootstrapLookupLimit);
    if (found.isEmpty()) {
        qCWarning(lcEngine, "bootstrap lookup for %s failed: no address within %lld ms",
                  qUtf8Printable(host), static_cast<long long>(kBootstrapLookupLimit.count()));
        co_return {};
    }
    QList<BootstrapAddress> addresses;
    // Each found address is paired with the host, in lookup order; callers ping the first one.
    for (const QHostAddress& a : found)
        addresses.append(BootstrapAddress{a, host});
    co_return addresses;
}

// Event kinds are checked in order: a consent prompt, then running, then a fault; anything else is
// a stop.
void DnsEngine::onTunnelEvent(const TunnelEvent& event) {
    if (m_lifetime.closed())
        return;
    if (event.consentPrompt) {
        // Only a start waits on the prompt in its own phase; a restore's
        // prompt belongs to `stopping`.
        if (*event.consentPrompt && m_state.phase() == ConnectionPhase::starting)
            publish(m_state.copyWith({.phase = ConnectionPhase::awaitingPermission}));
        else if (!*event.consentPrompt && m_state.phase() == ConnectionPhase::awaitingPermission)
            publish(m_state.copyWith({.phase = ConnectionPhase::starting}));
        return;
    }
    if (event.running) {
        std::optional<QString> notice =
            event.notice ? std::optional(noticeText(*event.notice)) : std::nullopt;
        bool clearNotice = false;
        // Example: during an outage the state holds 40 answered. An event with 41 ends the outage,
        // and if the event brings no notice of its own, the covered notice returns or the notice
        // is cleared. An event still at 40 that carries a notice has it stored under the outage
        // rather than replacing the outage notice.
        if (m_outage) {
            if (event.answered > m_state.queriesAnswered()) {
                // Answers resumed: the outage notice goes at once, and the
                // notice it covered comes back.
                m_outage = false;
                m_trouble.reset();
                if (!notice)
                    notice = std::exchange(m_noticeUnderOutage, std::nullopt);
                clearNotice = !notice;
            } else if (notice) {
                m_noticeUnderOutage = std::exchange(notice, std::nullopt);
            }
        }
        // A running event is skipped when nothing visible changes. A fault to clear, new counters,
        // a different notice or a notice to clear each make it publish.
        const bool unchanged = m_state.phase() == ConnectionPhase::connected && !m_state.fault() &&
                               m_state.queriesAnswered() == event.answered &&
                               m_state.queriesBlocked() == event.failed &&
                               (!notice || notice == m_state.notice()) && !clearNotice;
        if (!unchanged) {
            // The first running event sets the start time; later updates keep it.
            const EngineState::MonotonicTime connectedAt =
                m_state.connectedAt().value_or(std::chrono::steady_clock::now());
            publish(m_state.copyWith({.phase = ConnectionPhase::connected,
                                      .connectedAt = connectedAt,
                                      .queriesAnswered = event.answered,
                                      .queriesBlocked = event.failed,
                                      .notice = notice,
                                      .clearNotice = clearNotice,
                                      .clearFault = true}));
        }
        // The answer timer doubles as the marker that monitors are started. Only the first running
        // event after a connect, or after `stopMonitors`, starts the answer check and tells the
        // portal flow.
        if (!m_answerTimer && m_state.phase() == ConnectionPhase::connected) {
            m_trouble.reset();
            startCheckingAnswers();
            m_portal->connected();
        }
        return;
    }
    if (event.fault) {
        stopMonitors();
        // The trouble is kept for `resolverTrouble`. A rejected token triggers one
        // rotate-and-retry per user connect.
        m_trouble = event.trouble;
        publish(EngineState::failed(*event.fault, failureText(event), m_state.dohHost()));
        if (*event.fault == EngineFault::tokenRejected && !m_retried)
            detach(rotateAndRetry());
        return;
    }
    // A stop. The engine's own disconnect publishes `off` itself, and a
    // stop that ends a cancelled start must not overwrite the newer phase;
    // only a tunnel that stopped on its own under a connection is news.
    if (m_state.phase() == ConnectionPhase::connected) {
        // The monitors go first, so no timer fires against the off state.
        stopMonitors();
        publish(EngineState());
    }
}

QCoro::Task<void> DnsEngine::rotateAndRetry() {
    // A connect or disconnect meanwhile makes this retry void.
    const Guard::Ticket operation = m_operation.ticket();
    // Set before rotating, so a second rejected token during the retry does not retry again.
    m_retried = true;
    try {
        co_await m_deps.enrollment.rotate();
    } catch (const EnrollmentFailure& failure) {
        if (operation)
            publish(EngineState::failed(EngineFault::notEnrolled, presentError(failure)));
        co_return;
    }
    if (!operation)
        co_return;
    co_await runConnect();
}

// Replaces any previous ping timer, and measures at once rather than after the first interval.
void DnsEngine::startPinging(const QHostAddress& address) {
    m_pingAddress = address;
    m_pingTimer = m_deps.timers(kPingInterval);
    QObject::connect(m_pingTimer.get(), &QTimer::timeout, this, [this] { detach(ping()); });
    m_pingTimer->start();
    detach(ping());
}

QCoro::Task<void> DnsEngine::ping() {
    // Skipped unless connected, both before and after the measurement. A failed measurement clears
    // the latency rather than keeping a stale value.
    if (!m_pingAddress || m_state.phase() != ConnectionPhase::connected)
        co_return;
    const Guard::Ticket alive = m_lifetime.ticket();
    const QHostAddress address = *m_pingAddress;
    const std::optional<std::chrono::microseconds> latency =
        co_await m_deps.latencyProbe.measure(address);
    if (!alive || m_state.phase() != ConnectionPhase::connected)
        co_return;
    if (latency)
        publish(m_state.copyWith({.latency = *latency}));
    else
        publish(m_state.copyWith({.clearLatency = true}));
}

void DnsEngine::startWatching(qint64 deviceId) {
    m_watchedDevice = deviceId;
    // The check runs every `kWatchdogInterval`, 150 s.
    m_watchTimer = m_deps.timers(kWatchdogInterval);
    QObject::connect(m_watchTimer.get(), &QTimer::timeout, this,
                     [this] { detach(checkStillEnrolled()); });
    m_watchTimer->start();
}

QCoro::Task<void> DnsEngine::checkStillEnrolled() {
    if (!m_watchedDevice || m_state.phase() != ConnectionPhase::connected)
        co_return;
    const Guard::Ticket alive = m_lifetime.ticket();
    const qint64 deviceId = *m_watchedDevice;
    std::optional<DeviceRoster> roster;
    try {
        roster = co_await m_deps.devices.list();
    } catch (const ApiException& e) {
        qCInfo(lcWatchdog, "enrollment watchdog: %s", qUtf8Printable(e.toString()));
        co_return;
    }
    if (!alive || m_state.phase() != ConnectionPhase::connected)
        co_return;
    const QList<Device> items = roster->items();
    const auto it = std::find_if(items.begin(), items.end(),
                                 [deviceId](const Device& d) { return d.id() == deviceId; });
    // A device missing from the list gets a failed state even when the disconnect could not
    // restore the system's DNS.
    if (it == items.end()) {
        // Another device took this one's place: say so, do not reconnect.
        co_await disconnect();
        if (alive)
            publish(EngineState::failed(EngineFault::tokenRejected,
                                        ConnectionTexts::signedOutByAnotherDevice()));
        co_return;
    }
    // A listed device without a token is disconnected and rotated, but only when no retry was made
    // since the user's connect.
    if (!it->hasToken() && !m_retried) {
        co_await disconnect();
        if (alive)
            co_await rotateAndRetry();
    }
}

void DnsEngine::startCheckingAnswers() {
    // Samples are cleared so every outage window starts fresh.
    m_answerSamples.clear();
    m_answerTimer = m_deps.timers(kAnswerCheckInterval);
    QObject::connect(m_answerTimer.get(), &QTimer::timeout, this, &DnsEngine::checkAnswers);
    m_answerTimer->start();
}

// Needs six samples spanning five 2 s intervals. Example: front (100 answered, 7 failed), back
// (100, 10): answers unchanged and 3 new failures, so an outage. A back of (100, 9) is only 2
// failures, and (101, 10) has an answer; neither counts. The first decision can come at the sixth
// tick, 12 s after the check starts.
void DnsEngine::checkAnswers() {
    if (m_state.phase() != ConnectionPhase::connected)
        return;
    m_answerSamples.emplace_back(m_state.queriesAnswered(), m_state.queriesBlocked());
    while (m_answerSamples.size() > size_t(kOutageChecks) + 1)
        m_answerSamples.pop_front();
    if (m_outage || m_answerSamples.size() <= size_t(kOutageChecks))
        return;
    // The whole span, not one sample: a single failure or a quiet spell is
    // no outage; answers stopping while queries keep failing is.
    const auto& [answeredThen, failedThen] = m_answerSamples.front();
    const auto& [answeredNow, failedNow] = m_answerSamples.back();
    if (answeredNow != answeredThen || failedNow - failedThen < kOutageMinFailures)
        return;
    qCWarning(lcEngine, "no query answered for %lld s while %lld failed",
              static_cast<long long>(kOutageChecks * kAnswerCheckInterval.count() / 1000),
              static_cast<long long>(failedNow - failedThen));
    m_outage = true;
    // The current notice is saved so that resumed answers or `endOutage` can put it back.
    m_noticeUnderOutage = m_state.notice();
    publish(m_state.copyWith({.notice = ConnectionTexts::noAnswersFromResolver()}));
    detach(diagnoseOutage());
}

QCoro::Task<void> DnsEngine::diagnoseOutage() {
    // Without a tunnel there is nothing to diagnose.
    if (!m_tunnel)
        co_return;
    const Guard::Ticket alive = m_lifetime.ticket();
    const std::optional<ResolverDiagnosis> diagnosis = co_await m_tunnel->diagnose();
    // Answers that came back meanwhile, or a disconnect, make it void.
    if (!alive || !diagnosis || !m_outage || m_state.phase() != ConnectionPhase::connected)
        co_return;
    qCWarning(lcEngine, "resolver check: %s", qUtf8Printable(diagnosis->detail));
    // A diagnosis of `none` leaves the outage notice in place.
    if (diagnosis->trouble == ResolverTrouble::none)
        co_return;
    m_trouble = diagnosis->trouble;
    publish(m_state.copyWith({.notice = ConnectionTexts::troubleAdvice(diagnosis->trouble)}));
}

void DnsEngine::endOutage() {
    // Called when the portal flow reports the resolver back. Without a covered notice, the outage
    // notice is cleared.
    m_outage = false;
    m_trouble.reset();
    const std::optional<QString> covered = std::exchange(m_noticeUnderOutage, std::nullopt);
    publish(m_state.copyWith({.notice = covered, .clearNotice = !covered}));
}

void DnsEngine::stopMonitors() {
    // The portal flow is told first. Resetting the timers destroys them, which ends their Qt
    // connections so no tick arrives afterwards.
    if (m_portal)
        m_portal->disconnected();
    m_trouble.reset();
    m_answerTimer.reset();
    m_answerSamples.clear();
    m_outage = false;
    m_noticeUnderOutage.reset();
    m_pingTimer.reset();
    m_pingAddress.reset();
    m_watchTimer.reset();
    m_watchedDevice.reset();
}

// Reported only while connected.
std::optional<QString> DnsEngine::listeningAddress() const {
    if (!m_tunnel || m_state.phase() != ConnectionPhase::connected)
        return std::nullopt;
    return m_tunnel->listeningAddress();
}

std::optional<QString> DnsEngine::lastError() const {
    // Reported in any phase once a tunnel exists; none before.
    return m_tunnel ? m_tunnel->lastError() : std::nullopt;
}

} // namespace pelmora
