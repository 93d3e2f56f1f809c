// Networks that come up under a connection, with the real tunnel and its
// heartbeat: on Linux the network manager writes the resolver file again
// for a second interface; on Windows a new adapter comes up, played by the
// stand-in PowerShell while a real interface of the namespace comes up
// (what the switcher watches). Each is pointed at the forwarder and put
// back with the rest on disconnect. Runs inside a private network
// namespace.
#include "core/dns/windows_tunnel.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"
#include "platform/dns_switch/windows/windows_dns_switcher.h"
#include "platform/name_lookup/system_name_lookup.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/fake_doh_server.h"
#include "tests/support/dns/recording_switcher.h"
#include "tests/support/dns/system_resolver.h"
#include "tests/support/dns/test_interface.h"
#include "tests/support/powershell/fake_powershell.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;
using namespace pelmora::test;

namespace {

const QString kHost = QStringLiteral("resolver.pelmora.test");
const QString kForwarder = QStringLiteral("127.0.0.1");
constexpr std::chrono::milliseconds kHeartbeat{150};

WindowsTunnel::Config quickConfig() {
    WindowsTunnel::Config config;
    config.heartbeat = kHeartbeat;
    config.forwarderTimings.systemLookup = std::chrono::milliseconds(700);
    return config;
}

/// The network manager's file for the Wi-Fi that came up.
const QByteArray kWifiResolvConf = "# written by the network manager for wifi0\n"
                                   "nameserver 10.78.0.1\nsearch cafe.example\n";

QJsonArray homeAdapters() {
    return {
        FakePowerShell::adapterRow(12, QStringLiteral("Ethernet"), QStringLiteral("Up"),
                                   {QStringLiteral("9.9.9.9")}, {}),
        FakePowerShell::adapterRow(7, QStringLiteral("Wi-Fi"), QStringLiteral("Up"),
                                   {QStringLiteral("192.168.1.1")}, {},
                                   {QStringLiteral("192.168.1.1")}),
    };
}

/// A phone's tethering, handing out its own DNS server by DHCP.
QJsonObject tetheringAdapter() {
    return FakePowerShell::adapterRow(21, QStringLiteral("Phone tethering"), QStringLiteral("Up"),
                                      {QStringLiteral("172.20.10.1")}, {},
                                      {QStringLiteral("172.20.10.1")});
}

QStringList savedGuids(const PreferencesFile& prefs) {
    const QString text = prefs.readString(PrefKeys::windowsDnsPrevious).value_or(QString());
    QStringList guids;
    const QJsonArray adapters =
        QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("adapters")).toArray();
    for (const QJsonValue& adapter : adapters)
        guids << adapter[QLatin1String("InterfaceGuid")].toString();
    return guids;
}

QString firstIpv4(const QJsonObject& adapter) {
    return adapter[QLatin1String("ipv4")].toArray().first().toString();
}

/// A Windows machine at home (Ethernet and Wi-Fi up) through the stand-in
/// PowerShell, with the real switcher and tunnel.
struct WindowsMachine {
    QTemporaryDir dir;
    std::unique_ptr<PreferencesFile> prefs =
        PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
    FakePowerShell ps;
    SavedDnsInPreferences saved{*prefs, PrefKeys::windowsDnsPrevious};
    WindowsDnsSwitcher switcher{saved, ps.runner(), ps.elevatedRunner()};
    ScriptedPortHolder holder;
    SystemNameLookup lookup;
    FakeDohServer doh;
    WindowsTunnel tunnel{switcher, holder, lookup, quickConfig()};
    std::unique_ptr<TestInterface> tethering;

    WindowsMachine() { ps.setAdapters(homeAdapters()); }
    bool connect() {
        return await(tunnel.start({{QHostAddress(kForwarder), kHost}}, QUrl(doh.url(kHost))));
    }
    QString savedText() const {
        return prefs->readString(PrefKeys::windowsDnsPrevious).value_or(QString());
    }
    /// The phone's tethering comes up: in the adapter table, and as a real
    /// interface of the namespace.
    bool tetheringComesUp() {
        ps.update([](QJsonObject& state) {
            QJsonArray adapters = state[QLatin1String("adapters")].toArray();
            adapters.append(tetheringAdapter());
            state[QLatin1String("adapters")] = adapters;
        });
        tethering = std::make_unique<TestInterface>(QStringLiteral("usb0"),
                                                    QStringLiteral("172.20.10.2/28"));
        return tethering->made();
    }
    /// How many PowerShell runs a few quiet heartbeats start.
    int runsOverQuietBeats() {
        ps.clearRuns();
        QTest::qWait(int(kHeartbeat.count()) * 4);
        return int(ps.runs().size());
    }
};

} // namespace

