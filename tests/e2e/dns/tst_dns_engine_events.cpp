// How the connection engine turns tunnel events into state, with a scripted
// tunnel: heartbeats that change nothing publish nothing, a changed counter
// publishes a record that keeps the connection's start time, a second
// connect during a connect is ignored, a tunnel's failure carries its
// advice, and answers that stop while queries fail raise a notice that
// answers resuming clear. Enrollment is real, against the stand-in.
#include "core/errors/error_presenter.h"
#include "features/connection/connection_texts.h"
#include "features/connection/dns_engine.h"
#include "features/connection/latency_probe.h"
#include "platform/name_lookup/name_lookup.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/enrollment_rig.h"
#include "tests/support/dns/scripted_network_status.h"

#include <QCoro/QCoroTimer>
#include <QtTest>

using namespace pelmora;
using namespace pelmora::test;

namespace {

/// A tunnel whose events the test writes.
class ScriptedTunnel final : public DnsTunnel {
public:
    // When set, start emits this event and then reports failure.
    std::optional<TunnelEvent> failStartWith; ///< start fails with this event
    // What snapshot() reports. makeEngine seeds it from m_leftRunning, so a new tunnel can look as
    // if it is already running.
    TunnelEvent current;                      ///< what snapshot() reports
    /// Stops fail to put the system's DNS back (the forwarder serves on).
    bool restoreFails = false;
    /// Starts put up the administrator consent prompt for a moment.
    bool asksConsent = false;
    // The number of start calls, used to show that a second connect starts nothing.
    int starts = 0;

    // Queued, so the event reaches the engine on a later turn of the event loop, after the caller
    // returns. Tests then wait for it with QTRY or qWait.
    void emitLater(TunnelEvent event) {
        QMetaObject::invokeMethod(
            this, [this, event] { Q_EMIT eventOccurred(event); }, Qt::QueuedConnection);
    }

    // Preparation always succeeds.
    QCoro::Task<bool> prepare() override { co_return true; }
    // The bootstrap addresses and URL are ignored. With asksConsent it shows the prompt and hides
    // it 20 ms later. After a further 20 ms it emits either the scripted failure, returning false,
    // or a running event, returning true.
    QCoro::Task<bool> start(QList<BootstrapAddress>, QUrl) override {
        ++starts;
        if (asksConsent) {
            Q_EMIT eventOccurred(TunnelEvent{.consentPrompt = true});
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            Q_EMIT eventOccurred(TunnelEvent{.consentPrompt = false});
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        if (failStartWith) {
            Q_EMIT eventOccurred(*failStartWith);
            co_return false;
        }
        TunnelEvent running;
        running.running = true;
        Q_EMIT eventOccurred(running);
        co_return true;
    }
    // A failing restore reports that the tunnel is still running with the previousDnsNotBack
    // notice and returns false. Otherwise it emits the empty, stopped event.
    QCoro::Task<bool> stop() override {
        if (restoreFails) {
            Q_EMIT eventOccurred(
                TunnelEvent{.running = true, .notice = TunnelNotice::previousDnsNotBack});
            co_return false;
        }
        Q_EMIT eventOccurred(TunnelEvent{});
        co_return true;
    }
    // Recovery does nothing here.
    QCoro::Task<void> recover() override { co_return; }
    TunnelEvent snapshot() const override { return current; }
    void dispose() override {}

    /// The resolver's answer to a probe; the network's servers; passes.
    bool resolverAnswering = true;
    // A plain pass opens only while this list is not empty.
    QStringList servers;
    // Counted so tests can see when a pass opens and closes.
    int passesOpened = 0;
    int passesClosed = 0;
    QCoro::Task<bool> resolverAnswers() override { co_return resolverAnswering; }
    QStringList networkServers() const override { return servers; }
    // The duration is ignored; the result depends only on whether there are servers.
    bool openPlainPass(std::chrono::milliseconds) override {
        ++passesOpened;
        return !servers.isEmpty();
    }
    void closePlainPass() override { ++passesClosed; }
    std::optional<QString> lastError() const override { return std::nullopt; }
    // A fixed loopback address, whatever the tunnel's state.
    std::optional<QString> listeningAddress() const override { return QStringLiteral("127.0.0.1"); }
};

// Gives the same two addresses for any name and timeout, IPv4 first, so tests can check which one
// the probe is given.
class FixedLookup final : public NameLookup {
public:
    QCoro::Task<QList<QHostAddress>> lookup(QString, std::chrono::milliseconds) override {
        // IPv4 first, as the system lookup gives them.
        co_return QList<QHostAddress>{QHostAddress(QStringLiteral("127.0.0.1")),
                                      QHostAddress(QStringLiteral("::1"))};
    }
};

// Records every address it is asked to measure and always answers 7300 µs.
class FixedProbe final : public LatencyProbe {
public:
    QList<QHostAddress> asked;
    QCoro::Task<std::optional<std::chrono::microseconds>> measure(QHostAddress address) override {
        asked << address;
        co_return std::chrono::microseconds(7300);
    }
};

} // namespace

class TstDnsEngineEvents : public QObject {
    Q_OBJECT

