// The connection sequence with a recording DNS switcher and a scripted
// resolver: its failure table, its events and its background check. Runs
// inside a private network namespace whose resolver file points at
// 127.0.0.1 (port 53, system lookups).
#include "core/dns/dns_probe.h"
#include "core/dns/windows_tunnel.h"
#include "platform/name_lookup/system_name_lookup.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/fake_doh_server.h"
#include "tests/support/dns/recording_switcher.h"

#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>

using namespace pelmora;
using namespace pelmora::test;

namespace {

const QString kHost = QStringLiteral("resolver.pelmora.test");
// Compared with the first two bytes of each query the resolver receives, high byte then low, to
// pick out the tunnel's self-test.
constexpr quint16 kSelfTestId = 0x7A5C;

TunnelEvent eventAt(const QSignalSpy& spy, int i) {
    return spy.at(i).at(0).value<TunnelEvent>();
}

// Tunnel and spy live behind pointers because they are built in the constructor after the config
// is adjusted; the spy is attached right after the tunnel.
struct Rig {
    FakeDohServer doh;
    RecordingSwitcher switcher;
    ScriptedPortHolder holder;
    SystemNameLookup lookup;
    std::unique_ptr<WindowsTunnel> tunnel;
    std::unique_ptr<QSignalSpy> events;

    explicit Rig(WindowsTunnel::Config config = {}) {
        // Heartbeat and system lookup timing are always overridden here; other fields a caller
        // passes, such as candidates, are kept.
        config.heartbeat = std::chrono::milliseconds(150);
        config.forwarderTimings.systemLookup = std::chrono::milliseconds(700);
        tunnel = std::make_unique<WindowsTunnel>(switcher, holder, lookup, config);
        events = std::make_unique<QSignalSpy>(tunnel.get(), &WindowsTunnel::eventOccurred);
    }
    QUrl url() const { return QUrl(doh.url(kHost)); }
    QList<BootstrapAddress> bootstrap() const {
        return {{QHostAddress(QStringLiteral("127.0.0.1")), kHost}};
    }
    bool start() { return await(tunnel->start(bootstrap(), url())); }
};

} // namespace

