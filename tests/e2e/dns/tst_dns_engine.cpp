// The connection engine from end to end on Linux, inside a private network
// namespace: enrollment with the stand-in over HTTPS, the resolver looked
// up through the namespace's hosts file, the forwarder serving the system's
// own lookups over DNS-over-HTTPS, and the resolver file put back after.
// The monitors' intervals are shortened only through the timer factory.
#include "core/dns/windows_tunnel.h"
#include "core/errors/error_presenter.h"
#include "core/storage/pref_keys.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "features/connection/connection_texts.h"
#include "features/connection/dns_engine.h"
#include "features/connection/latency_probe.h"
#include "features/devices/device.h"
#include "features/devices/resolver_enrollment.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"
#include "platform/name_lookup/system_name_lookup.h"
#include "platform/port_holder/linux/linux_port_holder.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/engine_scene.h"
#include "tests/support/dns/enrollment_rig.h"
#include "tests/support/dns/system_resolver.h"
#include "tests/support/scaled_timers.h"
#include "tests/support/standin_process.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QUdpSocket>
#include <QtTest>

using namespace pelmora;
using namespace pelmora::test;

namespace {

// Watchdog every 1.5 s, latency every 120 ms.
constexpr int kTimeDivisor = 100;

/// Everything a running program has around its engine, over one stand-in
/// account.
struct Program : EnrollmentRig {
    StandinProcess& standin;
    // Built in the constructor body from the base's preferences. The switcher below holds a
    // reference to it, so it is declared before the switcher and destroyed after it.
    std::unique_ptr<SavedDnsInPreferences> saved;
    std::unique_ptr<LinuxDnsSwitcher> switcher;
    LinuxPortHolder holder;
    SystemNameLookup lookup;
    LatencyProbe probe;
    // Read through a lambda each time the engine asks, so a test can set it before calling
    // makeEngine, as the launch-restore test does.
    bool connectOnLaunch = false;
    // Declared after the switcher, holder, lookup and probe it uses, so it is destroyed before any
    // of them.
    std::unique_ptr<DnsEngine> engine;
    // Every state the engine published since makeEngine or the last clear, in order, with repeats
    // of the same phase kept.
    QList<EngineState> states;

    // The base enrollment rig is built first, so its preferences exist when the saved-DNS store is
    // made from them.
    Program(StandinProcess& s, const StandinAccount& account)
        : EnrollmentRig(s, account)
        , standin(s) {
        saved =
            std::make_unique<SavedDnsInPreferences>(*preferences, PrefKeys::linuxResolvPrevious);
        switcher = std::make_unique<LinuxDnsSwitcher>(*saved, kResolvConf);
    }

    // Replaces any engine this Program already has and starts the state log empty. The new engine
    // gets a tunnel factory over the Program's own switcher, holder and lookup, and timers divided
    // by kTimeDivisor. A test may call it again to get a fresh engine over the same system state.
    DnsEngine& makeEngine() {
        // The old engine goes first, so two engines never share the switcher at once.
        engine.reset();
        states.clear();
        WindowsTunnel::Config config;
        config.extraCaPath = standin.caPath();
        DnsEngine::Collaborators deps{
            .makeTunnel =
                [this, config] {
                    return std::make_unique<WindowsTunnel>(*switcher, holder, lookup, config);
                },
            .enrollment = *enrollment,
            .devices = *devices,
            .identity = [this] { return identity(); },
            .nameLookup = lookup,
            .latencyProbe = probe,
            .connectOnLaunch = [this] { return connectOnLaunch; },
            .timers = scaledTimers(kTimeDivisor),
        };
        engine = std::make_unique<DnsEngine>(deps);
        // The engine is the context object, so this connection ends with the engine and never
        // writes to the log for a later one.
        QObject::connect(engine.get(), &DnsEngine::stateChanged, engine.get(),
                         [this] { states << engine->state(); });
        return *engine;
    }