    std::unique_ptr<StandinProcess> m_standin;
    std::unique_ptr<EnrollmentRig> m_rig;
    FixedLookup m_lookup;
    FixedProbe m_probe;
    // Points at the newest tunnel the engine made, without owning it; it stays null until the
    // first one is made.
    ScriptedTunnel* m_tunnel = nullptr;
    // Given to the engine by pointer. reportPortal drives the captive-portal flow, and since it is
    // shared, tests set it back to no portal when they finish.
    ScriptedNetworkStatus m_network;
    int m_pagesOpened = 0;
    std::unique_ptr<DnsEngine> m_engine;
    // Counts stateChanged signals; set back to zero each time an engine is made.
    int m_published = 0;
    // Empty by default, so new tunnels start out stopped.
    TunnelEvent m_leftRunning; ///< the state a new tunnel starts in
    /// The engine's answer check, which the test ticks by hand.
    QPointer<QTimer> m_answerCheck;

    // Builds a new engine over scripted collaborators and awaits its startUp, so every test begins
    // after startUp. Timers are told apart by the interval the engine asks for.
    void makeEngine() {
        m_engine.reset();
        m_published = 0;
        DnsEngine::Collaborators deps{
            .makeTunnel =
                [this] {
                    // Each new tunnel starts from m_leftRunning, and m_tunnel is pointed at it so
                    // the test can drive it.
                    auto tunnel = std::make_unique<ScriptedTunnel>();
                    tunnel->current = m_leftRunning;
                    m_tunnel = tunnel.get();
                    return tunnel;
                },
            .enrollment = *m_rig->enrollment,
            .devices = *m_rig->devices,
            .identity = [this] { return m_rig->identity(); },
            .nameLookup = m_lookup,
            .latencyProbe = m_probe,
            .connectOnLaunch = [] { return false; },
            .timers =
                [this](std::chrono::milliseconds interval) {
                    // Real timers, except two: the answer check is stretched to 24 h so it never
                    // fires on its own and is held in m_answerCheck to be ticked by hand, and the
                    // portal probe is cut to 20 ms.
                    auto timer = realTimers()(interval);
                    if (interval == DnsEngine::kAnswerCheckInterval) {
                        timer->setInterval(std::chrono::hours(24)); // ticked by hand
                        m_answerCheck = timer.get();
                    }
                    if (interval == CaptivePortalFlow::kProbeInterval)
                        timer->setInterval(std::chrono::milliseconds(20));
                    return timer;
                },
            .networkStatus = &m_network,
            .openSignInPage = [this] { ++m_pagesOpened; },
        };
        m_engine = std::make_unique<DnsEngine>(deps);
        // Counts every publication, including those during startUp; tests reset the count before
        // they measure.
        connect(m_engine.get(), &DnsEngine::stateChanged, this, [this] { ++m_published; });
        await(m_engine->startUp());
    }

    // A running event with the given answered and failed counters.
    static TunnelEvent heartbeat(qint64 answered, qint64 failed) {
        TunnelEvent e;
        e.running = true;
        e.answered = answered;
        e.failed = failed;
        return e;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("PELMORA_NETNS"),
                 "run this test through tests/support/netns/netns-run");
        m_standin = std::make_unique<StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
        const std::optional<StandinAccount> account = m_standin->createAccount();
        QVERIFY(account);
        m_rig = std::make_unique<EnrollmentRig>(*m_standin, *account);
    }

