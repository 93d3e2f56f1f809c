// The whole connection sequence on Linux, for real: the forwarder, the
// resolver file switch and the stand-in's resolver, inside a private network
// namespace whose /etc/resolv.conf the sequence rewrites. Also a connected
// process killed with SIGKILL, and the next start putting things back.
#include "core/dns/windows_tunnel.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "platform/dns_switch/linux/linux_dns_switcher.h"
#include "platform/name_lookup/system_name_lookup.h"
#include "platform/port_holder/linux/linux_port_holder.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/system_resolver.h"
#include "tests/support/standin_process.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstdio>

using namespace pelmora;
using namespace pelmora::test;

namespace {

/// The pieces a running program would have.
struct Program {
    // Members are destroyed in reverse order of declaration, so the tunnel goes first, then the
    // lookup, holder, switcher, saved store and preferences. Each piece is built from ones
    // declared above it, so this order matters.
    std::unique_ptr<PreferencesFile> preferences;
    std::unique_ptr<SavedDnsInPreferences> saved;
    std::unique_ptr<LinuxDnsSwitcher> switcher;
    LinuxPortHolder holder;
    SystemNameLookup lookup;
    std::unique_ptr<WindowsTunnel> tunnel;

    // Builds the chain in dependency order. The preferences file is opened at prefsPath, and the
    // saved-DNS store sits over it under the linuxResolvPrevious key. The switcher is built over
    // the store and kResolvConf, and the tunnel over the switcher, holder and lookup, with ca as
    // its extra CA path.
    Program(const QString& prefsPath, const QString& ca) {
        preferences = PreferencesFile::open(prefsPath);
        saved =
            std::make_unique<SavedDnsInPreferences>(*preferences, PrefKeys::linuxResolvPrevious);
        switcher = std::make_unique<LinuxDnsSwitcher>(*saved, kResolvConf);
        WindowsTunnel::Config config;
        config.extraCaPath = ca;
        tunnel = std::make_unique<WindowsTunnel>(*switcher, holder, lookup, config);
    }
    bool connect(const QUrl& url) {
        return await(tunnel->start(
            {{QHostAddress(QStringLiteral("127.0.0.1")), QStringLiteral("resolver.pelmora.test")}},
            url));
    }
};

/// The child-process side of the kill test: connect, say so, wait to die.
int runConnectedChild() {
    // All three arguments travel in one environment variable joined with '|': preferences path, CA
    // path and DoH URL. value() gives an empty string for any that is missing.
    const QStringList args =
        qEnvironmentVariable("PELMORA_CONNECTED_CHILD").split(QLatin1Char('|'));
    Program program(args.value(0), args.value(1));
    if (!program.connect(QUrl(args.value(2))))
        return 3;
    // The parent waits on this exact line. The flush is needed because stdout to a pipe is
    // buffered, and without it the parent's 30 s wait would run out.
    std::puts("connected");
    std::fflush(stdout);
    // The loop never quits, so stop() is never called and resolv.conf stays switched until the
    // process is killed.
    QEventLoop().exec(); // until SIGKILL
    return 0;
}

} // namespace

