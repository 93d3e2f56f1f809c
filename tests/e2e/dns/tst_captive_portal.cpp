// A captive portal under a connection, with the real tunnel, the real
// resolver-file switch and the network's own plain DNS server on
// 127.0.0.9 (the server the resolver file named before the switch). The
// system's report is scripted; the resolver (a scripted DoH server) falls
// silent as a portal makes it. Runs inside a private network namespace.
#include "core/dns/windows_tunnel.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "features/connection/captive_portal_flow.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"
#include "platform/name_lookup/system_name_lookup.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/fake_doh_server.h"
#include "tests/support/dns/plain_dns.h"
#include "tests/support/dns/recording_switcher.h"
#include "tests/support/dns/scripted_network_status.h"
#include "tests/support/dns/system_resolver.h"
#include "tests/support/scaled_timers.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;
using namespace pelmora::test;

namespace {

const QString kHost = QStringLiteral("resolver.pelmora.test");
const QHostAddress kForwarder(QStringLiteral("127.0.0.1"));
const QHostAddress kNetworkDns(QStringLiteral("127.0.0.9"));
/// What the network's own server answers, and the scripted resolver never does.
const QHostAddress kPortalAnswer(QStringLiteral("10.9.9.9"));

/// The name the test looks up.
const QString kAsked = QStringLiteral("portal.example");

/// The pass and the probe run a hundred times faster than in the product.
constexpr int kTimeScale = 100;

FakeDohServer::Reply silent(const QByteArray&) {
    return {FakeDohServer::Reply::Kind::silent, 200, {}};
}

/// Whether `reply` carries the network server's answer.
bool fromNetworkServer(const std::optional<QByteArray>& reply) {
    return reply && reply->endsWith(QByteArray::fromHex("0a090909"));
}

struct Connection {
    QTemporaryDir dir;
    std::unique_ptr<PreferencesFile> prefs =
        PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
    SavedDnsInPreferences saved{*prefs, PrefKeys::linuxResolvPrevious};
    LinuxDnsSwitcher switcher{saved};
    ScriptedPortHolder holder;
    SystemNameLookup lookup;
    FakeDohServer doh;
    PlainDnsServer networkDns{kNetworkDns, kPortalAnswer};
    ScriptedNetworkStatus status;
    std::unique_ptr<WindowsTunnel> tunnel;
    int pagesOpened = 0;
    std::unique_ptr<CaptivePortalFlow> flow;

    Connection() {
        WindowsTunnel::Config config;
        config.forwarderTimings.warmUpLimit = std::chrono::milliseconds(400);
        config.forwarderTimings.dohWait = std::chrono::milliseconds(400);
        config.forwarderTimings.systemLookup = std::chrono::milliseconds(500);
        tunnel = std::make_unique<WindowsTunnel>(switcher, holder, lookup, config);
        flow = std::make_unique<CaptivePortalFlow>(CaptivePortalFlow::Collaborators{
            .tunnel = [this] { return tunnel.get(); },
            .status = &status,
            .openSignInPage = [this] { ++pagesOpened; },
            .timers = scaledTimers(kTimeScale),
        });
    }
    bool connect() {
        const bool started = await(tunnel->start({{kForwarder, kHost}}, QUrl(doh.url(kHost))));
        if (started)
            flow->connected();
        return started;
    }
    /// The resolver falls silent and the system reports a portal: true
    /// once the offer is there.
    bool portalBlocksTheResolver() {
        doh.setScript(silent);
        status.reportPortal(true);
        return QTest::qWaitFor([this] { return flow->step() == PortalStep::offered; }, 5000);
    }
    std::optional<QByteArray> ask(int wait = 1500) { return askPlain(kForwarder, kAsked, wait); }
    /// How many of the test's lookups reached the network's own server.
    int plainLookups() const { return networkDns.queriesFor(kAsked); }
};

} // namespace