    // Collapses runs of the same phase: logged phases enrolling, enrolling, starting, connected,
    // connected give [enrolling, starting, connected]. A phase that comes back after another one
    // is listed again.
    QList<ConnectionPhase> phases() const {
        QList<ConnectionPhase> out;
        for (const EngineState& s : states)
            if (out.isEmpty() || out.last() != s.phase())
                out << s.phase();
        return out;
    }
    // Reads the engine's current state, not the log, so it works after the log has been cleared.
    ConnectionPhase phase() const { return engine->state().phase(); }
};

int requestsTo(StandinProcess& standin, const QString& method, const QString& pathSuffix) {
    int n = 0;
    for (const QJsonValue& r : standin.apiRequests())
        if (r[QLatin1String("method")].toString() == method &&
            r[QLatin1String("path")].toString().endsWith(pathSuffix))
            ++n;
    return n;
}

} // namespace

class TstDnsEngine : public QObject {
    Q_OBJECT

    std::unique_ptr<StandinProcess> m_standin;
    std::optional<StandinAccount> m_account;

private Q_SLOTS:
    void initTestCase() {
        m_standin = startEngineStandin();
        QVERIFY(m_standin);
    }

    // beginEngineCase is given m_account to set up before each test, so each test starts from the
    // account it prepares.
    void init() { QVERIFY(beginEngineCase(*m_standin, m_account)); }

    // A full connect: the phases in order, the system's own lookups answered over DNS-over-HTTPS,
    // counters and latency filled in, then a disconnect that brings back the original resolver
    // file.
    void connectServesTheSystemThenDisconnectPutsEverythingBack() {
        Program program(*m_standin, *m_account);
        DnsEngine& engine = program.makeEngine();
        await(engine.startUp());
        QCOMPARE(engine.state().phase(), ConnectionPhase::off);

        await(engine.connect());
        // `connected` arrives with the tunnel's event, on a later turn.
        QTRY_COMPARE(program.phase(), ConnectionPhase::connected);
        // Comparing the whole list also proves that no failed or extra phase came between these
        // three.
        QCOMPARE(program.phases(),
                 QList<ConnectionPhase>({ConnectionPhase::enrolling, ConnectionPhase::starting,
                                         ConnectionPhase::connected}));
        QCOMPARE(engine.state().dohHost(), std::optional<QString>(m_standin->resolverHost()));
        // The system now asks the engine's listener on loopback.
        QVERIFY(readResolvConf().contains("nameserver 127.0.0.1"));

        // Taken before the lookup, so the check below needs a new answer to be counted.
        const qint64 answeredBefore = engine.state().queriesAnswered();
        // getentHosts asks the system resolver, which now reads the switched file, so this answer
        // had to pass through the forwarder.
        QCOMPARE(getentHosts(QStringLiteral("demo.pelmora.test")),
                 QStringLiteral("127.0.0.80 demo.pelmora.test"));
        bool seen = false;
        for (const QJsonValue& q : m_standin->queries())
            seen = seen ||
                   (q[QLatin1String("name")].toString() == QLatin1String("demo.pelmora.test") &&
                    q[QLatin1String("via")].toString() == QLatin1String("doh"));
        QVERIFY(seen);
        QTRY_VERIFY_WITH_TIMEOUT(engine.state().queriesAnswered() > answeredBefore, 8000);
        QTRY_VERIFY_WITH_TIMEOUT(engine.state().latency().has_value(), 8000);
        QVERIFY(engine.state().connectedAt().has_value());

        // Cleared so the phase check below sees only what the disconnect published.
        program.states.clear();
        await(engine.disconnect());
        QCOMPARE(program.phases(),
                 QList<ConnectionPhase>({ConnectionPhase::stopping, ConnectionPhase::off}));
        // A default EngineState is the fully off state, with no counters, host or notice left
        // over.
        QCOMPARE(engine.state(), EngineState());
        QCOMPARE(readResolvConf(), kIspResolvConf);
        QCOMPARE(m_standin->unexpected(), QJsonArray());
    }