class TstLinuxConnection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every case starts from the ISP file, so comparing with kIspResolvConf after stop or recover
    // checks restoration byte for byte.
    void init() { writeResolvConf(kIspResolvConf); }

    void connectServesTheSystemAndDisconnectRestoresExactly() {
        StandinProcess standin;
        QVERIFY2(standin.isRunning(), qPrintable(standin.errorString()));
        QTemporaryDir dir;
        Program program(dir.filePath(QStringLiteral("preferences.json")), standin.caPath());
        // Records each eventOccurred emitted from here on. The loop below requires that none
        // carries a notice.
        QSignalSpy events(program.tunnel.get(), &WindowsTunnel::eventOccurred);

        QVERIFY(program.connect(standin.dohUrl(QStringLiteral("/dns-query/device-1"))));
        QVERIFY(readResolvConf().contains("nameserver 127.0.0.1"));
        QVERIFY(!readResolvConf().contains("127.0.0.9"));

        // The system's own resolver library now asks the forwarder, which
        // asks the stand-in over DNS-over-HTTPS.
        QCOMPARE(getentHosts(QStringLiteral("demo.pelmora.test")),
                 QStringLiteral("127.0.0.80 demo.pelmora.test"));
        bool seen = false;
        for (const QJsonValue& q : standin.queries())
            seen =
                seen || q[QLatin1String("name")].toString() == QLatin1String("demo.pelmora.test");
        QVERIFY(seen);

        // The background check finds the system asking us: no warning.
        QTest::qWait(3000);
        for (int i = 0; i < events.count(); ++i)
            QVERIFY(!events.at(i).at(0).value<TunnelEvent>().notice);
        QVERIFY(program.tunnel->snapshot().answered >= 2);

        await(program.tunnel->stop());
        QCOMPARE(readResolvConf(), kIspResolvConf);
        // Once the file is restored, the saved previous contents are gone, so a later recover has
        // nothing to write back.
        QVERIFY(!program.preferences->contains(PrefKeys::linuxResolvPrevious));
    }

    void killedWhileConnectedIsPutBackAtTheNextStart() {
        StandinProcess standin;
        QVERIFY2(standin.isRunning(), qPrintable(standin.errorString()));
        QTemporaryDir dir;
        const QString prefs = dir.filePath(QStringLiteral("preferences.json"));

        // The child runs this same binary. main() sees the variable and calls runConnectedChild
        // instead of the tests. ForwardedErrorChannel leaves only stdout for readLine.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PELMORA_CONNECTED_CHILD"),
                   QStringList{prefs, standin.caPath(), standin.dohUrl().toString()}.join(
                       QLatin1Char('|')));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForReadyRead(30000));
        QCOMPARE(child.readLine().trimmed(), QByteArray("connected"));
        QVERIFY(readResolvConf().contains("nameserver 127.0.0.1"));

        ::kill(pid_t(child.processId()), SIGKILL); // no chance to clean up
        QVERIFY(child.waitForFinished(5000));
        QVERIFY(readResolvConf().contains("nameserver 127.0.0.1")); // left switched

        // A fresh Program on the same preferences file plays the next start. recover() must find
        // the saved contents left by the killed child and restore them.
        Program next(prefs, standin.caPath());
        await(next.tunnel->recover());
        QCOMPARE(readResolvConf(), kIspResolvConf);
        QVERIFY(!next.preferences->contains(PrefKeys::linuxResolvPrevious));
    }

    void portHeldByAnotherProgramIsNamed() {
        // Another program holds port 53 on every candidate address.
        QProcess holder;
        holder.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import socket, sys, time\n"
                                     "open('/proc/self/comm', 'w').write('dns-holder')\n"
                                     "keep = []\n"
                                     "for a in ('127.0.0.1', '127.0.0.2', '127.0.0.53'):\n"
                                     "    u = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)\n"
                                     "    u.bind((a, 53)); keep.append(u)\n"
                                     "t = socket.socket(); t.bind(('127.0.0.1', 53)); t.listen(); "
                                     "keep.append(t)\n"
                                     "print('ready', flush=True)\n"
                                     "time.sleep(60)\n")});
        QVERIFY(holder.waitForReadyRead(10000));
        QTemporaryDir dir;
        Program program(dir.filePath(QStringLiteral("preferences.json")), QString());
        QSignalSpy events(program.tunnel.get(), &WindowsTunnel::eventOccurred);
        // No CA path is given; start is expected to fail on the port before any HTTPS traffic.
        QVERIFY(!program.connect(QUrl(QStringLiteral("https://resolver.pelmora.test/dns-query"))));
        // Exactly one event, carrying the fault, the cause and the holder's process name.
        QCOMPARE(events.count(), 1);
        const TunnelEvent event = events.at(0).at(0).value<TunnelEvent>();
        QCOMPARE(event.fault, std::optional(EngineFault::portInUse));
        QCOMPARE(event.cause, std::optional(TunnelCause::portHeld));
        QCOMPARE(event.holder.value_or(PortHolder{}).name, QStringLiteral("dns-holder"));
        // The error text names the holder with the pid that QProcess reports for the script.
        QVERIFY(program.tunnel->lastError()->endsWith(
            QStringLiteral(" — held by dns-holder (pid %1)").arg(holder.processId())));
        QCOMPARE(readResolvConf(), kIspResolvConf); // nothing was switched
        holder.kill();
        holder.waitForFinished();
    }

    void cleanupTestCase() { writeResolvConf("nameserver 127.0.0.1\n"); }
};

// The binary serves two roles. QCoreApplication is created first, since both the child's event
// loop and qExec need it.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Checked before qExec, so the child never runs any test slot.
    if (qEnvironmentVariableIsSet("PELMORA_CONNECTED_CHILD"))
        return runConnectedChild();
    TstLinuxConnection test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_linux_connection.moc"