    // Heartbeats with unchanged counters publish nothing. A changed failed count publishes exactly
    // one state, which shows the new count as blocked and keeps the time the connection started.
    void heartbeatsPublishOnlyChanges() {
        makeEngine();
        await(m_engine->connect());
        QTRY_COMPARE(m_engine->state().phase(), ConnectionPhase::connected);
        QTRY_COMPARE(m_engine->state().latency(), std::optional(std::chrono::microseconds(7300)));
        // The probe measures the first bootstrap address, the IPv4 one.
        QCOMPARE(m_probe.asked.value(0), QHostAddress(QStringLiteral("127.0.0.1")));
        const EngineState::MonotonicTime connectedAt = *m_engine->state().connectedAt();

        // Reset after connecting, so only the heartbeats below are counted.
        m_published = 0;
        m_tunnel->emitLater(heartbeat(0, 0));
        m_tunnel->emitLater(heartbeat(0, 0));
        // Long enough for both queued heartbeats to be delivered and, if they changed anything,
        // published.
        QTest::qWait(50);
        QCOMPARE(m_published, 0);

        m_tunnel->emitLater(heartbeat(0, 3));
        QTRY_COMPARE(m_published, 1);
        QCOMPARE(m_engine->state().queriesBlocked(), 3);
        QCOMPARE(m_engine->state().connectedAt(), std::optional(connectedAt));
        await(m_engine->disconnect());
    }

    // Each row is a sequence of heartbeats, one for each hand-ticked check. The notice shows only
    // while answers stay still and failures keep rising. In "answers stop, failures go on" the
    // answered count stays 5 while failures climb by 2, and the notice first shows at the sixth
    // check (5/10). In "answers resume" it shows at 5/10 and clears as soon as answers reach 6.
    void answersThatStopWhileQueriesFailRaiseANotice_data() {
        // One heartbeat per check, "answered/failed", and after each check
        // whether the notice shows ('!') or not ('.').
        QTest::addColumn<QString>("heartbeats");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one failed query") << "5/0 5/0 5/1 5/1 5/1 5/1 5/1 5/1"
                                          << "........";
        QTest::newRow("failures while answers still come") << "5/0 6/2 7/4 8/6 9/8 10/10 11/12"
                                                           << ".......";
        QTest::newRow("a quiet spell") << "5/0 5/0 5/0 5/0 5/0 5/0 5/0"
                                       << ".......";
        QTest::newRow("answers stop, failures go on") << "5/0 5/2 5/4 5/6 5/8 5/10 5/12"
                                                      << ".....!!";
        QTest::newRow("answers resume") << "5/0 5/2 5/4 5/6 5/8 5/10 6/10 6/11 7/11"
                                        << ".....!...";
    }
    void answersThatStopWhileQueriesFailRaiseANotice() {
        QFETCH(QString, heartbeats);
        QFETCH(QString, shown);
        makeEngine();
        await(m_engine->connect());
        QTRY_COMPARE(m_engine->state().phase(), ConnectionPhase::connected);
        QTRY_VERIFY(m_answerCheck);
        const QStringList beats = heartbeats.split(QLatin1Char(' '));
        // For each beat: emit it, wait until the state carries both of its counters so the check
        // sees this beat, tick the check once, then compare the notice.
        for (qsizetype i = 0; i < beats.size(); ++i) {
            const qint64 answered = beats[i].section(QLatin1Char('/'), 0, 0).toLongLong();
            const qint64 failed = beats[i].section(QLatin1Char('/'), 1, 1).toLongLong();
            m_tunnel->emitLater(heartbeat(answered, failed));
            QTRY_VERIFY(m_engine->state().queriesAnswered() == answered &&
                        m_engine->state().queriesBlocked() == failed);
            // Emits the timer's timeout directly, in place of the 24 h interval that never
            // elapses.
            QVERIFY(QMetaObject::invokeMethod(m_answerCheck, "timeout"));
            const std::optional<QString> notice =
                shown[i] == QLatin1Char('!')
                    ? std::optional(ConnectionTexts::noAnswersFromResolver())
                    : std::nullopt;
            // On failure, the message names the beat where the notice was wrong.
            QVERIFY2(m_engine->state().notice() == notice, qPrintable(beats[i]));
        }
        await(m_engine->disconnect());
        // A disconnect always clears the notice.
        QCOMPARE(m_engine->state().notice(), std::nullopt);
    }