class TstNewNetworks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        if (!qEnvironmentVariableIsSet("PELMORA_NETNS"))
            QFAIL("this test changes interfaces and /etc/resolv.conf: run it through "
                  "tests/support/netns/netns-run");
        FakePowerShell::putFirstOnPath();
    }
    void init() { writeResolvConf(kIspResolvConf); }
    void cleanup() { writeResolvConf(kIspResolvConf); }

    void linuxResolverFileWrittenAgainIsPointedBackAndItsNewContentRestored() {
        QTemporaryDir dir;
        auto prefs = PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
        SavedDnsInPreferences saved(*prefs, PrefKeys::linuxResolvPrevious);
        LinuxDnsSwitcher switcher(saved);
        ScriptedPortHolder holder;
        SystemNameLookup lookup;
        FakeDohServer doh;
        WindowsTunnel tunnel(switcher, holder, lookup, quickConfig());
        QVERIFY(await(tunnel.start({{QHostAddress(kForwarder), kHost}}, QUrl(doh.url(kHost)))));
        QVERIFY(LinuxDnsSwitcher::namesServer(readResolvConf(), kForwarder));

        // A second interface comes up and the network manager writes the
        // resolver file for it: lookups would bypass the forwarder.
        TestInterface wifi(QStringLiteral("wifi0"), QStringLiteral("10.78.0.2/24"));
        QVERIFY(wifi.made());
        writeResolvConf(kWifiResolvConf);
        QTRY_VERIFY_WITH_TIMEOUT(LinuxDnsSwitcher::namesServer(readResolvConf(), kForwarder), 3000);
        QCOMPARE(tunnel.networkServers(), QStringList{QStringLiteral("10.78.0.1")});
        // The system's own lookups reach the forwarder again.
        const qint64 answeredBefore = tunnel.snapshot().answered;
        getentHosts(QStringLiteral("after-wifi.") + kHost);
        QVERIFY(tunnel.snapshot().answered > answeredBefore);

        // Nothing more changes: the file is left alone between heartbeats.
        const QByteArray ours = readResolvConf();
        QTest::qWait(int(kHeartbeat.count()) * 4);
        QCOMPARE(readResolvConf(), ours);

        // Disconnect gives back what the network now gives, not the file
        // of the network that is gone.
        QVERIFY(await(tunnel.stop()));
        QCOMPARE(readResolvConf(), kWifiResolvConf);
        QVERIFY(!prefs->contains(PrefKeys::linuxResolvPrevious));
    }

    void windowsAdapterThatComesUpBetweenHeartbeatsIsSwitchedAndRestored() {
        WindowsMachine m;
        const QJsonArray before = m.ps.adapters();
        QVERIFY(m.connect());
        QCOMPARE(savedGuids(*m.prefs),
                 QStringList({FakePowerShell::guidOf(12), FakePowerShell::guidOf(7)}));
        QCOMPARE(m.tunnel.networkServers(),
                 QStringList({QStringLiteral("9.9.9.9"), QStringLiteral("192.168.1.1")}));
        // Heartbeats while nothing changes start no PowerShell at all.
        QCOMPARE(m.runsOverQuietBeats(), 0);

        // Between two heartbeats, the phone's tethering comes up.
        m.ps.clearRuns();
        QVERIFY(m.tetheringComesUp());
        QTRY_COMPARE_WITH_TIMEOUT(firstIpv4(m.ps.adapter(21)), kForwarder, 5000);
        // Saved before the change, beside the adapters switched at connect;
        // only the new adapter was changed.
        QCOMPARE(savedGuids(*m.prefs),
                 QStringList({FakePowerShell::guidOf(12), FakePowerShell::guidOf(7),
                              FakePowerShell::guidOf(21)}));
        QList<PowerShellRun> switches;
        for (const PowerShellRun& run : m.ps.runs())
            if (run.effectiveKind() == QLatin1String("pointAt"))
                switches << run;
        QCOMPARE(switches.size(), 1);
        QVERIFY(switches.first().effectiveScript().contains(FakePowerShell::guidOf(21)));
        QVERIFY(!switches.first().effectiveScript().contains(FakePowerShell::guidOf(12)));
        // Recorded once the switch's script has ended.
        QTRY_VERIFY(m.tunnel.networkServers().contains(QStringLiteral("172.20.10.1")));
        // Seen once: later heartbeats leave it alone (once both ends of the
        // new link are up, which the listing may see in two steps).
        QTRY_COMPARE(m.runsOverQuietBeats(), 0);

        // Disconnect puts all three back as they were.
        QVERIFY(await(m.tunnel.stop()));
        QJsonArray expected = before;
        expected.append(tetheringAdapter());
        QCOMPARE(m.ps.adapters(), expected);
        QVERIFY(!m.prefs->contains(PrefKeys::windowsDnsPrevious));
    }

    void aDeclinedConsentForANewAdapterLeavesTheSavedConfigurationAsItWas() {
        WindowsMachine m;
        QSignalSpy events(&m.tunnel, &WindowsTunnel::eventOccurred);
        QVERIFY(m.connect());
        const QString savedAtConnect = m.savedText();

        m.ps.setConsent(false);
        QVERIFY(m.tetheringComesUp());
        // The tunnel says the system's lookups pass it by, and why.
        QTRY_VERIFY_WITH_TIMEOUT(m.tunnel.lastError().value_or(QString()).contains(
                                     QLatin1String("a network that came up")),
                                 5000);
        QTRY_COMPARE(events.last().at(0).value<TunnelEvent>().notice,
                     std::optional(TunnelNotice::systemNotAsking));
        QCOMPARE(firstIpv4(m.ps.adapter(21)), QStringLiteral("172.20.10.1"));
        QCOMPARE(m.savedText(), savedAtConnect);
        // Not asked again until the adapters change again (once both ends
        // of the new link are up, which the listing may see in two steps).
        QTRY_COMPARE(m.runsOverQuietBeats(), 0);
        m.ps.setConsent(true);
        QVERIFY(await(m.tunnel.stop()));
        QCOMPARE(firstIpv4(m.ps.adapter(12)), QStringLiteral("9.9.9.9"));
    }
};

QTEST_GUILESS_MAIN(TstNewNetworks)
#include "tst_new_networks.moc"
