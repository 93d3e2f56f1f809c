/*
 * Runs the captive-portal steps for one connection. connected() and the system's portal reports
 * start look(), a coroutine that asks the tunnel whether the resolver answers; if it does not,
 * look() shows offered or unavailable and starts a repeating probe. open() opens the tunnel's
 * plain pass for kPassLength and then the sign-in page; the pass is ended by the pass timer, by
 * close(), or by a probe that finds the resolver back. disconnected() cancels the Guard session so
 * a suspended look or probe drops its result, then stops both timers and closes the pass. Every
 * step change goes through setStep, which emits changed only on a real change.
 */
#include "features/connection/captive_portal_flow.h"

#include "core/async/detach.h"
#include "core/dns/dns_tunnel.h"
#include "platform/network_status/network_status.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPortal, "pelmora.engine.portal")

namespace pelmora {

CaptivePortalFlow::CaptivePortalFlow(Collaborators collaborators, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(collaborators)) {
    // Without a NetworkStatus no report arrives and behind() stays false, so the step stays none.
    if (m_deps.status)
        QObject::connect(m_deps.status, &NetworkStatus::captivePortalChanged, this,
                         &CaptivePortalFlow::onPortalReported);
}

CaptivePortalFlow::~CaptivePortalFlow() {
    m_session.close();
}

DnsTunnel* CaptivePortalFlow::currentTunnel() const {
    return m_deps.tunnel ? m_deps.tunnel() : nullptr;
}

bool CaptivePortalFlow::behind() const {
    return m_deps.status && m_deps.status->behindCaptivePortal();
}

void CaptivePortalFlow::setStep(PortalStep step, std::optional<MonotonicTime> endsAt) {
    // Setting the same step and end again emits nothing; for example, two setStep(none) calls in a
    // row emit changed at most once.
    if (step == m_step && endsAt == m_endsAt)
        return;
    m_step = step;
    m_endsAt = endsAt;
    Q_EMIT changed();
}

void CaptivePortalFlow::connected() {
    // A repeated connected() is ignored, so it cannot start a second look.
    if (m_active)
        return;
    m_active = true;
    if (behind())
        detach(look());
}

void CaptivePortalFlow::disconnected() {
    // Cancelling first voids the tickets of any suspended look or probe, so when they resume they
    // cannot set a step after the reset below.
    m_session.cancel();
    m_active = false;
    stopTimers();
    if (DnsTunnel* tunnel = currentTunnel())
        tunnel->closePlainPass();
    setStep(PortalStep::none);
}

void CaptivePortalFlow::onPortalReported(bool reported) {
    if (!m_active)
        return;
    if (reported) {
        // While a step already shows, a new report starts no second look; the running probe covers
        // it.
        if (m_step == PortalStep::none)
            detach(look());
        return;
    }
    // Signed in: an open pass stays until the resolver answers (the probe
    // ends it), so the page's last steps still load.
    if (m_step == PortalStep::offered || m_step == PortalStep::unavailable) {
        stopTimers();
        setStep(PortalStep::none);
    }
}

QCoro::Task<void> CaptivePortalFlow::look() {
    // The ticket is taken before the await. After resuming, the look ends without a step if the
    // session was voided, the flow went inactive, the resolver answered, another look already set
    // a step, or the portal is no longer reported.
    const Guard::Ticket session = m_session.ticket();
    DnsTunnel* tunnel = currentTunnel();
    if (!tunnel)
        co_return;
    // A portal that lets the resolver through needs nothing.
    const bool answers = co_await tunnel->resolverAnswers();
    if (!session || !m_active || answers || m_step != PortalStep::none || !behind())
        co_return;
    // Read again because the tunnel may have been made or replaced during the await.
    tunnel = currentTunnel();
    const bool known = tunnel && !tunnel->networkServers().isEmpty();
    qCInfo(lcPortal, "portal: the resolver is out of reach behind a sign-in page%s",
           known ? "" : "; the network's own DNS servers are unknown");
    // Offered needs known network DNS servers; without them the step is unavailable, which open()
    // refuses, though probing still runs.
    setStep(known ? PortalStep::offered : PortalStep::unavailable);
    startProbing();
}

bool CaptivePortalFlow::open() {
    DnsTunnel* tunnel = currentTunnel();
    if (!m_active || m_step != PortalStep::offered || !tunnel)
        return false;
    if (!tunnel->openPlainPass(kPassLength))
        return false;
    qCInfo(lcPortal, "portal: the user opened the plain pass for %lld s",
           static_cast<long long>(kPassLength.count() / 1000));
    m_passTimer = m_deps.timers(kPassLength);
    m_passTimer->setSingleShot(true);
    QObject::connect(m_passTimer.get(), &QTimer::timeout, this, [this] {
        qCInfo(lcPortal, "portal: the plain pass's time is up");
        endPass();
    });
    m_passTimer->start();
    // The end as shown follows the timer, which tests may shorten.
    setStep(PortalStep::open, std::chrono::steady_clock::now() +
                                  std::chrono::milliseconds(m_passTimer->intervalAsDuration()));
    startProbing();
    if (m_deps.openSignInPage)
        m_deps.openSignInPage();
    return true;
}

void CaptivePortalFlow::close() {
    if (m_step == PortalStep::open)
        endPass();
}

void CaptivePortalFlow::endPass() {
    m_passTimer.reset();
    if (DnsTunnel* tunnel = currentTunnel())
        tunnel->closePlainPass();
    // If the portal is still reported, the offer shows again and probing continues; otherwise
    // everything stops and the step clears.
    if (behind()) {
        setStep(PortalStep::offered);
    } else {
        stopTimers();
        setStep(PortalStep::none);
    }
}

void CaptivePortalFlow::startProbing() {
    // At most one probe timer exists; later calls keep the running one.
    if (m_probeTimer)
        return;
    m_probeTimer = m_deps.timers(kProbeInterval);
    QObject::connect(m_probeTimer.get(), &QTimer::timeout, this, [this] { detach(probe()); });
    m_probeTimer->start();
}

QCoro::Task<void> CaptivePortalFlow::probe() {
    DnsTunnel* tunnel = currentTunnel();
    // m_probing stops a timer tick that fires while an earlier probe still awaits from starting a
    // second one.
    if (m_probing || !tunnel || m_step == PortalStep::none)
        co_return;
    const Guard::Ticket session = m_session.ticket();
    m_probing = true;
    const bool answers = co_await tunnel->resolverAnswers();
    // A voided ticket returns at once; the disconnect that voided it already reset m_probing
    // through stopTimers.
    if (!session)
        co_return;
    m_probing = false;
    if (!answers || m_step == PortalStep::none)
        co_return;
    qCInfo(lcPortal, "portal: the resolver answers again; encrypted DNS only");
    stopTimers();
    if (DnsTunnel* now = currentTunnel())
        now->closePlainPass();
    setStep(PortalStep::none);
    // Emitted after the step is cleared, so listeners already read none.
    Q_EMIT resolverBack();
}

void CaptivePortalFlow::stopTimers() {
    m_probeTimer.reset();
    m_passTimer.reset();
    m_probing = false;
}

} // namespace pelmora