    // A portal is first offered without opening a pass. Opening it opens a pass and the sign-in
    // page and sets an end time. Once the resolver answers again, the 20 ms probe ends it and
    // closes the pass. A disconnect also closes a pass that is open.
    void aCaptivePortalIsOfferedOpenedAndEndsWhenTheResolverAnswers() {
        makeEngine();
        m_pagesOpened = 0;
        await(m_engine->connect());
        QTRY_COMPARE(m_engine->state().phase(), ConnectionPhase::connected);
        // Gives the network a server, so the plain pass can open.
        m_tunnel->servers = {QStringLiteral("192.168.1.1")};
        m_tunnel->resolverAnswering = false;
        m_network.reportPortal(true);
        QTRY_COMPARE(m_engine->state().portal(), PortalStep::offered);
        // Offering a portal opens nothing until the user asks.
        QCOMPARE(m_tunnel->passesOpened, 0);

        QVERIFY(m_engine->openPortal());
        QCOMPARE(m_engine->state().portal(), PortalStep::open);
        QVERIFY(m_engine->state().portalEndsAt() > std::chrono::steady_clock::now());
        QCOMPARE(m_tunnel->passesOpened, 1);
        QCOMPARE(m_pagesOpened, 1);
        QVERIFY(!m_engine->openPortal()); // already open

        m_tunnel->resolverAnswering = true;
        QTRY_COMPARE(m_engine->state().portal(), PortalStep::none);
        QCOMPARE(m_engine->state().portalEndsAt(), std::nullopt);
        QVERIFY(m_tunnel->passesClosed >= 1);
        // Set back so later steps and tests start with no portal.
        m_network.reportPortal(false);

        // A disconnect ends an open pass too.
        m_tunnel->resolverAnswering = false;
        m_network.reportPortal(true);
        QTRY_COMPARE(m_engine->state().portal(), PortalStep::offered);
        QVERIFY(m_engine->openPortal());
        const int closedBefore = m_tunnel->passesClosed;
        await(m_engine->disconnect());
        QCOMPARE(m_engine->state().portal(), PortalStep::none);
        QVERIFY(m_tunnel->passesClosed > closedBefore);
        m_network.reportPortal(false);
    }

    void connectWhileConnectingIsIgnored() {
        makeEngine();
        // Not awaited: the coroutine runs up to its first suspension, so the engine is already
        // enrolling when this returns.
        auto first = m_engine->connect();
        QCOMPARE(m_engine->state().phase(), ConnectionPhase::enrolling);
        await(m_engine->connect());
        await(std::move(first));
        // Both connects have ended, and only one tunnel start was made.
        QCOMPARE(m_tunnel->starts, 1);
        QTRY_COMPARE(m_engine->state().phase(), ConnectionPhase::connected);
        // While connected, a toggle disconnects and leaves the default, off state.
        await(m_engine->toggle());
        QCOMPARE(m_engine->state(), EngineState());
    }

    // With a named holder the message is that holder's advice; without one it is the standard
    // portInUse text.
    void tunnelFailureCarriesItsAdviceOrTheStandardMessage_data() {
        QTest::addColumn<std::optional<PortHolder>>("holder");
        QTest::addColumn<QString>("message");
        const PortHolder holder{QStringLiteral("dns-holder"), 42};
        QTest::newRow("holder named") << std::optional(holder) << presentPortHolderAdvice(holder);
        QTest::newRow("standard") << std::optional<PortHolder>()
                                  << presentFault(EngineFault::portInUse);
    }
    // The failure event from the tunnel's start decides the fault and message. The host is already
    // known by then, and no query is counted.
    void tunnelFailureCarriesItsAdviceOrTheStandardMessage() {
        QFETCH(std::optional<PortHolder>, holder);
        QFETCH(QString, message);
        makeEngine();
        TunnelEvent failure;
        failure.fault = EngineFault::portInUse;
        failure.cause = TunnelCause::portHeld;
        failure.holder = holder;
        m_tunnel->failStartWith = failure;
        await(m_engine->connect());
        QCOMPARE(m_engine->state().phase(), ConnectionPhase::failed);
        QCOMPARE(m_engine->state().fault(), std::optional(EngineFault::portInUse));
        QCOMPARE(m_engine->state().message(), std::optional(message));
        QCOMPARE(m_engine->state().dohHost(), std::optional(m_standin->resolverHost()));
        QCOMPARE(m_engine->state().queriesAnswered(), 0);
    }

    // The prompt shown during start puts the phase in awaitingPermission, and it goes back to
    // starting when the prompt closes.
    void theConsentPromptHasItsOwnPhase() {
        makeEngine();
        m_tunnel->asksConsent = true;
        QList<ConnectionPhase> phases;
        // Collapses repeats, so each change of phase is listed once.
        connect(m_engine.get(), &DnsEngine::stateChanged, this, [&] {
            if (phases.isEmpty() || phases.last() != m_engine->state().phase())
                phases << m_engine->state().phase();
        });
        await(m_engine->connect());
        QTRY_COMPARE(m_engine->state().phase(), ConnectionPhase::connected);
        QCOMPARE(phases,
                 QList<ConnectionPhase>({ConnectionPhase::enrolling, ConnectionPhase::starting,
                                         ConnectionPhase::awaitingPermission,
                                         ConnectionPhase::starting, ConnectionPhase::connected}));
        await(m_engine->disconnect());
    }

