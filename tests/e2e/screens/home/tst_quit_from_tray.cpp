// Quitting from the tray while connected, for real: the program's engine,
// tunnel, forwarder and Linux DNS switch over the stand-in, its quit
// sequence and its tray (over a recording icon). Choosing "quit" in the
// tray's menu ends the program only after the resolver file is the
// network's own again, byte for byte, and the icon is gone. Inside a private
// network namespace whose /etc/resolv.conf the connection rewrites.
#include "app/quit_sequence.h"
#include "core/dns/windows_tunnel.h"
#include "core/storage/pref_keys.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "features/connection/dns_engine.h"
#include "features/connection/latency_probe.h"
#include "features/tray/tray.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"
#include "platform/name_lookup/system_name_lookup.h"
#include "platform/port_holder/linux/linux_port_holder.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/engine_scene.h"
#include "tests/support/dns/enrollment_rig.h"
#include "tests/support/dns/system_resolver.h"
#include "tests/support/recording_tray_icon.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <optional>

using namespace pelmora;

namespace {

/// A signed-in program around its engine, over one stand-in account.
struct Program : test::EnrollmentRig {
    test::StandinProcess& standin;
    SavedDnsInPreferences saved{*preferences, PrefKeys::linuxResolvPrevious};
    LinuxDnsSwitcher switcher{saved, test::kResolvConf};
    LinuxPortHolder holder;
    SystemNameLookup lookup;
    LatencyProbe probe;
    std::unique_ptr<DnsEngine> engine;

    Program(test::StandinProcess& s, const test::StandinAccount& account)
        : EnrollmentRig(s, account)
        , standin(s) {
        WindowsTunnel::Config config;
        config.extraCaPath = standin.caPath();
        engine = std::make_unique<DnsEngine>(DnsEngine::Collaborators{
            .makeTunnel =
                [this, config] {
                    return std::make_unique<WindowsTunnel>(switcher, holder, lookup, config);
                },
            .enrollment = *enrollment,
            .devices = *devices,
            .identity = [this] { return identity(); },
            .nameLookup = lookup,
            .latencyProbe = probe,
            .connectOnLaunch = [] { return false; },
        });
    }
};

} // namespace

class TstQuitFromTray : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quittingWhileConnectedRestoresTheResolverFileFirst() {
        const std::unique_ptr<test::StandinProcess> standin = test::startEngineStandin();
        QVERIFY(standin);
        std::optional<test::StandinAccount> account;
        QVERIFY(test::beginEngineCase(*standin, account));
        Program program(*standin, *account);
        test::await(program.engine->connect());
        QTRY_COMPARE_WITH_TIMEOUT(program.engine->state().phase(), ConnectionPhase::connected,
                                  20000);
        QVERIFY(test::readResolvConf().contains("nameserver 127.0.0.1"));

        QWindow window;
        window.show();
        auto* quit = new QuitSequence(window, *program.engine, &window);
        test::RecordingTrayIcon icon;
        Tray tray(icon, Tray::Actions{
                            .showWindow = [&window] { window.show(); },
                            .hideWindow = [&window] { window.hide(); },
                            .openSettings = [] {},
                            .toggle = [] {},
                            .quit = [quit] { return quit->quit(); },
                            .closeToTray = [] { return false; },
                        });
        quit->setTeardown([&tray] { tray.dispose(); });
        // The moment the process would end: what the resolver file and the
        // icon are then.
        std::optional<QByteArray> fileAtExit;
        bool iconAtExit = true;
        int exits = 0;
        quit->setExit([&](int code) {
            QCOMPARE(code, 0);
            ++exits;
            fileAtExit = test::readResolvConf();
            iconAtExit = icon.visible;
        });
        tray.start(program.engine->state());
        QVERIFY(icon.visible);

        QVERIFY(icon.choose(QStringLiteral("quit")));
        icon.choose(QStringLiteral("quit")); // a second choice runs nothing more
        QTRY_COMPARE_WITH_TIMEOUT(exits, 1, 15000);
        QCOMPARE(*fileAtExit, test::kIspResolvConf);
        QVERIFY(!iconAtExit);
        QTest::qWait(200);
        QCOMPARE(exits, 1);
    }
};

QTEST_MAIN(TstQuitFromTray)
#include "tst_quit_from_tray.moc"
