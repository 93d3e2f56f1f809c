#pragma once

#include "core/async/guard.h"
#include "core/async/timer_factory.h"
#include "features/connection/portal_step.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace pelmora {

class DnsTunnel;
class NetworkStatus;

/// A captive portal under a connection: the system reports a network that
/// shows a sign-in page before the internet, the resolver cannot be reached
/// through it, and the page itself is found only through the network's own
/// DNS servers.
///
/// While connected, a reported portal is checked with one probe of the
/// resolver: when the resolver answers, nothing is shown. Otherwise opening
/// the page is offered (or, with no network servers known, the step says
/// nothing can be offered). Nothing leaves unencrypted before the user
/// chooses it: `open` opens the tunnel's plain pass for `kPassLength`, shown
/// with its end, and opens the sign-in page. The pass ends when that time
/// is up, when the user goes back, or as soon as a probe (every
/// `kProbeInterval` while a portal step shows) finds the resolver answering
/// again; the last also ends the step (`resolverBack`).
class CaptivePortalFlow : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPassLength{std::chrono::minutes(3)};
    static constexpr std::chrono::milliseconds kProbeInterval{5000};

    using MonotonicTime = std::chrono::steady_clock::time_point;

    struct Collaborators {
        /// The engine's tunnel, when there is one.
        std::function<DnsTunnel*()> tunnel;
        /// None: no portal is ever reported.
        NetworkStatus* status = nullptr;
        /// Opens the sign-in page (any plain http address a portal catches).
        std::function<void()> openSignInPage;
        TimerFactory timers = realTimers();
    };

    explicit CaptivePortalFlow(Collaborators collaborators, QObject* parent = nullptr);
    ~CaptivePortalFlow() override;

    PortalStep step() const { return m_step; }
    /// While the pass is open: when it ends.
    std::optional<MonotonicTime> endsAt() const { return m_endsAt; }

    /// The connection is up: a portal reported now is looked at.
    void connected();
    /// The connection is down or going: the pass closes, the step ends.
    void disconnected();
    /// The user's choice: open the pass and the sign-in page. False when
    /// nothing is offered or the pass could not open.
    bool open();
    /// The user's choice: back to the resolver now.
    void close();

Q_SIGNALS:
    /// `step` or `endsAt` changed.
    void changed();
    /// A probe found the resolver answering again while a step showed.
    void resolverBack();

private:
    void onPortalReported(bool behind);
    QCoro::Task<void> look();
    QCoro::Task<void> probe();
    void endPass();
    void setStep(PortalStep step, std::optional<MonotonicTime> endsAt = std::nullopt);
    void startProbing();
    void stopTimers();
    bool behind() const;
    /// The engine's tunnel now (it may be made or replaced); none without one.
    DnsTunnel* currentTunnel() const;

    Collaborators m_deps;
    PortalStep m_step = PortalStep::none;
    std::optional<MonotonicTime> m_endsAt;
    bool m_active = false;
    bool m_probing = false;
    std::unique_ptr<QTimer> m_probeTimer;
    std::unique_ptr<QTimer> m_passTimer;
    /// Voided by every disconnect: a look or probe begun before is void.
    Guard m_session;
};

} // namespace pelmora
