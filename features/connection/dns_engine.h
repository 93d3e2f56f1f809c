#pragma once

#include "core/async/guard.h"
#include "core/async/timer_factory.h"
#include "core/dns/dns_tunnel.h"
#include "features/connection/captive_portal_flow.h"
#include "features/connection/engine_state.h"

#include <QCoro/QCoroTask>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace pelmora {

class Device;
class DeviceIdentity;
class DeviceRepository;
class LatencyProbe;
class NameLookup;
class NetworkStatus;
class ResolverEnrollment;
struct Enrollment;

/// The controller behind the connect feature: one state record, one tunnel.
///
/// A connect enrolls the device, looks up the resolver's addresses while
/// the system still has its own DNS, and starts the tunnel; the `connected`
/// phase itself comes from the tunnel's event. While connected the engine
/// measures the handshake latency to the resolver and checks that the
/// device is still enrolled, disconnecting (and rotating its address once
/// per user connect) when the service stopped honouring it. From the
/// tunnel's counters it tells an outage: when no query was answered for
/// `kOutageChecks` checks in a row while at least `kOutageMinFailures`
/// failed, the state carries a notice that says so, until answers resume.
/// A failed query here and there, or a quiet spell, shows nothing.
///
/// Everything runs on the UI thread. State records are replaced whole and
/// published synchronously through `stateChanged`; a record equal to the
/// current one is not published again.
///
/// Connect, disconnect, quit and sign-out may arrive in any phase. Each
/// connect or disconnect supersedes the operation before it: a superseded
/// sequence publishes nothing more and starts nothing new, and the tunnel
/// serialises its own start and stop (a stop cancels a start in progress
/// and restores whatever it changed). So a disconnect during a connect ends
/// `off` with the system's DNS back, whatever step the connect was in.
class DnsEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(pelmora::EngineState state READ state NOTIFY stateChanged)
public:
    static constexpr std::chrono::milliseconds kBootstrapLookupLimit{5000};
    static constexpr std::chrono::milliseconds kPingInterval{12000};
    static constexpr std::chrono::milliseconds kWatchdogInterval{150000};
    /// The answer check samples the counters this often; an outage spans
    /// `kOutageChecks` intervals (10 s) without an answer.
    static constexpr std::chrono::milliseconds kAnswerCheckInterval{2000};
    static constexpr int kOutageChecks = 5;
    static constexpr qint64 kOutageMinFailures = 3;

    using TunnelFactory = std::function<std::unique_ptr<DnsTunnel>()>;
    using IdentitySource = std::function<QCoro::Task<DeviceIdentity>()>;

    struct Collaborators {
        /// Makes the platform tunnel, on first use.
        TunnelFactory makeTunnel;
        ResolverEnrollment& enrollment;
        /// The device list, for the enrollment watchdog.
        DeviceRepository& devices;
        IdentitySource identity;
        NameLookup& nameLookup;
        LatencyProbe& latencyProbe;
        /// Read once, when the engine starts up.
        std::function<bool()> connectOnLaunch;
        TimerFactory timers = realTimers();
        /// What the system reports of captive portals; none: never one.
        NetworkStatus* networkStatus = nullptr;
        /// Opens a captive portal's sign-in page in the browser.
        std::function<void()> openSignInPage = {};
    };

    explicit DnsEngine(Collaborators collaborators, QObject* parent = nullptr);
    /// Disposal: timers and the event subscription end and the tunnel is
    /// disposed. The system's DNS is not restored here; disconnect first.
    ~DnsEngine() override;

    /// The engine's own start-up, run once right after construction: puts
    /// back a DNS configuration left by an earlier run, takes over a tunnel
    /// that is still running, or connects when connect-on-launch is on.
    QCoro::Task<void> startUp();

    const EngineState& state() const { return m_state; }

    /// A user's connect: allows one automatic rotate-and-retry again.
    QCoro::Task<void> connect();
    /// Stops the monitors and the tunnel (which restores the system's DNS
    /// first) and ends `off`; true then. When the previous DNS settings could
    /// not be put back, the forwarder keeps serving, the state stays
    /// `connected` with a notice saying so, and false is given.
    QCoro::Task<bool> disconnect();
    /// Disconnects in a busy phase, connects otherwise.
    QCoro::Task<void> toggle();
    /// Disconnects, then forgets the cached enrollment. False when the
    /// previous DNS settings could not be put back (the forwarder keeps
    /// serving and the saved configuration stays for the next start).
    QCoro::Task<bool> shutdownForSignOut();
    /// How a disconnect for the end of the program ended.
    enum class QuitOutcome {
        done,           ///< off, the system's DNS back
        timedOut,       ///< the limit came first (the disconnect goes on)
        dnsNotRestored, ///< the previous DNS could not be put back; still serving
    };
    /// Disconnects for the end of the program, waiting at most `limit`.
    QCoro::Task<QuitOutcome> shutdownForQuit(std::chrono::milliseconds limit);

    /// The device list gave `device` a new address. When it is this
    /// computer's device, the cached enrollment takes the new address and,
    /// while a connection is up or being made, the engine reconnects on it,
    /// so it never keeps using an address the service no longer honours.
    QCoro::Task<void> deviceRotated(Device device);
    /// The device list removed device `deviceId`. When it is this
    /// computer's device, a connection is taken down (the system's DNS put
    /// back), the cached enrollment is forgotten, and the failed state says
    /// why. A next connect enrolls the computer afresh.
    QCoro::Task<void> deviceRevoked(qint64 deviceId);

    /// The operating system reports a change of network: the tunnel leaves
    /// its connections to the resolver at once instead of finding them dead.
    void networkChanged();

    /// For buttons and menus: the toggle runs in the background.
    Q_INVOKABLE void requestToggle();

    /// The user's choice under a captive portal: lookups go to the
    /// network's own DNS servers for a while, and the sign-in page opens
    /// (see CaptivePortalFlow). False when nothing was offered.
    Q_INVOKABLE bool openPortal();
    /// Back to the resolver only, now.
    Q_INVOKABLE void closePortal();

    /// Why the resolver was out of reach, as the latest failure or outage
    /// found it; none once answers come again.
    std::optional<ResolverTrouble> resolverTrouble() const { return m_trouble; }

    /// The forwarder's address while connected, for diagnostics.
    std::optional<QString> listeningAddress() const;
    /// The tunnel's latest failure or warning, for diagnostics.
    std::optional<QString> lastError() const;