class TstCaptivePortal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (!qEnvironmentVariableIsSet("PELMORA_NETNS"))
            QFAIL("this test rewrites /etc/resolv.conf: run it through "
                  "tests/support/netns/netns-run");
    }
    void init() { writeResolvConf(kIspResolvConf); }
    void cleanup() { writeResolvConf(kIspResolvConf); }

    void theNetworksOwnServersAreRecordedAtConnect() {
        Connection c;
        QVERIFY(c.networkDns.bound());
        QVERIFY(c.connect());
        QCOMPARE(c.tunnel->networkServers(), QStringList{kNetworkDns.toString()});
        await(c.tunnel->stop());
        QCOMPARE(c.tunnel->networkServers(), QStringList());
        QCOMPARE(readResolvConf(), kIspResolvConf);
    }

    void aPortalIsOfferedOnlyWhenItBlocksTheResolver() {
        Connection c;
        QVERIFY(c.connect());
        // A portal that lets the resolver through asks for nothing.
        c.status.reportPortal(true);
        QTest::qWait(300);
        QCOMPARE(c.flow->step(), PortalStep::none);

        c.status.reportPortal(false);
        QVERIFY(c.portalBlocksTheResolver());
        // Offered, not chosen: nothing leaves in the clear.
        QVERIFY(!c.ask(800));
        QCOMPARE(c.networkDns.queries(), 0); // none at all, the system's included
        QCOMPARE(c.pagesOpened, 0);

        // The system stops reporting it before any choice: the offer goes.
        c.status.reportPortal(false);
        QCOMPARE(c.flow->step(), PortalStep::none);
        await(c.tunnel->stop());
    }

    void thePassLetsLookupsThroughForItsTimeOnly() {
        Connection c;
        QVERIFY(c.connect());
        QVERIFY(c.portalBlocksTheResolver());

        QVERIFY(c.flow->open());
        QCOMPARE(c.flow->step(), PortalStep::open);
        QCOMPARE(c.pagesOpened, 1);
        QVERIFY(c.flow->endsAt().has_value());
        const std::optional<QByteArray> through = c.ask();
        QVERIFY(fromNetworkServer(through));
        QCOMPARE(c.plainLookups(), 1);
        const int resolverRequests = c.doh.requests();

        // Its time is up (1.8 s here): offered again, and lookups go to the
        // resolver only.
        QTRY_COMPARE_WITH_TIMEOUT(c.flow->step(), PortalStep::offered, 5000);
        QVERIFY(!c.flow->endsAt());
        QVERIFY(!c.ask(800));
        QCOMPARE(c.plainLookups(), 1);
        QVERIFY(c.doh.requests() > resolverRequests);

        // The user may also go back before the time is up.
        QVERIFY(c.flow->open());
        c.flow->close();
        QCOMPARE(c.flow->step(), PortalStep::offered);
        QVERIFY(!c.ask(800));
        QCOMPARE(c.plainLookups(), 1);
        await(c.tunnel->stop());
        QCOMPARE(readResolvConf(), kIspResolvConf);
    }

    void theResolverAnsweringAgainEndsThePassAndTheNotice() {
        Connection c;
        QVERIFY(c.connect());
        QVERIFY(c.portalBlocksTheResolver());
        QVERIFY(c.flow->open());
        QSignalSpy back(c.flow.get(), &CaptivePortalFlow::resolverBack);
        QVERIFY(fromNetworkServer(c.ask()));

        // Signed in at the portal: the resolver answers again, the system
        // may still report the portal for a while.
        c.doh.setScript(&FakeDohServer::echo);
        QTRY_COMPARE(c.flow->step(), PortalStep::none);
        QCOMPARE(back.count(), 1);
        QVERIFY(!c.flow->endsAt());
        const int plainBefore = c.plainLookups();
        const std::optional<QByteArray> encrypted = c.ask();
        QVERIFY(encrypted.has_value());
        QVERIFY(!fromNetworkServer(encrypted));
        QCOMPARE(c.plainLookups(), plainBefore);
        await(c.tunnel->stop());
    }

    void withoutKnownNetworkServersNothingIsOffered() {
        // A switch that recorded no network servers.
        RecordingSwitcher switcher;
        ScriptedPortHolder holder;
        SystemNameLookup lookup;
        FakeDohServer doh;
        WindowsTunnel::Config config;
        config.forwarderTimings.warmUpLimit = std::chrono::milliseconds(400);
        config.forwarderTimings.systemLookup = std::chrono::milliseconds(500);
        WindowsTunnel tunnel(switcher, holder, lookup, config);
        ScriptedNetworkStatus status;
        int pagesOpened = 0;
        CaptivePortalFlow flow({.tunnel = [&tunnel] { return &tunnel; },
                                .status = &status,
                                .openSignInPage = [&pagesOpened] { ++pagesOpened; },
                                .timers = scaledTimers(kTimeScale)});
        QVERIFY(await(tunnel.start({{kForwarder, kHost}}, QUrl(doh.url(kHost)))));
        flow.connected();
        doh.setScript(silent);
        status.reportPortal(true);
        QTRY_COMPARE(flow.step(), PortalStep::unavailable);
        QVERIFY(!flow.open());
        QCOMPARE(pagesOpened, 0);
        flow.disconnected();
        QCOMPARE(flow.step(), PortalStep::none);
        await(tunnel.stop());
    }
};

QTEST_GUILESS_MAIN(TstCaptivePortal)
#include "tst_captive_portal.moc"
