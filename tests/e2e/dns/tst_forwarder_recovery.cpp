// The forwarder when its connection to the resolver dies silently (the
// laptop slept, the Wi-Fi changed, a NAT forgot the mapping): packets vanish
// and nothing is reset. Between the forwarder and the stand-in's resolver
// runs a relay that stops carrying the connections open at a given moment,
// while new connections still work. A client asks at 10 queries a second
// throughout. Inside a private network namespace.
#include "core/dns/dns_forwarder.h"
#include "core/dns/dns_message.h"
#include "core/dns/dns_probe.h"
#include "platform/name_lookup/system_name_lookup.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/stalling_relay.h"
#include "tests/support/standin_process.h"

#include <QElapsedTimer>
#include <QHash>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>
#include <limits>
#include <memory>

using namespace pelmora;
using namespace pelmora::test;

namespace {

constexpr quint16 kListenPort = 5300;
const QHostAddress kRelayAddress(QStringLiteral("127.0.0.9"));

/// Asks the forwarder at a steady pace and notes when each answer came.
class PacedClient : public QObject {
public:
    PacedClient() {
        m_socket.bind(QHostAddress::LocalHost, 0);
        connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
            while (m_socket.hasPendingDatagrams()) {
                const QByteArray reply = m_socket.receiveDatagram().data();
                if (reply.size() >= 2)
                    m_answeredAt.insert(dnsMessageId(reply), m_clock.elapsed());
            }
        });
        m_pace.setInterval(100);
        connect(&m_pace, &QTimer::timeout, this, [this] { ask(); });
        m_clock.start();
    }
    void start() { m_pace.start(); }
    void stop() { m_pace.stop(); }
    qint64 now() const { return m_clock.elapsed(); }

    /// Queries sent at or after `from` and before `until` (ms on this
    /// client's clock) that were never answered.
    QList<quint16> unansweredSentFrom(qint64 from,
                                      qint64 until = std::numeric_limits<qint64>::max()) const {
        QList<quint16> lost;
        for (auto it = m_sentAt.cbegin(); it != m_sentAt.cend(); ++it)
            if (it.value() >= from && it.value() < until && !m_answeredAt.contains(it.key()))
                lost << it.key();
        return lost;
    }
    /// The first answer that arrived at or after `from`; none if none did.
    std::optional<qint64> firstAnswerFrom(qint64 from) const {
        std::optional<qint64> first;
        for (const qint64 at : m_answeredAt)
            if (at >= from && (!first || at < *first))
                first = at;
        return first;
    }
    int sent() const { return int(m_sentAt.size()); }

private:
    void ask() {
        const quint16 id = m_nextId++;
        m_sentAt.insert(id, m_clock.elapsed());
        m_socket.writeDatagram(dnsProbeQuery(id, QStringLiteral("demo.pelmora.test")),
                               QHostAddress::LocalHost, kListenPort);
    }

    QUdpSocket m_socket;
    QTimer m_pace;
    QElapsedTimer m_clock;
    quint16 m_nextId = 1000;
    QHash<quint16, qint64> m_sentAt;
    QHash<quint16, qint64> m_answeredAt;
};

} // namespace

class TstForwarderRecovery : public QObject {
    Q_OBJECT

    std::unique_ptr<StandinProcess> m_standin;
    std::unique_ptr<StallingRelay> m_relay;
    SystemNameLookup m_lookup;
    std::unique_ptr<DnsForwarder> m_forwarder;

    void makeForwarder() {
        DnsForwarder::Config config;
        config.resolverUrl = m_standin->dohUrl(QStringLiteral("/dns-query/recovery"));
        config.bootstrap = {BootstrapAddress{kRelayAddress, m_standin->resolverHost()}};
        config.candidates = {QStringLiteral("127.0.0.1")};
        config.port = kListenPort;
        config.listenIPv6 = false;
        config.extraCaPath = m_standin->caPath();
        m_forwarder = std::make_unique<DnsForwarder>(config, m_lookup);
        QVERIFY(await(m_forwarder->start()));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("PELMORA_NETNS"),
                 "binds 127.0.0.9:443: run it through tests/support/netns/netns-run");
        StandinOptions options;
        options.listen = {QStringLiteral("127.0.0.1:443")};
        m_standin = std::make_unique<StandinProcess>(options);
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void init() {
        QVERIFY(m_standin->reset());
        m_relay = std::make_unique<StallingRelay>(kRelayAddress, 443, QHostAddress::LocalHost, 443);
        QVERIFY(m_relay->isListening());
        makeForwarder();
    }

    void cleanup() {
        m_forwarder.reset();
        m_relay.reset();
    }

    void aSilentlyDeadConnectionIsLeftAndNothingLaterIsLost() {
        PacedClient client;
        client.start();
        QTest::qWait(1500);
        // The client keeps asking; the query of this very moment may still
        // be on its way, so only those half a second old count.
        QCOMPARE(client.unansweredSentFrom(0, client.now() - 500), QList<quint16>());
        QCOMPARE(m_relay->connectionsAccepted(), 1);

        m_relay->stallExisting();
        const qint64 death = client.now();
        QTest::qWait(4000);
        client.stop();
        QTest::qWait(1500); // the last queries' answers

        // Answers resumed, on a fresh connection, and no query sent 2 s or
        // more after the death was lost.
        QVERIFY(client.firstAnswerFrom(death).has_value());
        QCOMPARE(client.unansweredSentFrom(death + 2000), QList<quint16>());
        QCOMPARE(m_forwarder->connectionMoves(), 1);
        QCOMPARE(m_relay->connectionsAccepted(), 2);
        qInfo("answers resumed %lld ms after the connection died (%d queries sent)",
              static_cast<long long>(*client.firstAnswerFrom(death) - death), client.sent());
    }

    void aNetworkChangeLeavesTheConnectionsAtOnce() {
        PacedClient client;
        client.start();
        QTest::qWait(1000);
        QCOMPARE(m_relay->connectionsAccepted(), 1);

        // The network goes, and the system says so.
        m_relay->stallExisting();
        const qint64 change = client.now();
        m_forwarder->dropConnections();
        QCOMPARE(m_forwarder->connectionMoves(), 1);
        QTest::qWait(2000);
        client.stop();
        QTest::qWait(1000);

        // Nothing waits for the dead connection: every query after the
        // change is answered, on the one fresh connection.
        QCOMPARE(client.unansweredSentFrom(change), QList<quint16>());
        QCOMPARE(m_relay->connectionsAccepted(), 2);
        QCOMPARE(m_forwarder->connectionMoves(), 1);
    }

    void aLiveConnectionIsKept() {
        // Steady traffic on a connection that answers moves nothing.
        PacedClient client;
        client.start();
        QTest::qWait(3000);
        client.stop();
        QTest::qWait(500);
        QCOMPARE(m_forwarder->connectionMoves(), 0);
        QCOMPARE(m_relay->connectionsAccepted(), 1);
        QCOMPARE(client.unansweredSentFrom(0), QList<quint16>());
    }
};

QTEST_GUILESS_MAIN(TstForwarderRecovery)
#include "tst_forwarder_recovery.moc"
