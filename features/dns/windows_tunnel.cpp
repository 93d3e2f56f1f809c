/*
 * Runs the Windows DNS tunnel: a local DnsForwarder relays queries to the personal resolver, and
 * DnsSwitcher points the system's DNS at that forwarder. start() first tears down any earlier run,
 * then binds, warms up, switches, self-tests and starts the heartbeat, and it stops with a fault
 * event at the first step that fails. Every change of state goes out as a queued TunnelEvent.
 * start() and stop() wait for a queued drain marker, so listeners have heard every event before
 * the caller resumes. After dispose(), no further events are sent.
 */
#include "features/dns/windows_tunnel.h"

#include "core/async/detach.h"
#include "platform/dns_switch/dns_switcher.h"
#include "platform/port_holder/port_holder.h"

#include <QCoro/QCoroSignal>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTunnel, "pelmora.tunnel")

namespace pelmora {
namespace {

// Advice for an empty bootstrap list; it stands in for the standard resolverUnreachable text in
// that event.
const QString kResolverHostNotFound = QStringLiteral(
    "نشانی سرور پلمورا پیدا نشد. اتصال اینترنت خود را بررسی کنید و دوباره تلاش کنید.");
// Attached to the running event when both self-tests get no answer; the tunnel still counts as
// connected.
const QString kSelfTestNotice = QStringLiteral(
    "اتصال برقرار شد، اما آزمایش داخلی برنامه بیپاسخ ماند. اگر صفحهها باز نمیشوند، اتصال را قطع "
    "کنید تا تنظیمات DNS ویندوز به حالت قبل برگردد.");
// Sent in a second running event when both system lookup checks miss the forwarder.
const QString kNotAskingUsNotice = QStringLiteral(
    "اتصال برقرار است، اما ویندوز پرسشهای DNS خود را به پلمورا نمیفرستد، پس سرویسها اعمال "
    "نمیشوند. معمولاً یک برنامهٔ DNS یا VPN دیگر، یا «DNS رمزنگاریشده» در تنظیمات مرورگر، جلوی آن "
    "را گرفته است. آنها را خاموش کنید و دوباره وصل شوید.");

// Appends the forwarder's error after a dash when there is one, e.g. "probe failed" with "timeout"
// gives "probe failed — timeout"; with none, the text is unchanged.
QString withDetail(const QString& text, const std::optional<QString>& detail) {
    return detail ? text + QStringLiteral(" — ") + *detail : text;
}

// Only the two outcomes with a known cause get their own fault; ok and failed both end at unknown,
// and runStart calls this only on a non-ok outcome.
EngineFault faultFor(DnsSwitchOutcome outcome) {
    switch (outcome) {
    case DnsSwitchOutcome::notElevated:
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
    // Registering the type lets eventOccurred carry a TunnelEvent over queued connections.
    qRegisterMetaType<TunnelEvent>();
    m_heartbeat.setInterval(m_config.heartbeat);
    // Each tick re-announces a running event, which gives listeners the forwarder's current
    // answered and failed counts.
    connect(&m_heartbeat, &QTimer::timeout, this, [this] { emitEvent(true); });
}

WindowsTunnel::~WindowsTunnel() {
    dispose();
}

QCoro::Task<bool> WindowsTunnel::prepare() {
    co_return true; // nothing to ask for: the consent prompt comes with the switch
}

void WindowsTunnel::emitEvent(bool running, std::optional<EngineFault> fault,
                              std::optional<QString> advice, std::optional<QString> notice) {
    // After dispose(), nothing more is announced, including events from coroutines that are still
    // finishing.
    if (m_closed)
        return;
    // The counts are read when the event is made, not when it is delivered; they are zero when no
    // forwarder is held.
    TunnelEvent event{running,
                      fault,
                      std::move(advice),
                      std::move(notice),
                      m_forwarder ? m_forwarder->answered() : 0,
                      m_forwarder ? m_forwarder->failed() : 0};
    // Listeners hear of it on a later turn of the loop, in emission order.
    QMetaObject::invokeMethod(
        this, [this, event] { Q_EMIT eventOccurred(event); }, Qt::QueuedConnection);
}

// Posts a marker behind every event already queued on this object and waits for it. Queued calls
// run in posting order, so by the time the marker fires every earlier event has been delivered.
QCoro::Task<void> WindowsTunnel::drainEvents() {
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT eventsDrained(); }, Qt::QueuedConnection);
    co_await qCoro(this, &WindowsTunnel::eventsDrained);
}

void WindowsTunnel::stopForwarder() {
    if (m_forwarder) {
        m_forwarder->stop();
        m_forwarder.reset();
    }
}

QCoro::Task<void> WindowsTunnel::teardown(bool announce) {
    // The heartbeat stops first, so no tick can emit a running event in the middle of teardown.
    m_heartbeat.stop();
    // The system's DNS goes back first, while the forwarder still answers.
    co_await m_switcher.restore();
    stopForwarder();
    // Cleared here because the not-asking-us error text reads it.
    m_listeningAddress.reset();
    // runStart passes false: a fresh start announces its own outcome, and a stopped event would
    // only come before it.
    if (announce)
        emitEvent(false);
}

QCoro::Task<bool> WindowsTunnel::start(QList<BootstrapAddress> bootstrap, QUrl resolverUrl) {
    const bool started = co_await runStart(std::move(bootstrap), std::move(resolverUrl));
    // Whatever the sequence announced reaches the listeners before the
    // caller goes on.
    co_await drainEvents();
    co_return started;
}

QCoro::Task<bool> WindowsTunnel::runStart(QList<BootstrapAddress> bootstrap, QUrl resolverUrl) {
    // Every attempt starts from nothing: an earlier switch is undone and its forwarder is stopped,
    // silently.
    co_await teardown(false);
    m_lastError.reset();

    // (No temporaries inside co_await expressions here: GCC 12 destroys
    // some of them too early.)
    if (bootstrap.isEmpty()) {
        // The sequence stops before anything is bound, so the system's DNS is never touched.
        m_lastError = QStringLiteral("no bootstrap address for the resolver host");
        emitEvent(false, EngineFault::resolverUnreachable, kResolverHostNotFound);
        co_return false;
    }

    DnsForwarder::Config fc;
    fc.resolverUrl = resolverUrl;
    fc.bootstrap = bootstrap;
    fc.candidates = m_config.candidates;
    fc.port = m_config.port;
    fc.extraCaPath = m_config.extraCaPath;
    fc.timings = m_config.forwarderTimings;
    // The forwarder is kept in a local until it binds, so a failed bind destroys it on return and
    // m_forwarder stays empty.
    auto forwarder = std::make_unique<DnsForwarder>(fc, m_nameLookup);

    if (!co_await forwarder->start()) {
        // A failed start counts as a taken port. When a holding process is found, its name and pid
        // are added, e.g. "… — held by x.exe (pid 412)", and its advice replaces the standard
        // text.
        const std::optional<PortHolder> holder = co_await m_portHolder.forPort();
        QString error = forwarder->bindError().value_or(QString());
        if (holder)
            error += QStringLiteral(" — held by %1 (pid %2)").arg(holder->name).arg(holder->pid);
        m_lastError = error;
        std::optional<QString> advice;
        if (holder)
            advice = holder->advice();
        emitEvent(false, EngineFault::portInUse, advice);
        co_return false;
    }
    // From here on the tunnel owns the forwarder, so each failure path below must stop it itself.
    m_forwarder = std::move(forwarder);
    const QString address = m_forwarder->boundAddress().value_or(QString());

    // Warming up before the switch means an unreachable resolver never leaves the system pointed
    // at a forwarder that cannot answer.
    if (!co_await m_forwarder->warmUp()) {
        m_lastError = withDetail(QStringLiteral("resolver did not answer a probe before switching"),
                                 m_forwarder->lastError());
        stopForwarder();
        emitEvent(false, EngineFault::resolverUnreachable);
        co_return false;
    }

    const DnsSwitchOutcome outcome = co_await m_switcher.pointAt(address, m_forwarder->hasIPv6());
    if (outcome != DnsSwitchOutcome::ok) {
        stopForwarder();
        m_lastError = m_switcher.lastError();
        emitEvent(false, faultFor(outcome));
        co_return false;
    }
    // Set only once the system's DNS points at the address.
    m_listeningAddress = address;

    // There is one retry. The tunnel is declared running either way; failing both tries only adds
    // a notice and an error text.
    bool answered = co_await m_forwarder->selfTest();
    if (!answered)
        answered = co_await m_forwarder->selfTest();
    if (!answered) {
        m_lastError = withDetail(
            QStringLiteral("forwarder bound on %1 but answered no query of its own").arg(address),
            m_forwarder->lastError());
    }

    m_heartbeat.start();
    emitEvent(true, std::nullopt, std::nullopt,
              answered ? std::nullopt : std::optional(kSelfTestNotice));
    // Runs in the background, so start() does not wait for it. The QPointer lets the check notice
    // when this forwarder has been destroyed or replaced.
    detach(confirmSystemIsAskingUs(m_forwarder.get()));
    co_return true;
}

QCoro::Task<void> WindowsTunnel::confirmSystemIsAskingUs(QPointer<DnsForwarder> forwarder) {
    // Tracks whether this tunnel still exists after each await; once it is gone, the condition
    // below returns before reading m_forwarder.
    QPointer<WindowsTunnel> alive(this);
    bool reached = forwarder && co_await forwarder->systemLookupReachesUs();
    if (!reached && forwarder)
        reached = co_await forwarder->systemLookupReachesUs();
    // A disconnect or a new connection meanwhile: this check is void.
    if (reached || !alive || !forwarder || forwarder != m_forwarder.get())
        co_return;
    // Reached only when both lookups missed and the same forwarder is still the current one.
    m_lastError = QStringLiteral("windows is not sending its lookups to %1")
                      .arg(m_listeningAddress.value_or(QString()));
    qCWarning(lcTunnel, "tunnel: %s", qUtf8Printable(*m_lastError));
    emitEvent(true, std::nullopt, std::nullopt, kNotAskingUsNotice);
}

QCoro::Task<void> WindowsTunnel::stop() {
    co_await teardown(true);
    co_await drainEvents();
}

QCoro::Task<void> WindowsTunnel::recover() {
    co_await m_switcher.restoreIfDirty();
}

TunnelEvent WindowsTunnel::snapshot() const {
    TunnelEvent event;
    // Running here means a forwarder is held, which is true from a successful bind until teardown,
    // even before the DNS switch; fault, advice and notice are never set.
    event.running = m_forwarder != nullptr;
    if (m_forwarder) {
        event.answered = m_forwarder->answered();
        event.failed = m_forwarder->failed();
    }
    return event;
}

void WindowsTunnel::dispose() {
    // The system's DNS is not restored and the forwarder is not stopped; only the heartbeat and
    // events are silenced. The destructor relies on this.
    m_heartbeat.stop();
    m_closed = true;
}

} // namespace pelmora