    // A first full connect fills the cache. A 502 is then answered from the cache with no notice,
    // while a 403 with a detail message fails without using the cache and shows the service's own
    // text.
    void registrationFailuresAndTheCachedAddress() {
        Program program(*m_standin, *m_account);
        DnsEngine& engine = program.makeEngine();
        await(engine.startUp());
        await(engine.connect());
        QTRY_COMPARE(engine.state().phase(), ConnectionPhase::connected);
        await(engine.disconnect());

        // The service is away: the cached address carries the connect.
        QVERIFY(m_standin->setFault(
            StandinFault::httpStatus(502, 1).at(QStringLiteral("/api/user/devices"))));
        await(engine.connect());
        QTRY_COMPARE(engine.state().phase(), ConnectionPhase::connected);
        QCOMPARE(engine.state().notice(), std::nullopt);
        await(engine.disconnect());

        // The service refuses: its message, and the cache is not used.
        const QString refusal = QStringLiteral("حساب شما اجازهٔ این کار را ندارد.");
        QVERIFY(m_standin->setFault(
            StandinFault::withDetail(403, refusal, 1).at(QStringLiteral("/api/user/devices"))));
        await(engine.connect());
        // The refusal fails the connect before anything is switched, so the resolver file is never
        // touched.
        QCOMPARE(engine.state().phase(), ConnectionPhase::failed);
        QCOMPARE(engine.state().fault(), std::optional(EngineFault::notEnrolled));
        QCOMPARE(engine.state().message(), std::optional(refusal));
        QCOMPARE(readResolvConf(), kIspResolvConf);
    }

    // Deleting the device on the service is noticed by the watchdog alone. It ends in
    // tokenRejected with the signed-out text and never asks to rotate.
    void watchdogDeviceRemovedFailsWithoutReconnecting() {
        Program program(*m_standin, *m_account);
        DnsEngine& engine = program.makeEngine();
        await(engine.startUp());
        await(engine.connect());
        QTRY_COMPARE(engine.state().phase(), ConnectionPhase::connected);
        const QJsonArray devices = m_standin->devices(m_account->id);
        QCOMPARE(devices.size(), 1);
        QVERIFY(
            m_standin->removeDevice(m_account->id, devices.at(0)[QLatin1String("id")].toInteger()));

        // The longer timeout leaves room for at least one scaled watchdog period and the stop
        // after it.
        QTRY_COMPARE_WITH_TIMEOUT(program.phase(), ConnectionPhase::failed, 10000);
        QCOMPARE(engine.state().fault(), std::optional(EngineFault::tokenRejected));
        QCOMPARE(engine.state().message(),
                 std::optional(ConnectionTexts::signedOutByAnotherDevice()));
        QCOMPARE(readResolvConf(), kIspResolvConf);
        // Several watchdog periods later it still has not reconnected.
        QTest::qWait(3 * int(DnsEngine::kWatchdogInterval.count()) / kTimeDivisor);
        // The wait above is three watchdog periods divided by kTimeDivisor; with the 1.5 s scaled
        // period from the header, that is 4.5 s.
        QCOMPARE(program.phase(), ConnectionPhase::failed);
        QCOMPARE(requestsTo(*m_standin, QStringLiteral("POST"), QStringLiteral("/rotate")), 0);
    }

