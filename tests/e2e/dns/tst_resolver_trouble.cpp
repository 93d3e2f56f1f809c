// Why the resolver gives no answers, told apart in a private network
// namespace: the resolver sits at 10.77.0.2:443 on the namespace's "lan0"
// interface, where a relay passes connections to the stand-in's real TLS
// resolver, or cuts the handshake, or answers it with another certificate.
// No network is "lan0" dropped (down, its address gone, as when a Wi-Fi
// drops); a port dropped is the resolver's address moved off the machine,
// so connections to it go out and are never answered.
//
// First the check itself, then the connection engine: each kind gives its
// own text, at connect and while connected, and none is taken for another.
#include "core/dns/resolver_check.h"
#include "core/dns/windows_tunnel.h"
#include "features/connection/connection_texts.h"
#include "features/connection/dns_engine.h"
#include "features/connection/latency_probe.h"
#include "platform/name_lookup/name_lookup.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/enrollment_rig.h"
#include "tests/support/dns/interfering_relay.h"
#include "tests/support/dns/plain_dns.h"
#include "tests/support/dns/recording_switcher.h"
#include "tests/support/dns/test_interface.h"
#include "tests/support/scaled_timers.h"
#include "tests/support/standin_process.h"

#include <QtTest>

using namespace pelmora;
using namespace pelmora::test;

namespace {

const QHostAddress kResolverAddress(QStringLiteral("10.77.0.2"));
const QHostAddress kLocalhost(QStringLiteral("127.0.0.1"));

/// The kinds of trouble the tests produce, each with how it is made.
enum class Situation { fine, interfaceDropped, portDropped, portRefused, reset, impostor, stall };

/// The resolver's host always leads to its address on "lan0".
class ResolverLookup final : public NameLookup {
public:
    // Ignores both the host name and the time limit and completes at once with the one resolver
    // address, so which trouble the check reports depends only on the situation made on "lan0".
    QCoro::Task<QList<QHostAddress>> lookup(QString, std::chrono::milliseconds) override {
        co_return QList<QHostAddress>{kResolverAddress};
    }
};

// For any address, measure completes with no value.
class NoProbe final : public LatencyProbe {
public:
    QCoro::Task<std::optional<std::chrono::microseconds>> measure(QHostAddress) override {
        co_return std::nullopt;
    }
};

/// The namespace's network: "lan0" carrying the resolver's address, the
/// relay in front of the stand-in, and the situation made on demand.
struct Network {
    // Held by reference: the process owned by the test class must outlive every Network built from
    // it.
    StandinProcess& standin;
    // Made as a member before the constructor body runs, so the relay below can bind to the
    // address it carries.
    TestInterface lan{QStringLiteral("lan0"), QStringLiteral("10.77.0.2/24")};
    // Null after interfaceDropped, portDropped, portRefused and stall; heal's non-interface branch
    // calls through it, so it is only used after reset or impostor, which keep the relay.
    std::unique_ptr<InterferingRelay> relay;
    // Only the stall situation sets this; it holds a listener on the resolver's address that
    // accepts connections and never sends anything.
    std::unique_ptr<QTcpServer> silent;

    explicit Network(StandinProcess& s)
        : standin(s) {
        QTest::qWait(100); // the address settles
        relay = std::make_unique<InterferingRelay>(kResolverAddress, 443, kLocalhost, 443);
        // The other certificate is loaded up front, so make(impostor) only has to switch the
        // relay's mode.
        relay->setImpostor(standin.certificateDir() + QStringLiteral("/wrong-name.pem"),
                           standin.certificateDir() + QStringLiteral("/wrong-name.key"));
    }
    // Tests check this before making a situation, so a failure to set up the network is not read
    // as a diagnosed trouble.
    bool ready() const { return lan.made() && relay->isListening(); }