    // A prompt that was never answered fails with its own text rather than the generic one for
    // needsAdministrator.
    void anUnansweredConsentPromptHasItsOwnText() {
        makeEngine();
        m_tunnel->failStartWith = TunnelEvent{.fault = EngineFault::needsAdministrator,
                                              .cause = TunnelCause::permissionTimedOut};
        await(m_engine->connect());
        QCOMPARE(m_engine->state().phase(), ConnectionPhase::failed);
        QCOMPARE(m_engine->state().message(), std::optional(ConnectionTexts::permissionTimedOut()));
    }

    // When the system's DNS can't be put back, the disconnect returns false, the connection stays
    // up with a notice, and quitting reports dnsNotRestored. Once restoring works again, the
    // disconnect succeeds and the state is fully off.
    void aDisconnectThatCannotPutTheDnsBackKeepsServingAndSaysSo() {
        makeEngine();
        await(m_engine->connect());
        QTRY_COMPARE(m_engine->state().phase(), ConnectionPhase::connected);

        m_tunnel->restoreFails = true;
        QVERIFY(!await(m_engine->disconnect()));
        QCOMPARE(m_engine->state().phase(), ConnectionPhase::connected);
        QCOMPARE(m_engine->state().notice(), std::optional(ConnectionTexts::previousDnsNotBack()));
        // Quitting now would leave the machine without DNS: the engine says so.
        QCOMPARE(await(m_engine->shutdownForQuit(std::chrono::seconds(8))),
                 DnsEngine::QuitOutcome::dnsNotRestored);

        m_tunnel->restoreFails = false;
        QVERIFY(await(m_engine->disconnect()));
        QCOMPARE(m_engine->state(), EngineState());
    }

    void signedOutDevicesBecomeTheNotice() {
        QVERIFY(m_standin->setFault(
            StandinFault::withJson(
                200,
                QJsonObject{{QStringLiteral("id"), 9},
                            {QStringLiteral("doh_url"), m_standin->dohUrl().toString()},
                            {QStringLiteral("has_token"), true},
                            {QStringLiteral("signed_out"),
                             QJsonArray{QStringLiteral("لپ‌تاپ"), QStringLiteral("گوشی")}}},
                1)
                .at(QStringLiteral("/api/user/devices"))));
        // The fault is set before the engine exists, so it is waiting for the enrollment this
        // connect makes.
        makeEngine();
        await(m_engine->connect());
        QTRY_COMPARE(m_engine->state().phase(), ConnectionPhase::connected);
        QCOMPARE(
            m_engine->state().notice(),
            std::optional(QStringLiteral(
                "چون پلن شما محدود است، لپ‌تاپ، گوشی از حساب "
                "خارج "
                "شد تا این دستگاه بتواند وصل شود.")));
        await(m_engine->disconnect());
    }

    // A snapshot that already reports running lets startUp take over the tunnel as connected, with
    // its counters, host, start time and latency, and no connect call. Signing out then turns it
    // off and clears the cached enrollment.
    void takesOverARunningTunnelThenSignsOut() {
        // An earlier connect left this device's address in the cache.
        QVERIFY(await(m_rig->enrollment->readCached()));
        m_leftRunning = heartbeat(12, 0);
        m_probe.asked.clear();
        makeEngine();
        // Checked straight after makeEngine, which only ran startUp.
        QCOMPARE(m_engine->state().phase(), ConnectionPhase::connected);
        QCOMPARE(m_engine->state().queriesAnswered(), 12);
        QCOMPARE(m_engine->state().dohHost(), std::optional(m_standin->resolverHost()));
        QVERIFY(m_engine->state().connectedAt());
        QTRY_VERIFY(m_engine->state().latency());
        // The latency for a taken-over tunnel is measured on the IPv4 address too.
        QCOMPARE(m_probe.asked.value(0), QHostAddress(QStringLiteral("127.0.0.1")));

        await(m_engine->shutdownForSignOut());
        QCOMPARE(m_engine->state(), EngineState());
        QCOMPARE(await(m_rig->enrollment->readCached()), std::nullopt);
        // Set back so engines made later start from a stopped tunnel.
        m_leftRunning = {};
    }
};

// A test main with no GUI, running the event loop the coroutines need.
QTEST_GUILESS_MAIN(TstDnsEngineEvents)
#include "tst_dns_engine_events.moc"