    // A revoked token makes the watchdog rotate once, stop, and reconnect on a new resolver URL. A
    // second revoke after the same user connect must not rotate again.
    void watchdogRevokedTokenRotatesOncePerUserConnect() {
        Program program(*m_standin, *m_account);
        DnsEngine& engine = program.makeEngine();
        await(engine.startUp());
        await(engine.connect());
        QTRY_COMPARE(engine.state().phase(), ConnectionPhase::connected);
        const qint64 deviceId =
            m_standin->devices(m_account->id).at(0)[QLatin1String("id")].toInteger();
        const std::optional<Enrollment> first = await(program.enrollment->readCached());
        QVERIFY(first);

        QVERIFY(m_standin->revokeDevice(m_account->id, deviceId));
        QTRY_VERIFY_WITH_TIMEOUT(
            requestsTo(*m_standin, QStringLiteral("POST"), QStringLiteral("/rotate")) == 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(program.phase(), ConnectionPhase::connected, 10000);
        // The reconnect has to pass through stopping, not just swap the address while connected.
        QVERIFY(program.phases().contains(ConnectionPhase::stopping));
        const std::optional<Enrollment> rotated = await(program.enrollment->readCached());
        QVERIFY(rotated && rotated->resolverUrl != first->resolverUrl);

        // A second revoke after the same user connect: no second rotation.
        QVERIFY(m_standin->revokeDevice(m_account->id, deviceId));
        // Three scaled watchdog periods, enough for a second rotation to show up if one were going
        // to happen.
        QTest::qWait(3 * int(DnsEngine::kWatchdogInterval.count()) / kTimeDivisor);
        QCOMPARE(requestsTo(*m_standin, QStringLiteral("POST"), QStringLiteral("/rotate")), 1);
        QCOMPARE(program.phase(), ConnectionPhase::connected);
        await(engine.disconnect());
        QCOMPARE(readResolvConf(), kIspResolvConf);
    }

    // A rotation made through the device list, not noticed by the watchdog, is passed to the
    // engine, which reconnects and caches the new URL.
    void rotatingThisDeviceInTheListReconnectsOnTheNewAddress() {
        Program program(*m_standin, *m_account);
        DnsEngine& engine = program.makeEngine();
        await(engine.startUp());
        await(engine.connect());
        QTRY_COMPARE(engine.state().phase(), ConnectionPhase::connected);
        const qint64 deviceId =
            m_standin->devices(m_account->id).at(0)[QLatin1String("id")].toInteger();
        const std::optional<Enrollment> first = await(program.enrollment->readCached());
        QVERIFY(first);

        // What the device list does for "نشانی تازه", then tells the engine.
        const Device rotated = await(program.devices->rotate(deviceId));
        // The rotation must really change the address, or the checks below would pass on the old
        // one.
        QVERIFY(rotated.dohUrl() != first->resolverUrl);
        // Cleared so the stopping phase checked below can only come from this reconnect.
        program.states.clear();
        await(engine.deviceRotated(rotated));
        QTRY_COMPARE(program.phase(), ConnectionPhase::connected);
        QVERIFY(program.phases().contains(ConnectionPhase::stopping));
        QCOMPARE(await(program.enrollment->readCached())->resolverUrl, rotated.dohUrl());

        // Lookups keep working, and reach the service at the new address.
        QCOMPARE(getentHosts(QStringLiteral("www.pelmora.test")),
                 QStringLiteral("127.0.0.81 www.pelmora.test"));
        // Ends holding the last query logged for the name, since each later match overwrites the
        // one before.
        QJsonObject last;
        for (const QJsonValue& q : m_standin->queries())
            if (q[QLatin1String("name")].toString() == QLatin1String("www.pelmora.test"))
                last = q.toObject();
        QCOMPARE(last[QLatin1String("device")].toInteger(), deviceId);
        QVERIFY(rotated.dohUrl().endsWith(last[QLatin1String("path")].toString()));

        await(engine.disconnect());
        QCOMPARE(readResolvConf(), kIspResolvConf);
    }

    // Only a revoke of this device's own id ends the connection. It fails with its own text,
    // brings back the resolver file and clears the cached enrollment.
    void removingThisDeviceInTheListDisconnectsAndSaysWhy() {
        Program program(*m_standin, *m_account);
        DnsEngine& engine = program.makeEngine();
        await(engine.startUp());
        await(engine.connect());
        QTRY_COMPARE(engine.state().phase(), ConnectionPhase::connected);
        const qint64 deviceId =
            m_standin->devices(m_account->id).at(0)[QLatin1String("id")].toInteger();

        // Another device's removal changes nothing here.
        await(engine.deviceRevoked(deviceId + 1000));
        // The unknown id is ignored and the connection stays up.
        QCOMPARE(engine.state().phase(), ConnectionPhase::connected);

        // The service is told first, then the engine, in the order the device list uses.
        await(program.devices->revoke(deviceId));
        await(engine.deviceRevoked(deviceId));
        QCOMPARE(engine.state().phase(), ConnectionPhase::failed);
        QCOMPARE(engine.state().message(), std::optional(ConnectionTexts::thisDeviceRevoked()));
        QCOMPARE(readResolvConf(), kIspResolvConf);
        QVERIFY(!await(program.enrollment->readCached()));
        // Nothing reconnects on its own.
        QTest::qWait(3 * int(DnsEngine::kWatchdogInterval.count()) / kTimeDivisor);
        QCOMPARE(engine.state().phase(), ConnectionPhase::failed);
    }

    void resolverHostThatDoesNotResolve() {
        StandinOptions options;
        options.resolverHost = QStringLiteral("nowhere.pelmora.test"); // not in the hosts file
        StandinProcess standin(options);
        QVERIFY2(standin.isRunning(), qPrintable(standin.errorString()));
        const std::optional<StandinAccount> account = standin.createAccount();
        QVERIFY(account);
        Program program(standin, *account);
        DnsEngine& engine = program.makeEngine();
        await(engine.startUp());
        await(engine.connect());
        // The exact list proves the failure comes after enrolling and starting, not during
        // enrollment.
        QCOMPARE(program.phases(),
                 QList<ConnectionPhase>({ConnectionPhase::enrolling, ConnectionPhase::starting,
                                         ConnectionPhase::failed}));
        QCOMPARE(engine.state().fault(), std::optional(EngineFault::resolverUnreachable));
        QCOMPARE(engine.state().message(),
                 std::optional(QStringLiteral("نشانی سرور پلمورا پیدا نشد. اتصال اینترنت خود را "
                                              "بررسی کنید و دوباره تلاش کنید.")));
        QCOMPARE(engine.state().dohHost(), std::optional(options.resolverHost));
        QCOMPARE(readResolvConf(), kIspResolvConf);
    }

    // Every loopback address the listener may use is already taken, so the connect fails with
    // portInUse. The message must match the advice built from what the port holder reports for
    // port 53.
    void portHeldGivesTheHoldersAdvice() {
        // This test process holds port 53 on every candidate address.
        std::vector<std::unique_ptr<QUdpSocket>> held;
        // The sockets stay in `held` until the test ends, so the port stays taken for the whole
        // connect.
        for (const char* a : {"127.0.0.1", "127.0.0.2", "127.0.0.53"}) {
            held.push_back(std::make_unique<QUdpSocket>());
            QVERIFY(held.back()->bind(QHostAddress(QString::fromLatin1(a)), 53));
        }
        Program program(*m_standin, *m_account);
        DnsEngine& engine = program.makeEngine();
        await(engine.startUp());
        await(engine.connect());
        QCOMPARE(engine.state().fault(), std::optional(EngineFault::portInUse));
        const std::optional<PortHolder> holder = await(program.holder.forPort());
        QVERIFY(holder);
        QCOMPARE(engine.state().message(), std::optional(presentPortHolderAdvice(*holder)));
        QCOMPARE(readResolvConf(), kIspResolvConf);
    }

    // The switch is made before any engine exists, leaving the file changed and the old one saved.
    // With connectOnLaunch on, startUp must restore the file before enrollment begins, then
    // connect on its own.
    void connectOnLaunchRestoresTheLeftOverConfigurationFirst() {
        Program program(*m_standin, *m_account);
        // A run killed while connected left the system pointing at its
        // listener, with the previous configuration saved.
        QCOMPARE(await(program.switcher->pointAt(QStringLiteral("127.0.0.1"), false)),
                 DnsSwitchOutcome::ok);
        QVERIFY(readResolvConf() != kIspResolvConf);

        program.connectOnLaunch = true;
        DnsEngine& engine = program.makeEngine();
        // Filled once, at the first state published in enrolling, to record what the file held
        // when enrollment began.
        QByteArray resolvConfWhenEnrolling;
        QObject::connect(&engine, &DnsEngine::stateChanged, &engine, [&] {
            if (engine.state().phase() == ConnectionPhase::enrolling &&
                resolvConfWhenEnrolling.isEmpty())
                resolvConfWhenEnrolling = readResolvConf();
        });
        // Only startUp is awaited; the connect it starts ends later, so the connected phase is
        // waited for below.
        await(engine.startUp());
        QCOMPARE(resolvConfWhenEnrolling, kIspResolvConf);
        QTRY_COMPARE(engine.state().phase(), ConnectionPhase::connected);
        await(engine.disconnect());
        QCOMPARE(readResolvConf(), kIspResolvConf);
    }
};

// A test main with no GUI; the event loop still runs, which the coroutines and timers need.
QTEST_GUILESS_MAIN(TstDnsEngine)
#include "tst_dns_engine.moc"