    // Returns whether the situation could be made; fine changes nothing, and the tests wrap the
    // call in QVERIFY.
    bool make(Situation situation) {
        switch (situation) {
        case Situation::fine:
            return true;
        case Situation::interfaceDropped:
            // The relay is destroyed before the interface is dropped, so nothing stays bound to
            // the address that is going away.
            relay.reset();
            return lan.drop();
        case Situation::portDropped:
            relay.reset();
            return lan.moveAddress(QStringLiteral("10.77.0.3/24"));
        case Situation::portRefused:
            // The address stays on the machine but nothing listens on 443, so connections are
            // refused; the check's detail must then say "refused".
            relay.reset();
            return true;
        case Situation::reset:
            relay->setMode(InterferingRelay::Mode::reset);
            return true;
        case Situation::impostor:
            relay->setMode(InterferingRelay::Mode::impostor);
            return true;
        case Situation::stall:
            // Something takes the connection and never speaks TLS.
            relay.reset();
            // Bound only after the relay is reset, since the relay held the same address and port.
            silent = std::make_unique<QTcpServer>();
            return silent->listen(kResolverAddress, 443);
        }
        // Reached only for a value outside the listed enumerators; the false result fails the
        // caller's QVERIFY.
        return false;
    }

    /// Undoes a dropped interface or an interfering relay.
    bool heal(Situation situation) {
        if (situation == Situation::interfaceDropped) {
            // The interface comes back first, then the same wait as in the constructor, before a
            // new relay binds to its address; the new relay is not given the impostor files.
            if (!lan.restore())
                return false;
            QTest::qWait(100);
            relay = std::make_unique<InterferingRelay>(kResolverAddress, 443, kLocalhost, 443);
            return relay->isListening();
        }
        // Used after reset or impostor, where the relay still exists; putting it back in pass mode
        // lets handshakes reach the real resolver again.
        relay->setMode(InterferingRelay::Mode::pass);
        return true;
    }
};

// The check targets the fixed address with the resolver's own host name and the extra CA, so a
// passed-through handshake verifies. The 1500 ms limit bounds every check, including the stalled
// handshake, which never ends by itself.
ResolverCheckTarget targetFor(const StandinProcess& standin) {
    ResolverCheckTarget target;
    target.address = kResolverAddress;
    target.host = standin.resolverHost();
    target.extraCaPath = standin.caPath();
    target.limit = std::chrono::milliseconds(1500);
    return target;
}

QString adviceFor(ResolverTrouble trouble) {
    return ConnectionTexts::troubleAdvice(trouble);
}

} // namespace

class TstResolverTrouble : public QObject {
    Q_OBJECT