class TstWindowsTunnel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stopWhenNeverStartedEmitsOneStoppedEvent() {
        Rig rig;
        const TunnelEvent before = rig.tunnel->snapshot();
        QVERIFY(!before.running);
        QCOMPARE(before.answered + before.failed, 0);
        await(rig.tunnel->stop());
        QTRY_COMPARE(rig.events->count(), 1);
        QCOMPARE(eventAt(*rig.events, 0), TunnelEvent{});
        // Even an unstarted stop calls the switcher's restore once; the recording switcher labels
        // it "(clean)".
        QCOMPARE(rig.switcher.calls, QStringList{QStringLiteral("restore (clean)")});
        // The 200 ms wait shows no heartbeat follows the single stopped event.
        QTest::qWait(200);
        QCOMPARE(rig.events->count(), 1);
    }

    void failures_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<EngineFault>("fault");
        QTest::addColumn<bool>("hasAdvice");
        QTest::addColumn<QString>("lastError");
        QTest::addColumn<QStringList>("switcherCalls");
        // The first four rows fail before the switcher is asked to point anywhere, so only the
        // clean restore is recorded; the last three reach pointAt.
        const QStringList untouched{QStringLiteral("restore (clean)")};
        const QStringList switched{QStringLiteral("restore (clean)"),
                                   QStringLiteral("pointAt 127.0.0.1 +::1")};
        QTest::newRow("no bootstrap address")
            << "no-bootstrap" << EngineFault::resolverUnreachable << true
            << "no bootstrap address for the resolver host" << untouched;
        QTest::newRow("port held, holder known") << "port-held" << EngineFault::portInUse << true
                                                 << "held by svchost (pid 4242)" << untouched;
        QTest::newRow("port held, holder unknown")
            << "port-held-unknown" << EngineFault::portInUse << false << "bind 127.0.0.1:53 failed"
            << untouched;
        QTest::newRow("resolver silent before switching")
            << "warm-up" << EngineFault::resolverUnreachable << false
            << "resolver did not answer a probe before switching — resolver answered HTTP 403"
            << untouched;
        QTest::newRow("consent declined") << "notElevated" << EngineFault::needsAdministrator
                                          << false << "scripted failure" << switched;
        QTest::newRow("no adapters") << "noAdapters" << EngineFault::noNetworkInterface << false
                                     << "scripted failure" << switched;
        QTest::newRow("switch failed")
            << "failed" << EngineFault::unknown << false << "scripted failure" << switched;
    }
    void failures() {
        QFETCH(QString, situation);
        QFETCH(EngineFault, fault);
        QFETCH(bool, hasAdvice);
        QFETCH(QString, lastError);
        QFETCH(QStringList, switcherCalls);
        Rig rig;
        std::vector<std::unique_ptr<QUdpSocket>> held;
        if (situation.startsWith(QLatin1String("port-held"))) {
            // Port 53 is taken on all three loopback addresses; each bind is checked so the row
            // fails if the port is already in use.
            for (const char* a : {"127.0.0.1", "127.0.0.2", "127.0.0.53"}) {
                held.push_back(std::make_unique<QUdpSocket>());
                QVERIFY(held.back()->bind(QHostAddress(QString::fromLatin1(a)), 53));
            }
            // Only this row names a holder (svchost, pid 4242); with none known, the event carries
            // no cause, so that row expects no advice.
            if (situation == QLatin1String("port-held"))
                rig.holder.holder = PortHolder{QStringLiteral("svchost"), 4242};
        }
        if (situation == QLatin1String("warm-up"))
            rig.doh.setScript([](const QByteArray&) {
                return FakeDohServer::Reply{FakeDohServer::Reply::Kind::respond, 403, {}};
            });
        if (situation == QLatin1String("notElevated"))
            rig.switcher.outcome = DnsSwitchOutcome::notElevated;
        if (situation == QLatin1String("noAdapters"))
            rig.switcher.outcome = DnsSwitchOutcome::noAdapters;
        if (situation == QLatin1String("failed"))
            rig.switcher.outcome = DnsSwitchOutcome::failed;

        // An empty list makes the no-bootstrap row fail before any probe.
        const QList<BootstrapAddress> bootstrap = situation == QLatin1String("no-bootstrap")
                                                      ? QList<BootstrapAddress>{}
                                                      : rig.bootstrap();
        QVERIFY(!await(rig.tunnel->start(bootstrap, rig.url())));
        // Delivered before start's caller resumed.
        QCOMPARE(rig.events->count(), 1);
        const TunnelEvent event = eventAt(*rig.events, 0);
        QVERIFY(!event.running);
        QCOMPARE(event.fault, std::optional(fault));
        // Only the no-bootstrap and held-port-with-known-holder rows give a cause.
        QCOMPARE(event.cause.has_value(), hasAdvice);
        QVERIFY(!event.notice);
        QVERIFY2(rig.tunnel->lastError().value_or(QString()).contains(lastError),
                 qPrintable(rig.tunnel->lastError().value_or(QStringLiteral("(none)"))));
        QCOMPARE(rig.switcher.calls, switcherCalls);
        QVERIFY(!rig.tunnel->snapshot().running);
        QCOMPARE(rig.tunnel->listeningAddress(), std::nullopt);
        if (situation == QLatin1String("port-held")) {
            QCOMPARE(event.cause, std::optional(TunnelCause::portHeld));
            // The svchost holder is expected to count as a Windows service.
            QVERIFY(event.holder && event.holder->isWindowsService());
            QVERIFY(
                rig.tunnel->lastError()->startsWith(QStringLiteral("bind 127.0.0.1:53 failed")));
        }
        // Once a failure is announced, no forwarder is left listening.
        held.clear();
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.0.0.1")), 53));
    }

    void aStopThatCannotPutTheDnsBackKeepsTheForwarderServing_data() {
        QTest::addColumn<DnsRestoreOutcome>("outcome");
        QTest::newRow("declined") << DnsRestoreOutcome::declined;
        QTest::newRow("failed") << DnsRestoreOutcome::failed;
    }
    void aStopThatCannotPutTheDnsBackKeepsTheForwarderServing() {
        QFETCH(DnsRestoreOutcome, outcome);
        Rig rig;
        // Real responses (QR set): the background system lookup must end
        // here, not retry into the next test's forwarder.
        rig.doh.setScript([](const QByteArray& q) {
            QByteArray response = q;
            response[2] = char(quint8(response[2]) | 0x80);
            return FakeDohServer::Reply{FakeDohServer::Reply::Kind::respond, 200, response};
        });
        QVERIFY(rig.start());
        // Set only after start, so connect itself restores and switches normally.
        rig.switcher.restoreOutcome = outcome;
        // The failed restore makes stop return false and keeps the tunnel running.
        QVERIFY(!await(rig.tunnel->stop()));
        // The system still asks the forwarder, so it still answers.
        QVERIFY(rig.tunnel->snapshot().running);
        QCOMPARE(rig.tunnel->listeningAddress(), std::optional(QStringLiteral("127.0.0.1")));
        const TunnelEvent last = eventAt(*rig.events, rig.events->count() - 1);
        QVERIFY(last.running);
        QCOMPARE(last.notice, std::optional(TunnelNotice::previousDnsNotBack));
        QUdpSocket client;
        QVERIFY(client.bind(QHostAddress::LocalHost, 0));
        // A query with id 0x1234 sent to port 53; any reply shows the forwarder still listens.
        client.writeDatagram(dnsProbeQuery(0x1234, kHost), QHostAddress::LocalHost, 53);
        QTRY_VERIFY(client.hasPendingDatagrams());

        // The next stop that puts the DNS back stops the forwarder.
        rig.switcher.restoreOutcome.reset();
        QVERIFY(await(rig.tunnel->stop()));
        QVERIFY(!rig.tunnel->snapshot().running);
        QCOMPARE(rig.tunnel->listeningAddress(), std::nullopt);
        QVERIFY(!rig.switcher.dirty);
    }

    void connectsBeatsAndRestoresBeforeStopping() {
        Rig rig;
        QVERIFY(rig.start());
        QCOMPARE(rig.tunnel->listeningAddress(), std::optional(QStringLiteral("127.0.0.1")));
        // The first event is the connection; later ones come from the 150 ms heartbeat.
        QTRY_VERIFY(rig.events->count() >= 3); // connected, then heartbeats
        const TunnelEvent connected = eventAt(*rig.events, 0);
        QVERIFY(connected.running && !connected.fault && !connected.notice);
        // The self-test went through the listener. A system lookup of an
        // earlier test that is still retrying may reach the same port too.
        QVERIFY2(connected.answered >= 1, qPrintable(QString::number(connected.answered)));
        // Heartbeats come even when nothing changed: filtering is the engine's job.
        QCOMPARE(eventAt(*rig.events, 1), eventAt(*rig.events, 2));
        QVERIFY(rig.tunnel->snapshot().running);

        await(rig.tunnel->stop());
        // Restore is the last call, so the DNS is put back before the forwarder stops.
        QCOMPARE(rig.switcher.calls.last(), QStringLiteral("restore"));
        QTRY_VERIFY(!eventAt(*rig.events, rig.events->count() - 1).running);
        QCOMPARE(rig.tunnel->listeningAddress(), std::nullopt);
        const int afterStop = rig.events->count();
        QTest::qWait(400);
        // After stop, the 400 ms wait (more than two heartbeats) brings no further events.
        QCOMPARE(rig.events->count(), afterStop); // the heartbeat ended with the connection
        QVERIFY(!rig.switcher.dirty);
    }

    void unansweredSelfTestStillConnectsWithANotice() {
        Rig rig;
        rig.doh.setScript([](const QByteArray& q) {
            // Only the self-test gets the altered reply; every other query is echoed back.
            if (quint8(q[0]) == (kSelfTestId >> 8) && quint8(q[1]) == (kSelfTestId & 0xff)) {
                QByteArray wrong = q;
                wrong[0] = 0; // a reply that does not belong to the self-test
                return FakeDohServer::Reply{FakeDohServer::Reply::Kind::respond, 200, wrong};
            }
            return FakeDohServer::echo(q);
        });
        QVERIFY(rig.start());
        QTRY_VERIFY(rig.events->count() >= 1);
        const TunnelEvent connected = eventAt(*rig.events, 0);
        QVERIFY(connected.running);
        QCOMPARE(connected.notice, std::optional(TunnelNotice::selfTestUnanswered));
        // With the forwarder's reason: the reply was not the probe's answer.
        const QString error = rig.tunnel->lastError().value_or(QString());
        // The error text names the bound address and gives the forwarder's reason after the dash.
        QVERIFY2(error.startsWith(QStringLiteral(
                     "forwarder bound on 127.0.0.1 but answered no query of its own — ")),
                 qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral("is not the answer: another id")),
                 qPrintable(error));
        await(rig.tunnel->stop());
    }

    void warnsWhenTheSystemDoesNotAskUs_data() {
        QTest::addColumn<QString>("listenOn");
        QTest::addColumn<bool>("disconnectAtOnce");
        QTest::addColumn<bool>("warned");
        QTest::newRow("system asks us") << "127.0.0.1" << false << false;
        QTest::newRow("system asks elsewhere") << "127.0.0.2" << false << true;
        QTest::newRow("disconnected before the check ended") << "127.0.0.2" << true << false;
    }
    void warnsWhenTheSystemDoesNotAskUs() {
        QFETCH(QString, listenOn);
        QFETCH(bool, disconnectAtOnce);
        QFETCH(bool, warned);
        // The resolver file points at 127.0.0.1. Something there that never
        // answers keeps the system's lookups waiting, as a resolver that
        // ignores us would.
        QUdpSocket blackHole;
        if (listenOn != QLatin1String("127.0.0.1"))
            QVERIFY(blackHole.bind(QHostAddress(QStringLiteral("127.0.0.1")), 53));
        WindowsTunnel::Config config;
        // Restricts the tunnel to this one listening address.
        config.candidates = {listenOn};
        Rig rig(config);
        QVERIFY(rig.start());
        if (disconnectAtOnce)
            await(rig.tunnel->stop());
        QTest::qWait(2500); // both checks have run by now (0.7 s each)
        bool sawWarning = false;
        // Any event in the whole stream counts, not just the last.
        for (int i = 0; i < rig.events->count(); ++i) {
            const TunnelEvent e = eventAt(*rig.events, i);
            if (e.notice == TunnelNotice::systemNotAsking)
                sawWarning = true;
        }
        QCOMPARE(sawWarning, warned);
        if (warned)
            QCOMPARE(rig.tunnel->lastError(),
                     std::optional(
                         QStringLiteral("windows is not sending its lookups to %1").arg(listenOn)));
        await(rig.tunnel->stop());
    }

    void recoverRestoresALeftOverConfiguration() {
        Rig rig;
        rig.switcher.dirty = true;
        await(rig.tunnel->recover());
        // A dirty switcher is first asked restoreIfDirty, then restored.
        QCOMPARE(rig.switcher.calls,
                 (QStringList{QStringLiteral("restoreIfDirty"), QStringLiteral("restore")}));
        // Recover emits no events.
        QCOMPARE(rig.events->count(), 0);
    }

    void disposeClosesTheEventStream() {
        Rig rig;
        QVERIFY(rig.start());
        // Dispose stops the event stream but leaves the switcher dirty; the stop afterwards
        // restores it so no switched state carries over.
        rig.tunnel->dispose();
        const int count = rig.events->count();
        QTest::qWait(400);
        // A single event already queued before dispose may still arrive.
        QVERIFY(rig.events->count() <= count + 1); // at most the one already queued
        QVERIFY(rig.switcher.dirty);               // the system's DNS is left to the caller
        await(rig.tunnel->stop());
    }
};

QTEST_GUILESS_MAIN(TstWindowsTunnel)
#include "tst_windows_tunnel.moc"
