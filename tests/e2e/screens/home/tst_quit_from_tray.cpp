// Quitting from the tray while connected, for real: the program's engine,
// tunnel, forwarder and Linux DNS switch over the stand-in, its quit
// sequence and its tray (over a recording icon). Choosing "quit" in the
// tray's menu ends the program only after the resolver file is the
// network's own again, byte for byte, and the icon is gone. Inside a private
// network namespace whose /etc/resolv.conf the connection rewrites.
#include "app/quit_sequence.h"
#include "features/tray/tray.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/engine_scene.h"
#include "tests/support/dns/linux_program.h"
#include "tests/support/dns/system_resolver.h"
#include "tests/support/recording_tray_icon.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <optional>

using namespace pelmora;

class TstQuitFromTray : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quittingWhileConnectedRestoresTheResolverFileFirst() {
        const std::unique_ptr<test::StandinProcess> standin = test::startEngineStandin();
        QVERIFY(standin);
        std::optional<test::StandinAccount> account;
        QVERIFY(test::beginEngineCase(*standin, account));
        test::LinuxProgram program(*standin, *account);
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
