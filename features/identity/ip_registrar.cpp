/*
 * Drives registration attempts. Triggers go through schedule to the single-shot settle timer,
 * whose timeout runs settled and then startAttempt. Each attempt runs detached as attempt wrapping
 * steps, which walks status, probe, lookup, awaitVerdict and confirm. m_busy, m_triggeredMeanwhile
 * and m_tried are shared across these calls. A guard ticket is checked after every await, so that
 * reset can stop work already in flight from touching the state.
 */
#include "features/identity/ip_registrar.h"

#include "core/async/detach.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_exception.h"
#include "features/identity/identity_log.h"
#include "features/identity/identity_repository.h"
#include "features/identity/identity_texts.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

namespace pelmora {

namespace {
/// Waits `span` on a timer of `timers`. The timer lives in this frame, so
/// the wait ends even when whoever awaits it is gone.
QCoro::Task<void> pause(TimerFactory timers, std::chrono::milliseconds span) {
    const std::unique_ptr<QTimer> timer = timers(span);
    timer->setSingleShot(true);
    timer->start();
    co_await *timer;
}
} // namespace

IpRegistrar::IpRegistrar(IdentityRepository& repository, AutoRegister autoRegister,
                         TimerFactory timers, Clock clock, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_autoRegister(std::move(autoRegister))
    , m_timers(std::move(timers))
    , m_clock(std::move(clock))
    , m_settle(m_timers(kSettleDelay)) {
    m_settle->setSingleShot(true);
    connect(m_settle.get(), &QTimer::timeout, this, &IpRegistrar::settled);
}

IpRegistrar::~IpRegistrar() = default;

void IpRegistrar::connectionChanged(bool connected) {
    const bool wasConnected = m_connected;
    m_connected = connected;
    // Only a change from disconnected to connected schedules; a repeated true does nothing. Going
    // down stops the pending settle and drops a kept trigger, but a running attempt carries on.
    if (connected && !wasConnected) {
        schedule();
    } else if (!connected) {
        m_settle->stop();
        m_triggeredMeanwhile = false;
    }
}

void IpRegistrar::networkChanged() {
    if (m_connected)
        schedule();
}

void IpRegistrar::registerNow() {
    // Forgetting the current address lets later automatic attempts try it again, even when this
    // request is ignored because another attempt is running.
    if (m_state.status() && m_state.status()->currentIp())
        m_tried.remove(*m_state.status()->currentIp());
    startAttempt(/*userAsked=*/true);
}

void IpRegistrar::refreshStatus() {
    detach(refresh(m_guard.ticket()));
}

void IpRegistrar::reset() {
    // Cancelling the guard voids every outstanding ticket, so a running attempt or refresh stops
    // at its next alive check. m_busy is cleared here because that attempt will no longer call
    // finishAttempt.
    m_guard.cancel();
    m_settle->stop();
    m_busy = false;
    m_triggeredMeanwhile = false;
    m_tried.clear();
    setState(IpRegistrarState());
}

void IpRegistrar::schedule() {
    if (!m_autoRegister())
        return;
    // A trigger during an attempt is only remembered; finishAttempt turns it into a fresh
    // schedule.
    if (m_busy) {
        m_triggeredMeanwhile = true;
        return;
    }
    // Starting an active QTimer restarts it, so triggers within kSettleDelay collapse into one
    // attempt 4 s after the last of them.
    m_settle->start();
}

void IpRegistrar::settled() {
    if (m_busy) {
        m_triggeredMeanwhile = true;
        return;
    }
    startAttempt(/*userAsked=*/false);
}

void IpRegistrar::startAttempt(bool userAsked) {
    if (m_busy || (!userAsked && !m_autoRegister()))
        return;
    m_busy = true;
    detach(attempt(userAsked, m_guard.ticket()));
}

void IpRegistrar::finishAttempt() {
    m_busy = false;
    // Example: a network change at 1 s into an attempt that ends at 5 s schedules one more
    // attempt, due at 9 s.
    if (m_triggeredMeanwhile) {
        m_triggeredMeanwhile = false;
        schedule();
    }
}

QCoro::Task<void> IpRegistrar::attempt(bool userAsked, Guard::Ticket alive) {
    try {
        co_await steps(userAsked, alive);
    } catch (const ApiException& error) {
        if (alive) {
            qCInfo(lcIdentity, "identity: registration failed: %s", error.what());
            setState(m_state.copyWith(
                {.phase = RegistrarPhase::refused, .message = presentError(error)}));
        }
    } catch (...) {
        if (alive)
            finishAttempt();
        throw;
    }
    if (alive)
        finishAttempt();
}

QCoro::Task<void> IpRegistrar::steps(bool userAsked, Guard::Ticket alive) {
    setState(m_state.copyWith({.phase = RegistrarPhase::idle, .clearMessage = true}));
    const IdentityStatus status = co_await m_repository.status();
    if (!alive)
        co_return;
    // The fresh status is stored before any early return, so QML sees it even when no probe
    // follows.
    setState(m_state.copyWith({.status = status, .clearMessage = true}));

    if (!status.currentIp())
        co_return;
    const QString address = *status.currentIp();
    if (status.currentIpRegistered()) {
        setState(m_state.copyWith({.phase = RegistrarPhase::registered}));
        co_return;
    }
    if (status.currentIpBlocked()) {
        setState(m_state.copyWith({.phase = RegistrarPhase::idle,
                                   .message = status.currentIpWarning(),
                                   .clearMessage = !status.currentIpWarning()}));
        co_return;
    }
    if (status.activeCount() >= status.maxIps()) {
        setState(m_state.copyWith(
            {.phase = RegistrarPhase::idle, .message = IdentityTexts::limitReached()}));
        co_return;
    }
    // The address is marked as tried before probing, so a failed or refused probe is not repeated
    // automatically; a user attempt records it too.
    if (!userAsked && m_tried.contains(address))
        co_return;
    m_tried.insert(address);

    qCInfo(lcIdentity, "identity: proving the current network");
    setState(m_state.copyWith({.phase = RegistrarPhase::proving, .clearMessage = true}));
    const ProbeChallenge challenge = co_await m_repository.startProbe(address);
    if (!alive)
        co_return;
    const QString host = challenge.hostname();
    co_await m_repository.triggerLookup(host);
    if (!alive)
        co_return;

    const QString nonce = challenge.nonce();
    const std::optional<ProbeResult> verdict = co_await awaitVerdict(nonce, alive);
    if (!verdict || !alive)
        co_return;
    // Any outcome other than matched lands here; the service's own message is preferred over the
    // stock text.
    if (verdict->outcome() != ProbeOutcome::matched) {
        qCInfo(lcIdentity, "identity: the service did not accept the network (%s)",
               qPrintable(verdict->diagnosis().value_or(QStringLiteral("no diagnosis"))));
        setState(m_state.copyWith(
            {.phase = RegistrarPhase::refused,
             .message = verdict->message().value_or(IdentityTexts::notRegistered())}));
        co_return;
    }

    co_await m_repository.confirm(nonce);
    if (!alive)
        co_return;
    const IdentityStatus registered = co_await m_repository.status();
    if (!alive)
        co_return;
    qCInfo(lcIdentity, "identity: the current network is registered");
    setState(m_state.copyWith({.phase = RegistrarPhase::registered, .status = registered}));
}

QCoro::Task<std::optional<ProbeResult>> IpRegistrar::awaitVerdict(QString nonce,
                                                                  Guard::Ticket alive) {
    // The deadline is fixed on entry, and every pause comes before a poll. Example: with 900 ms
    // pauses and a 12 s deadline, polls run at about 0.9 s, 1.8 s and so on up to 11.7 s, which is
    // 13 polls at most.
    const std::chrono::steady_clock::time_point deadline = m_clock() + kProbeDeadline;
    const TimerFactory timers = m_timers;
    const std::chrono::milliseconds interval = kPollInterval;
    while (m_clock() < deadline) {
        co_await pause(timers, interval);
        if (!alive)
            co_return std::nullopt;
        // No poll starts once the deadline has passed.
        if (m_clock() >= deadline)
            break;
        const ProbeResult result = co_await m_repository.pollProbe(nonce);
        if (!alive)
            co_return std::nullopt;
        if (result.outcome() != ProbeOutcome::pending)
            co_return result;
    }
    // Running out of time is reported as a mismatch with the public_resolver diagnosis, so steps
    // shows it as refused with the lookup text.
    co_return ProbeResult(ProbeOutcome::mismatch, kNoLookupDiagnosis,
                          IdentityTexts::lookupNeverArrived());
}

QCoro::Task<void> IpRegistrar::refresh(Guard::Ticket alive) {
    std::optional<IdentityStatus> status;
    try {
        // Only ApiException is swallowed; while the ticket is alive, statusRefreshed is still
        // emitted afterwards so that a waiting screen ends its refresh.
        status = co_await m_repository.status();
    } catch (const ApiException& error) {
        qCDebug(lcIdentity, "identity: the status was not refreshed: %s", error.what());
    }
    if (!alive)
        co_return;
    if (status)
        setState(m_state.copyWith({.status = *status}));
    Q_EMIT statusRefreshed();
}

void IpRegistrar::setState(const IpRegistrarState& state) {
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged();
}

} // namespace pelmora