Q_SIGNALS:
    void stateChanged();

private:
    DnsTunnel& tunnel();
    void subscribe();
    void publish(EngineState next);

    QCoro::Task<void> runConnect();
    QCoro::Task<void> runConnectSteps(Guard::Ticket operation);
    QCoro::Task<QList<BootstrapAddress>> resolveBootstrap(QString host);
    void onTunnelEvent(const TunnelEvent& event);
    QCoro::Task<void> rotateAndRetry();

    void startPinging(const QHostAddress& address);
    QCoro::Task<void> ping();
    void startWatching(qint64 deviceId);
    QCoro::Task<void> checkStillEnrolled();
    void startCheckingAnswers();
    void checkAnswers();
    /// An outage began: tells why, in the notice, when a check can.
    QCoro::Task<void> diagnoseOutage();
    /// Answers came again: the outage notice goes, the notice it covered
    /// comes back.
    void endOutage();
    void onPortalChanged();
    void stopMonitors();

    Collaborators m_deps;
    EngineState m_state;
    std::unique_ptr<DnsTunnel> m_tunnel;
    QMetaObject::Connection m_subscription;
    std::unique_ptr<QTimer> m_pingTimer;
    std::optional<QHostAddress> m_pingAddress;
    std::unique_ptr<QTimer> m_watchTimer;
    std::optional<qint64> m_watchedDevice;
    std::unique_ptr<QTimer> m_answerTimer;
    /// (answered, failed) at the latest checks, oldest first.
    std::deque<std::pair<qint64, qint64>> m_answerSamples;
    /// True while the outage notice shows; the notice it covers is kept.
    bool m_outage = false;
    std::optional<QString> m_noticeUnderOutage;
    std::optional<ResolverTrouble> m_trouble;
    std::unique_ptr<CaptivePortalFlow> m_portal;
    /// True while a connect sequence that is still current runs.
    bool m_busy = false;
    bool m_retried = false;
    /// Voided when the engine is disposed.
    Guard m_lifetime;
    /// Voided by every connect and disconnect: the newest one is current.
    Guard m_operation;
};

} // namespace pelmora