    std::unique_ptr<StandinProcess> m_standin;

private Q_SLOTS:
    void initTestCase() {
        if (!qEnvironmentVariableIsSet("PELMORA_NETNS"))
            QFAIL("this test changes the namespace's interfaces: run it through "
                  "tests/support/netns/netns-run");
        StandinOptions options;
        options.listen = {QStringLiteral("127.0.0.1:443")};
        m_standin = std::make_unique<StandinProcess>(options);
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    // Each row gives a situation, the trouble the check must report, and text its detail must
    // contain, ignoring case. Two rows report portUnreachable and three report interference, so
    // within a kind the detail is what tells them apart.
    void theCheckTellsTheKindsApart_data() {
        QTest::addColumn<Situation>("situation");
        QTest::addColumn<ResolverTrouble>("trouble");
        QTest::addColumn<QString>("seen");
        QTest::newRow("verified TLS") << Situation::fine << ResolverTrouble::none << "TLS verified";
        QTest::newRow("interface dropped")
            << Situation::interfaceDropped << ResolverTrouble::offline << "no network interface";
        QTest::newRow("port dropped")
            << Situation::portDropped << ResolverTrouble::portUnreachable << "10.77.0.2:443";
        QTest::newRow("port refused")
            << Situation::portRefused << ResolverTrouble::portUnreachable << "refused";
        QTest::newRow("handshake reset")
            << Situation::reset << ResolverTrouble::interference << "the TLS handshake was cut";
        QTest::newRow("another certificate")
            << Situation::impostor << ResolverTrouble::interference << "not the resolver's";
        QTest::newRow("handshake stalled")
            << Situation::stall << ResolverTrouble::interference << "stalled";
    }
    void theCheckTellsTheKindsApart() {
        QFETCH(Situation, situation);
        QFETCH(ResolverTrouble, trouble);
        QFETCH(QString, seen);
        // A new Network for each row, so every row starts with "lan0" up and a passing relay,
        // whatever the previous row dropped.
        Network network(*m_standin);
        QVERIFY(network.ready());
        QVERIFY(network.make(situation));
        // The check is called directly, with no engine or tunnel involved.
        const ResolverDiagnosis diagnosis = await(checkResolver(targetFor(*m_standin)));
        QCOMPARE(diagnosis.trouble, trouble);
        QVERIFY2(diagnosis.detail.contains(seen, Qt::CaseInsensitive),
                 qPrintable(diagnosis.detail));
    }

    // The set only keeps distinct texts: if two of the four kinds shared advice, it would hold 3
    // entries against 4 kinds and the comparison would fail.
    void eachKindHasItsOwnAdvice() {
        const QList<ResolverTrouble> kinds{ResolverTrouble::offline,
                                           ResolverTrouble::portUnreachable,
                                           ResolverTrouble::interference, ResolverTrouble::none};
        QSet<QString> texts;
        for (ResolverTrouble kind : kinds)
            texts.insert(adviceFor(kind));
        QCOMPARE(texts.size(), kinds.size());
    }

    void aConnectThatFindsTroubleSaysWhich_data() {
        QTest::addColumn<Situation>("situation");
        QTest::addColumn<ResolverTrouble>("trouble");
        QTest::newRow("interface dropped")
            << Situation::interfaceDropped << ResolverTrouble::offline;
        QTest::newRow("port dropped") << Situation::portDropped << ResolverTrouble::portUnreachable;
        QTest::newRow("handshake reset") << Situation::reset << ResolverTrouble::interference;
        QTest::newRow("another certificate")
            << Situation::impostor << ResolverTrouble::interference;
    }
    void aConnectThatFindsTroubleSaysWhich() {
        QFETCH(Situation, situation);
        QFETCH(ResolverTrouble, trouble);
        Network network(*m_standin);
        QVERIFY(network.ready());
        // The engine is built and started while the network is still fine; the trouble is made
        // only just before connect.
        Engine e(*m_standin);
        QVERIFY(e.ready());
        QVERIFY(network.make(situation));
        // The result of connect is not used; the engine's state is checked instead.
        await(e.engine->connect());
        const EngineState& state = e.engine->state();
        QCOMPARE(state.phase(), ConnectionPhase::failed);
        QCOMPARE(state.fault(), std::optional(EngineFault::resolverUnreachable));
        QCOMPARE(state.message(), std::optional(adviceFor(trouble)));
        QCOMPARE(e.engine->resolverTrouble(), std::optional(trouble));
        // The engine's error carries the check's text after a "check: " prefix.
        QVERIFY(e.engine->lastError().value_or(QString()).contains(QLatin1String("check: ")));
        // The recording switcher saw no pointAt call, so a failed check ends the connect before
        // any DNS is switched.
        QVERIFY(e.switcher.calls.filter(QStringLiteral("pointAt")).isEmpty());
    }

    void troubleWhileConnectedShowsInTheNoticeUntilAnswersReturn_data() {
        QTest::addColumn<Situation>("situation");
        QTest::addColumn<ResolverTrouble>("trouble");
        QTest::newRow("interface dropped")
            << Situation::interfaceDropped << ResolverTrouble::offline;
        QTest::newRow("handshake reset") << Situation::reset << ResolverTrouble::interference;
    }
    void troubleWhileConnectedShowsInTheNoticeUntilAnswersReturn() {
        QFETCH(Situation, situation);
        QFETCH(ResolverTrouble, trouble);
        Network network(*m_standin);
        QVERIFY(network.ready());
        Engine e(*m_standin);
        QVERIFY(e.ready());
        await(e.engine->connect());
        QCOMPARE(e.engine->state().phase(), ConnectionPhase::connected);
        QVERIFY(askPlain(kLocalhost, QStringLiteral("before.example")).has_value());
        // This tunnel leaves the system's DNS alone, so it soon says the
        // system does not ask it; that notice is the one to come back.
        const QString notAsking = ConnectionTexts::systemNotAsking();
        QTRY_COMPARE(e.engine->state().notice(), std::optional(notAsking));

        QVERIFY(network.make(situation));
        // Lookups keep failing until the engine says why.
        QElapsedTimer waited;
        waited.start();
        // Lookups are sent over and over so the engine keeps seeing failures; the loop gives up
        // after 20 s, and the QCOMPARE below then reports the notice it stopped at.
        while (e.engine->state().notice() != std::optional(adviceFor(trouble)) &&
               waited.elapsed() < 20000)
            askPlain(kLocalhost, QStringLiteral("during.example"), 200);
        QCOMPARE(e.engine->state().notice(), std::optional(adviceFor(trouble)));
        // The trouble changes the notice only: the connection stays up.
        QCOMPARE(e.engine->state().phase(), ConnectionPhase::connected);
        QCOMPARE(e.engine->resolverTrouble(), std::optional(trouble));

        // The network comes back: answers resume, and the notice the
        // trouble covered is back.
        QVERIFY(network.heal(situation));
        // The same 20 s bound as above, now for the notice to go back to systemNotAsking.
        waited.restart();
        while (e.engine->state().notice() != std::optional(notAsking) && waited.elapsed() < 20000)
            askPlain(kLocalhost, QStringLiteral("after.example"), 200);
        QCOMPARE(e.engine->state().notice(), std::optional(notAsking));
        // Once answers resume, the trouble is cleared as well as the notice.
        QCOMPARE(e.engine->resolverTrouble(), std::nullopt);
        await(e.engine->disconnect());
    }

private:
    /// A signed-in engine whose tunnel changes no system setting.
    struct Engine {
        // Stays empty when the reset or the account creation fails; the constructor then returns
        // early, leaving engine null so ready() is false.
        std::optional<StandinAccount> account;
        std::unique_ptr<EnrollmentRig> rig;
        RecordingSwitcher switcher;
        ScriptedPortHolder holder;
        ResolverLookup lookup;
        NoProbe probe;
        std::unique_ptr<DnsEngine> engine;

        explicit Engine(StandinProcess& standin) {
            // The account is assigned inside the condition; reset runs first, so every Engine
            // starts from a freshly reset resolver.
            if (!standin.reset() || !(account = standin.createAccount()))
                return;
            rig = std::make_unique<EnrollmentRig>(standin, *account);
            // Short timings keep each row fast: a 100 ms heartbeat and limits of 3 s for warm-up,
            // 1 s for connecting and waiting on the resolver, and 300 ms for the system lookup.
            WindowsTunnel::Config config;
            config.extraCaPath = standin.caPath();
            config.heartbeat = std::chrono::milliseconds(100);
            config.forwarderTimings.warmUpLimit = std::chrono::milliseconds(3000);
            config.forwarderTimings.dohConnect = std::chrono::milliseconds(1000);
            config.forwarderTimings.dohWait = std::chrono::milliseconds(1000);
            config.forwarderTimings.systemLookup = std::chrono::milliseconds(300);
            engine = std::make_unique<DnsEngine>(DnsEngine::Collaborators{
                .makeTunnel =
                    [this, config] {
                        return std::make_unique<WindowsTunnel>(switcher, holder, lookup, config);
                    },
                .enrollment = *rig->enrollment,
                .devices = *rig->devices,
                .identity = [this] { return rig->identity(); },
                .nameLookup = lookup,
                .latencyProbe = probe,
                .connectOnLaunch = [] { return false; },
                .timers = scaledTimers(10),
            });
            // Awaited in the constructor, so the engine has started up before any test calls
            // connect.
            await(engine->startUp());
        }
        ~Engine() {
            // A test that returns early on a failed QVERIFY still disconnects here, because
            // destructors run on that return.
            if (engine)
                await(engine->disconnect());
        }
        bool ready() const { return engine != nullptr; }
    };
};

QTEST_GUILESS_MAIN(TstResolverTrouble)
#include "tst_resolver_trouble.moc"
