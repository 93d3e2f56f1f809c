// The connection sequence with the real Windows DNS switcher, driven
// against the stand-in PowerShell as a real child process, and the real
// forwarder with a scripted resolver. Runs inside a private network
// namespace (port 53).
#include "core/dns/windows_tunnel.h"
#include "core/storage/pref_keys.h"
#include "core/storage/preferences_file.h"
#include "core/storage/saved_dns_in_preferences.h"
#include "platform/dns_switch/windows/windows_dns_switcher.h"
#include "platform/name_lookup/system_name_lookup.h"
#include "platform/port_holder/windows/windows_port_holder.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/fake_doh_server.h"
#include "tests/support/powershell/fake_powershell.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace pelmora;
using namespace pelmora::test;

namespace {

// Host name given as the resolver in both the DoH URL and the bootstrap entry.
const QString kHost = QStringLiteral("resolver.pelmora.test");

QJsonArray homeAdapters() {
    return {
        FakePowerShell::adapterRow(12, QStringLiteral("Ethernet"), QStringLiteral("Up"),
                                   {QStringLiteral("9.9.9.9")}, {}),
        FakePowerShell::adapterRow(7, QStringLiteral("Wi-Fi"), QStringLiteral("Up"), {}, {}),
    };
}

// Member order carries the dependencies: dir before prefs, prefs before saved, saved before
// switcher, switcher and holder before tunnel, tunnel before the spy. Members are destroyed in the
// reverse order.
struct Machine {
    QTemporaryDir dir;
    std::unique_ptr<PreferencesFile> prefs =
        PreferencesFile::open(dir.filePath(QStringLiteral("preferences.json")));
    FakePowerShell ps;
    SavedDnsInPreferences saved{*prefs, PrefKeys::windowsDnsPrevious};
    WindowsDnsSwitcher switcher{saved, ps.runner(), ps.elevatedRunner()};
    WindowsPortHolder holder{ps.runner()};
    SystemNameLookup lookup;
    FakeDohServer doh;
    WindowsTunnel tunnel{switcher, holder, lookup, {}};
    // Attached as the tunnel is built, so it records every event from the first one.
    QSignalSpy events{&tunnel, &WindowsTunnel::eventOccurred};

    Machine() { ps.setAdapters(homeAdapters()); }
    bool connect() {
        return await(tunnel.start({{QHostAddress(QStringLiteral("127.0.0.1")), kHost}},
                                  QUrl(doh.url(kHost))));
    }
    // Reads the newest recorded event; callers make sure one exists before calling it.
    TunnelEvent last() const { return events.last().at(0).value<TunnelEvent>(); }
    /// The prompt's comings and goings, in order.
    QList<bool> consentPrompts() const {
        // Keeps only events that carry a consent prompt, in arrival order: true when the prompt
        // shows, false when it goes.
        QList<bool> out;
        for (const QList<QVariant>& e : events)
            if (const auto prompt = e.at(0).value<TunnelEvent>().consentPrompt)
                out << *prompt;
        return out;
    }
    /// Every other event.
    QList<TunnelEvent> stateEvents() const {
        // Prompt events are left out, so counts and firsts here reflect only the tunnel's running
        // and fault states.
        QList<TunnelEvent> out;
        for (const QList<QVariant>& e : events)
            if (!e.at(0).value<TunnelEvent>().consentPrompt)
                out << e.at(0).value<TunnelEvent>();
        return out;
    }
};

} // namespace

class TstWindowsSequence : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Done once, so every PowerShell run the switcher and port holder start reaches the fake
    // process.
    void initTestCase() { FakePowerShell::putFirstOnPath(); }

    void connectPointsEveryActiveAdapterAndDisconnectPutsThemBack() {
        Machine m;
        const QJsonArray before = m.ps.adapters();
        QVERIFY(m.connect());
        QTRY_VERIFY(m.stateEvents().size() >= 1);
        QVERIFY(m.stateEvents().first().running);
        // Not administrator: the switch went through the consent prompt,
        // and the tunnel said so while it was up.
        QCOMPARE(m.consentPrompts(), QList<bool>({true, false}));
        QVERIFY(m.prefs->contains(PrefKeys::windowsDnsPrevious));
        for (const QJsonValue& a : m.ps.adapters())
            QCOMPARE(a[QLatin1String("ipv4")].toArray().first().toString(),
                     QStringLiteral("127.0.0.1"));
        await(m.tunnel.stop());
        QCOMPARE(m.ps.adapters(), before);
        QVERIFY(!m.prefs->contains(PrefKeys::windowsDnsPrevious));
        QTRY_VERIFY(!m.last().running);
    }

    void switchFailures_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<EngineFault>("fault");
        QTest::newRow("consent declined") << "declined" << EngineFault::needsAdministrator;
        QTest::newRow("no adapters") << "no-adapters" << EngineFault::noNetworkInterface;
        QTest::newRow("script error") << "script-error" << EngineFault::unknown;
    }
    void switchFailures() {
        QFETCH(QString, situation);
        QFETCH(EngineFault, fault);
        Machine m;
        // Each situation sets one fault in the fake PowerShell before connecting; the others leave
        // it as it was.
        if (situation == QLatin1String("declined"))
            m.ps.setConsent(false);
        if (situation == QLatin1String("no-adapters"))
            m.ps.setAdapters({});
        if (situation == QLatin1String("script-error"))
            m.ps.setFault(QStringLiteral("pointAt"),
                          {{QStringLiteral("exitCode"), 1},
                           {QStringLiteral("stderr"), QStringLiteral("Access denied")}});
        const QJsonArray before = m.ps.adapters();
        QVERIFY(!m.connect());
        // A failed connect yields exactly one state event, carrying the fault and no cause.
        QCOMPARE(m.stateEvents().size(), 1);
        QCOMPARE(m.last().fault, std::optional(fault));
        QVERIFY(!m.last().cause);
        QCOMPARE(m.ps.adapters(), before); // nothing changed
        // After a script error the saved configuration stays until a restore
        // has succeeded: the next teardown puts it back and forgets it.
        const bool scriptRan = situation == QLatin1String("script-error");
        // Only the script error case ran a switch, so only it leaves a saved configuration behind.
        QCOMPARE(m.prefs->contains(PrefKeys::windowsDnsPrevious), scriptRan);
        // The tunnel reports the switcher's own error text.
        QCOMPARE(m.tunnel.lastError(), m.switcher.lastError());
        QVERIFY(!m.tunnel.snapshot().running);
        if (scriptRan) {
            await(m.tunnel.stop());
            QVERIFY(!m.prefs->contains(PrefKeys::windowsDnsPrevious));
            QCOMPARE(m.ps.adapters(), before);
        }
    }

    void stopWhenNeverStartedRunsNoProcess() {
        Machine m;
        // A stop with nothing started still emits one default event, yet starts no PowerShell
        // process.
        await(m.tunnel.stop());
        QTRY_COMPARE(m.events.count(), 1);
        QCOMPARE(m.last(), TunnelEvent{});
        QCOMPARE(m.ps.runs().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TstWindowsSequence)
#include "tst_windows_sequence.moc"
