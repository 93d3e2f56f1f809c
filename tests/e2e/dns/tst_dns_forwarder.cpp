// The forwarder against real peers: Debian's unbound over HTTP/2 and TLS,
// kdig and the system's own resolver library as DNS clients, and a scripted
// resolver for the failure paths. Runs inside a private network namespace
// (port 53, system lookups), where the resolver file points at 127.0.0.1.
#include "core/dns/dns_forwarder.h"
#include "core/dns/dns_message.h"
#include "core/dns/dns_probe.h"
#include "core/dns/dns_tcp_framing.h"
#include "core/dns/http2_client.h"
#include "platform/name_lookup/system_name_lookup.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/dev_ca.h"
#include "tests/support/dns/fake_doh_server.h"
#include "tests/support/dns/plain_dns.h"
#include "tests/support/dns/unbound_process.h"
#include "tests/support/standin_process.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QNetworkDatagram>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>
#include <memory>

using namespace pelmora;
using namespace pelmora::test;

namespace {

// End-to-end tests that run a DnsForwarder against real and scripted DNS-over-HTTPS resolvers and
// query it from UDP and TCP sockets, kdig and the system resolver. Each test builds its forwarder
// through Rig::make and calls start() before sending queries. It then drives the forwarder from
// the same thread through helpers that poll with QTest::qWait, so the event loop keeps turning
// while a client waits. Results are judged by the forwarder's counters (answered, failed, dropped,
// inFlight) and by what the scripted resolvers report having received.
const QString kResolverHost = QStringLiteral("resolver.pelmora.test");
const QString kDemoName = QStringLiteral("demo.pelmora.test");

/// One framed query over TCP, and the framed reply's message.
std::optional<QByteArray> tcpExchange(const QString& to, const QByteArray& query, int waitMs) {
    // A fresh socket per call, so each exchange is a new TCP connection and the forwarder sees
    // exactly one framed message from it.
    QTcpSocket s;
    s.connectToHost(QHostAddress(to), 53);
    // An unconnectable listener yields nullopt after 2 s, the same result as a missing reply, so
    // callers cannot tell the two apart.
    if (!s.waitForConnected(2000))
        return std::nullopt;
    // frameMessage returns an optional; it is dereferenced unchecked, so callers must pass a
    // message small enough to frame.
    s.write(*frameMessage(query));
    QByteArray buffer;
    QElapsedTimer t;
    t.start();
    // Polls in 10 ms steps rather than blocking in waitForReadyRead: qWait spins the event loop,
    // which the forwarder on this thread needs to read the query and write the reply.
    while (t.elapsed() < waitMs) {
        QTest::qWait(10);
        buffer += s.readAll();
        // Bytes are accumulated across reads because a framed reply may arrive split over several
        // segments; only a complete frame ends the wait.
        if (auto message = firstFramedMessage(buffer))
            return message;
        // A peer that closes without a full frame ends the loop early instead of waiting out
        // waitMs.
        if (s.state() == QAbstractSocket::UnconnectedState)
            break;
    }
    return std::nullopt;
}

QString run(const QString& program, const QStringList& args) {
    // The forwarder answers on this very thread: keep the event loop turning
    // while the client waits for it.
    QProcess p;
    p.start(program, args);
    QElapsedTimer t;
    t.start();
    // Gives the program at most 20 s; the loop ends early as soon as it exits. Only standard
    // output is returned, and stderr is discarded.
    while (p.state() != QProcess::NotRunning && t.elapsed() < 20000)
        QTest::qWait(10);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Members are destroyed in reverse order, so the forwarder is torn down before the lookup it was
// constructed with.
struct Rig {
    SystemNameLookup lookup;
    std::unique_ptr<DnsForwarder> forwarder;

    // Replaces and destroys any forwarder this rig built before. Default Timings are used unless a
    // test passes its own.
    DnsForwarder& make(const QString& url, QList<BootstrapAddress> bootstrap,
                       std::optional<QString> ca = std::nullopt, DnsForwarder::Timings t = {}) {
        DnsForwarder::Config c;
        c.resolverUrl = QUrl(url);
        c.bootstrap = std::move(bootstrap);
        c.extraCaPath = std::move(ca);
        c.timings = t;
        forwarder = std::make_unique<DnsForwarder>(c, lookup);
        return *forwarder;
    }
};

QByteArray randomBytes(int size) {
    // A fixed seed makes the "random" bytes identical on every run, so a failing row reproduces
    // exactly.
    QRandomGenerator generator(20261215);
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

BootstrapAddress boot(const char* address) {
    return {QHostAddress(QString::fromLatin1(address)), kResolverHost};
}

} // namespace

class TstDnsForwarder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFile::exists(QStringLiteral("/etc/resolv.conf")), "no resolver file");
        // One development CA for the whole run; its server certificate and key are handed to
        // unbound and its root to the forwarder as the extra trust path.
        m_ca = std::make_unique<DevCa>();
    }

    void unboundOverHttp2AnswersByteForByte() {
        UnboundProcess unbound({m_ca->serverPem(),
                                m_ca->serverKey(),
                                8443,
                                5300,
                                {QStringLiteral("demo.pelmora.test. 300 IN A 127.0.0.80"),
                                 QStringLiteral("resolver.pelmora.test. 300 IN A 127.0.0.1")}});
        QVERIFY(unbound.start());
        Rig rig;
        DnsForwarder& f = rig.make(unbound.dohUrl(), {boot("127.0.0.1")}, m_ca->caPem());
        QVERIFY(await(f.start()));
        QCOMPARE(f.boundAddress(), std::optional<QString>(QStringLiteral("127.0.0.1")));
        // Required for the ::1 exchange below to reach the forwarder.
        QVERIFY(f.hasIPv6());
        QVERIFY(await(f.warmUp()));
        QCOMPARE(f.answered() + f.failed(), 0); // the warm-up does not count

        // What the resolver itself says for the query, asked directly.
        const QByteArray query = dnsProbeQuery(0x1234, kDemoName);
        // Pinning host and address reproduces the forwarder's own connection, so expected.body is
        // the exact byte sequence a faithful relay must return.
        Http2Client direct({.pinnedHost = kResolverHost,
                            .pinnedAddress = QStringLiteral("127.0.0.1"),
                            .extraCaPath = m_ca->caPem()});
        const HttpResult expected = await(direct.post(
            QUrl(unbound.dohUrl()),
            {{"content-type", "application/dns-message"}, {"accept", "application/dns-message"}},
            query));
        QCOMPARE(expected.status, 200);
        // More than the 12-byte header alone, so the reference reply holds at least a question.
        QVERIFY(expected.body.size() > 12);

        QCOMPARE(udpExchange(QStringLiteral("127.0.0.1"), query, 5000),
                 std::optional<QByteArray>(expected.body));
        QCOMPARE(tcpExchange(QStringLiteral("127.0.0.1"), query, 5000),
                 std::optional<QByteArray>(expected.body));
        QCOMPARE(udpExchange(QStringLiteral("::1"), query, 5000),
                 std::optional<QByteArray>(expected.body));
        // The UDP, TCP and IPv6 exchanges count once each.
        QCOMPARE(f.answered(), 3);

        // Real DNS clients: kdig over UDP and TCP, and the system resolver.
        QCOMPARE(run(QStringLiteral("kdig"),
                     {QStringLiteral("@127.0.0.1"), kDemoName, QStringLiteral("+short")})
                     .trimmed(),
                 QStringLiteral("127.0.0.80"));
        // +tcp makes kdig use the TCP listener, while the call above goes over UDP.
        QCOMPARE(run(QStringLiteral("kdig"), {QStringLiteral("@127.0.0.1"), kDemoName,
                                              QStringLiteral("+tcp"), QStringLiteral("+short")})
                     .trimmed(),
                 QStringLiteral("127.0.0.80"));
        // ahostsv4 goes through the C library resolver, which reads the resolver file and so
        // reaches the forwarder on 127.0.0.1.
        const QString viaSystem =
            run(QStringLiteral("getent"), {QStringLiteral("ahostsv4"), kDemoName});
        QVERIFY2(viaSystem.startsWith(QStringLiteral("127.0.0.80")), qPrintable(viaSystem));
        QVERIFY(run(QStringLiteral("getent"), {QStringLiteral("hosts"), kDemoName})
                    .startsWith(QStringLiteral("127.0.0.80")));
        // Both probes are awaited after the client traffic, and the failed counter stays at zero.
        QVERIFY(await(f.systemLookupReachesUs()));
        QVERIFY(await(f.selfTest()));
        QCOMPARE(f.failed(), 0);
    }

    void standinResolverAnswersThroughTheForwarder() {
        StandinProcess standin;
        QVERIFY2(standin.isRunning(), qPrintable(standin.errorString()));
        const QUrl url = standin.dohUrl(QStringLiteral("/dns-query/device-7"));
        Rig rig;
        DnsForwarder& f = rig.make(url.toString(), {boot("127.0.0.1")}, standin.caPath());
        QVERIFY(await(f.start()));
        QVERIFY(await(f.warmUp()));

        const QByteArray query = dnsProbeQuery(0x2468, kDemoName);
        Http2Client direct({.pinnedHost = kResolverHost,
                            .pinnedAddress = QStringLiteral("127.0.0.1"),
                            .extraCaPath = standin.caPath()});
        const HttpResult expected = await(direct.post(
            url,
            {{"content-type", "application/dns-message"}, {"accept", "application/dns-message"}},
            query));
        QCOMPARE(expected.status, 200);
        QCOMPARE(udpExchange(QStringLiteral("127.0.0.1"), query, 5000),
                 std::optional<QByteArray>(expected.body));
        QCOMPARE(tcpExchange(QStringLiteral("127.0.0.1"), query, 5000),
                 std::optional<QByteArray>(expected.body));

        // The stand-in saw each query over HTTP/2, on the device's path,
        // under the resolver's name (not the address it was sent to).
        const QJsonArray seen = standin.queries();
        QCOMPARE(seen.size(), 4); // warm-up, direct, UDP, TCP
        for (const QJsonValue& q : seen) {
            // The host header may carry a port; only the part before the colon is compared with
            // the resolver's name.
            QCOMPARE(q[QLatin1String("http")].toString(), QStringLiteral("h2"));
            QCOMPARE(q[QLatin1String("path")].toString(), QStringLiteral("/dns-query/device-7"));
            QCOMPARE(q[QLatin1String("host")].toString().section(QLatin1Char(':'), 0, 0),
                     kResolverHost);
        }
        // Index 2 is the UDP query in the order listed above; it must carry the queried name, not
        // that of the warm-up probe.
        QCOMPARE(seen.at(2)[QLatin1String("name")].toString(), kDemoName);
        QCOMPARE(standin.unexpected(), QJsonArray());

        // Its faults reach the forwarder's failure path.
        QVERIFY(standin.setFault(StandinFault::httpStatus(403, 1)));
        // A short 1 s wait, since no reply is expected; the failure is counted asynchronously,
        // hence the QTRY on the counter.
        QVERIFY(!udpExchange(QStringLiteral("127.0.0.1"), query, 1000));
        QTRY_COMPARE(f.failed(), 1);
        QCOMPARE(f.lastError(),
                 std::optional<QString>(QStringLiteral("resolver answered HTTP 403")));
        QVERIFY(udpExchange(QStringLiteral("127.0.0.1"), query, 5000));
    }

    void tlsThatCannotBeVerifiedGivesNoAnswer_data() {
        QTest::addColumn<QString>("which");
        QTest::newRow("wrong name") << "wrong-name";
        QTest::newRow("expired") << "expired";
        QTest::newRow("untrusted root") << "untrusted";
    }
    void tlsThatCannotBeVerifiedGivesNoAnswer() {
        QFETCH(QString, which);
        StandinOptions options;
        if (which != QLatin1String("untrusted"))
            options.certificate = which;
        StandinProcess standin(options);
        QVERIFY2(standin.isRunning(), qPrintable(standin.errorString()));
        Rig rig;
        // "untrusted": the stand-in's CA is simply not added to the trust.
        const std::optional<QString> ca =
            which == QLatin1String("untrusted") ? std::nullopt : std::optional(standin.caPath());
        DnsForwarder& f = rig.make(standin.dohUrl().toString(), {boot("127.0.0.1")}, ca);
        // Starting only binds the listener, so it succeeds even though TLS to the resolver cannot
        // be verified.
        QVERIFY(await(f.start()));
        QVERIFY(!await(f.warmUp()));
        QVERIFY(f.lastError().has_value());
        // A client query meets the same failed handshake, so nothing comes back and exactly one
        // failure is counted.
        QVERIFY(!udpExchange(QStringLiteral("127.0.0.1"), dnsProbeQuery(7, kDemoName), 1500));
        QTRY_COMPARE(f.failed(), 1);
        QCOMPARE(f.answered(), 0);
        // The handshake failed before any query was sent.
        QCOMPARE(standin.queries(), QJsonArray());
    }

    void bindsTheFirstFreeCandidate() {
        FakeDohServer doh;
        QUdpSocket holder1;
        QVERIFY(holder1.bind(QHostAddress(QStringLiteral("127.0.0.1")), 53));
        {
            Rig rig;
            DnsForwarder& f = rig.make(doh.url(), {});
            QVERIFY(await(f.start()));
            QCOMPARE(f.boundAddress(), std::optional<QString>(QStringLiteral("127.0.0.2")));
            QVERIFY(udpExchange(QStringLiteral("127.0.0.2"), dnsProbeQuery(1, kDemoName), 3000));
        }
        // A TCP holder counts as well, and the UDP socket bound before it is
        // let go again.
        QTcpServer holder2;
        // holder1 is still alive, so both of the first two candidates are taken, one on UDP and
        // one on TCP only.
        QVERIFY(holder2.listen(QHostAddress(QStringLiteral("127.0.0.2")), 53));
        {
            Rig rig;
            DnsForwarder& f = rig.make(doh.url(), {});
            QVERIFY(await(f.start()));
            QCOMPARE(f.boundAddress(), std::optional<QString>(QStringLiteral("127.0.0.53")));
            // stop() clears the bound address, so boundAddress is nullopt afterwards.
            f.stop();
            QCOMPARE(f.boundAddress(), std::nullopt);
        }
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress(QStringLiteral("127.0.0.2")), 53));
        probe.close();

        QUdpSocket holder3;
        QVERIFY(holder3.bind(QHostAddress(QStringLiteral("127.0.0.53")), 53));
        Rig rig;
        DnsForwarder& f = rig.make(doh.url(), {});
        // With all three holders alive every candidate fails, and start reports false instead of
        // binding elsewhere.
        QVERIFY(!await(f.start()));
        QCOMPARE(f.boundAddress(), std::nullopt);
        // One message per failed candidate, joined by "; " in the order tried, so a split yields
        // exactly three parts.
        const QStringList parts = f.bindError().value_or(QString()).split(QStringLiteral("; "));
        QCOMPARE(parts.size(), 3);
        QVERIFY2(parts[0].startsWith(QStringLiteral("bind 127.0.0.1:53 failed: ")),
                 qPrintable(parts[0]));
        QVERIFY2(parts[1].startsWith(QStringLiteral("bind 127.0.0.2:53 failed: ")),
                 qPrintable(parts[1]));
        QVERIFY2(parts[2].startsWith(QStringLiteral("bind 127.0.0.53:53 failed: ")),
                 qPrintable(parts[2]));
        // With no bound listener the self-test fails.
        QVERIFY(!await(f.selfTest()));
    }

    void resolverFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lastError");
        QTest::addColumn<int>("requests");
        using K = FakeDohServer::Reply::Kind;
        // Each row sets the HTTP status, the reply kind, the exact lastError text and how many
        // requests the fake resolver must have received.
        QTest::newRow("HTTP 403") << 403 << int(K::respond) << "resolver answered HTTP 403" << 1;
        QTest::newRow("HTTP 500") << 500 << int(K::respond) << "resolver answered HTTP 500" << 1;
        // A connection that stays quiet with the query waiting is judged
        // dead: the query goes out once more, on a fresh one.
        QTest::newRow("silent") << 0 << int(K::silent) << "resolver did not answer within 6s" << 2;
    }
    void resolverFailures() {
        QFETCH(int, status);
        QFETCH(int, kind);
        QFETCH(QString, lastError);
        QFETCH(int, requests);
        FakeDohServer doh;
        // Every request gets the same scripted reply; kind and status come from the row, and the
        // body is empty.
        doh.setScript([&](const QByteArray&) {
            return FakeDohServer::Reply{FakeDohServer::Reply::Kind(kind), status, {}};
        });
        Rig rig;
        DnsForwarder& f = rig.make(doh.url(), {});
        QVERIFY(await(f.start()));
        // Only 500 ms, because no reply is expected; the failure itself is counted later.
        QVERIFY(!udpExchange(QStringLiteral("127.0.0.1"), dnsProbeQuery(9, kDemoName), 500));
        // Nine seconds covers the silent row, whose exchange is abandoned after 6 s and then
        // retried once on a new connection.
        QTRY_COMPARE_WITH_TIMEOUT(f.failed(), 1, 9000);
        QCOMPARE(f.answered(), 0);
        QCOMPARE(f.lastError(), std::optional<QString>(lastError));
        QCOMPARE(doh.requests(), requests);
        // The request posted to the resolver carries the DNS wire-format media type.
        QCOMPARE(doh.contentTypes().value(0), QByteArray("application/dns-message"));
    }

    void replyIsForwardedWholeAndUnchanged() {
        // The query's header and question, then bytes that are not even
        // sensible records, 1,000 in all: the forwarder looks no further.
        FakeDohServer doh;
        doh.setScript([&](const QByteArray& q) {
            QByteArray reply = q;
            // The padding assumes the probe query is shorter than 1,000 bytes; the reply starts
            // with the query's own header and question, so it matches.
            reply.append(1000 - q.size(), '\x5a');
            return FakeDohServer::Reply{FakeDohServer::Reply::Kind::respond, 200, reply};
        });
        Rig rig;
        DnsForwarder& f = rig.make(doh.url(), {});
        QVERIFY(await(f.start()));
        const QByteArray query = dnsProbeQuery(0xBEEF, kDemoName);
        const auto reply = udpExchange(QStringLiteral("127.0.0.1"), query, 3000);
        QVERIFY(reply);
        // A 1,000-byte datagram, larger than the 512 bytes plain DNS over UDP allows, arrives
        // whole: the forwarder neither truncates nor rewrites it.
        QCOMPARE(reply->size(), 1000);
        QCOMPARE(doh.queries().value(0), query); // posted unchanged, id included
    }

    void onlyTheAnswerToTheQueryReachesTheClient_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("relayed");
        using K = FakeDohServer::Reply::Kind;
        const QByteArray dns("application/dns-message");
        // Only the last two rows are relayed: DNS names compare case-insensitively, and a
        // media-type parameter leaves the type itself unchanged.
        QTest::newRow("HTML page")
            << int(K::respond) << 200 << QByteArray("text/html") << "html" << false;
        QTest::newRow("64 random bytes") << int(K::respond) << 200 << dns << "random" << false;
        QTest::newRow("5-byte body") << int(K::respond) << 200 << dns << "short" << false;
        QTest::newRow("another id") << int(K::respond) << 200 << dns << "other id" << false;
        QTest::newRow("another question")
            << int(K::respond) << 200 << dns << "other question" << false;
        QTest::newRow("another type") << int(K::respond) << 200 << dns << "other type" << false;
        QTest::newRow("octet stream")
            << int(K::respond) << 200 << QByteArray("application/octet-stream") << "echo" << false;
        QTest::newRow("HTTP 500") << int(K::respond) << 500 << dns << "echo" << false;
        QTest::newRow("hang") << int(K::silent) << 0 << dns << "echo" << false;
        QTest::newRow("close") << int(K::close) << 0 << dns << "echo" << false;
        QTest::newRow("name in other case")
            << int(K::respond) << 200 << dns << "upper case" << true;
        QTest::newRow("type with parameter")
            << int(K::respond) << 200 << QByteArray("application/dns-message; x=1") << "echo"
            << true;
    }
    void onlyTheAnswerToTheQueryReachesTheClient() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, body);
        QFETCH(bool, relayed);
        FakeDohServer doh;
        // scripted and body are captured by reference; doh and its script are destroyed at the end
        // of this function, before these locals go.
        bool scripted = true;
        doh.setScript([&](const QByteArray& q) {
            if (!scripted)
                return FakeDohServer::echo(q);
            QByteArray reply = q;
            if (body == QLatin1String("html"))
                reply = "<!DOCTYPE html><html><body>Blocked</body></html>";
            else if (body == QLatin1String("random"))
                reply = randomBytes(64);
            else if (body == QLatin1String("short"))
                reply = q.left(5);
            else if (body == QLatin1String("other id"))
                reply[1] = char(reply[1] ^ 1);
            else if (body == QLatin1String("other question"))
                reply = dnsProbeQuery(dnsMessageId(q), QStringLiteral("other.pelmora.test"));
            else if (body == QLatin1String("other type"))
                reply[reply.size() - 3] = 28; // AAAA instead of A
            else if (body == QLatin1String("upper case"))
                reply = reply.left(12) + reply.mid(12).toUpper();
            return FakeDohServer::Reply{FakeDohServer::Reply::Kind(kind), status, reply,
                                        contentType};
        });
        Rig rig;
        DnsForwarder::Timings t;
        // A short wait lets the "hang" row fail in half a second instead of the default.
        t.dohWait = std::chrono::milliseconds(500);
        DnsForwarder& f = rig.make(doh.url(), {}, std::nullopt, t);
        QVERIFY(await(f.start()));
        const QByteArray query = dnsProbeQuery(0x3131, kDemoName);

        { // over UDP: an answer is sent the moment it is counted
            QUdpSocket client;
            QVERIFY(client.bind(QHostAddress(QHostAddress::LocalHost), 0));
            client.writeDatagram(query, QHostAddress(QHostAddress::LocalHost), 53);
            // The UDP exchange is settled once it is counted either way; the datagram check then
            // retries until it matches the row.
            QTRY_COMPARE(f.answered() + f.failed(), 1);
            QCOMPARE(f.answered(), relayed ? 1 : 0);
            QTRY_COMPARE(client.hasPendingDatagrams(), relayed);
        }
        { // over TCP: the connection closes with or without the answer
            QTcpSocket client;
            client.connectToHost(QHostAddress(QHostAddress::LocalHost), 53);
            QVERIFY(client.waitForConnected(2000));
            client.write(*frameMessage(query));
            // For TCP the end of the exchange shows as the forwarder closing the connection, after
            // which the counters hold two exchanges.
            QTRY_COMPARE(client.state(), QAbstractSocket::UnconnectedState);
            QCOMPARE(f.answered() + f.failed(), 2);
            QCOMPARE(f.answered(), relayed ? 2 : 0);
            QCOMPARE(client.readAll().isEmpty(), !relayed);
        }
        // Replies rejected here count as failures, not drops; dropped counts only client messages
        // the forwarder refuses to send on, as the next test shows.
        QCOMPARE(f.dropped(), 0);

        scripted = false; // the resolver recovers: the next query is answered
        // With scripted false the resolver echoes, so the relayed reply equals the query byte for
        // byte.
        QCOMPARE(udpExchange(QStringLiteral("127.0.0.1"), query, 5000),
                 std::optional<QByteArray>(query));
    }

    void messagesThatCannotBeQueriesCostNoRequest_data() {
        QTest::addColumn<QByteArray>("message");
        QByteArray response = dnsProbeQuery(0x5151, kDemoName);
        // Setting the top bit of the third byte raises the DNS QR flag, so the message reads as a
        // response rather than a query.
        response[2] = char(quint8(response[2]) | 0x80);
        QByteArray noQuestion = dnsProbeQuery(0x5252, kDemoName).left(12);
        // Cut to the header and with the low byte of the question count cleared, the message
        // claims no question at all.
        noQuestion[5] = 0;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("1 byte") << QByteArray(1, '\x01');
        QTest::newRow("11 bytes") << dnsProbeQuery(0x5353, kDemoName).left(11);
        QTest::newRow("response") << response;
        QTest::newRow("no question") << noQuestion;
        QTest::newRow("question cut short") << dnsProbeQuery(0x5454, kDemoName).chopped(3);
        // 65,000 bytes still fits in one UDP datagram and under the two-byte TCP length limit, so
        // it reaches the forwarder whole on both transports.
        QTest::newRow("65,000 bytes of noise") << QByteArray(65000, '\x5a');
    }
    void messagesThatCannotBeQueriesCostNoRequest() {
        QFETCH(QByteArray, message);
        FakeDohServer doh;
        Rig rig;
        DnsForwarder& f = rig.make(doh.url(), {});
        QVERIFY(await(f.start()));
        const QByteArray query = dnsProbeQuery(0x6161, kDemoName);

        // Over UDP, in order on one socket: once the query after it is
        // answered, the message before it has been dealt with.
        QUdpSocket client;
        QVERIFY(client.bind(QHostAddress(QHostAddress::LocalHost), 0));
        client.writeDatagram(message, QHostAddress(QHostAddress::LocalHost), 53);
        // Both datagrams leave the same socket, so the valid query after the bad message acts as a
        // marker: its answer means the bad one was already handled.
        client.writeDatagram(query, QHostAddress(QHostAddress::LocalHost), 53);
        QTRY_VERIFY(client.hasPendingDatagrams());
        QCOMPARE(client.receiveDatagram().data(), query);
        // The bad message is counted as dropped, not failed, and it caused no request to the
        // resolver.
        QCOMPARE(f.dropped(), 1);

        { // over TCP: the connection is closed without an answer
            QTcpSocket tcp;
            tcp.connectToHost(QHostAddress(QHostAddress::LocalHost), 53);
            QVERIFY(tcp.waitForConnected(2000));
            tcp.write(*frameMessage(message));
            QTRY_COMPARE(tcp.state(), QAbstractSocket::UnconnectedState);
            QVERIFY(tcp.readAll().isEmpty());
        }
        QCOMPARE(f.dropped(), 2);
        // Across both transports the resolver saw only the valid query, sent once.
        QCOMPARE(doh.queries(), QList<QByteArray>{query});
        QCOMPARE(f.answered(), 1);
        QCOMPARE(f.failed(), 0);
    }

    void aFloodStaysWithinTheCapAndAFreshQueryGoesOut() {
        FakeDohServer doh;
        bool hang = true;
        doh.setScript([&](const QByteArray& q) {
            return hang ? FakeDohServer::Reply{FakeDohServer::Reply::Kind::silent, 0, {}}
                        : FakeDohServer::echo(q);
        });
        Rig rig;
        DnsForwarder::Timings t;
        // A cap of 64 concurrent resolver exchanges; 3 × 64 = 192 queries are sent, so 128 must be
        // pushed out.
        t.maxInFlight = 64;
        // Exchanges the resolver hangs would hold on this long: far longer
        // than the fresh query below is waited for.
        t.dohWait = std::chrono::minutes(2);
        DnsForwarder& f = rig.make(doh.url(), {}, std::nullopt, t);
        QVERIFY(await(f.start()));

        QUdpSocket flood;
        QVERIFY(flood.bind(QHostAddress(QHostAddress::LocalHost), 0));
        const int sent = 3 * t.maxInFlight;
        for (int i = 0; i < sent; ++i) {
            flood.writeDatagram(dnsProbeQuery(quint16(i + 1), kDemoName),
                                QHostAddress(QHostAddress::LocalHost), 53);
            // A pause after each 16 datagrams lets the forwarder read its socket between bursts.
            if (i % 16 == 15)
                QTest::qWait(5); // the forwarder shares this thread
        }
        // The oldest were given up one by one as newer ones came.
        QTRY_COMPARE(f.failed(), sent - t.maxInFlight);
        QCOMPARE(f.inFlight(), t.maxInFlight);
        // The peak equals the cap, so the number in flight never went above 64, even for a moment.
        QCOMPARE(f.peakInFlight(), t.maxInFlight);
        QCOMPARE(f.answered(), 0);

        hang = false;
        const QByteArray fresh = dnsProbeQuery(0x7777, kDemoName);
        // The fresh query is answered although the cap is full, so it displaces a hung exchange
        // instead of being refused.
        QCOMPARE(udpExchange(QStringLiteral("127.0.0.1"), fresh, 5000),
                 std::optional<QByteArray>(fresh));
        QCOMPARE(f.peakInFlight(), t.maxInFlight);
        f.stop(); // what is still in flight ends with the client
        // stop() ends the held exchanges, and the in-flight count drains to zero without waiting
        // for the resolver.
        QTRY_COMPARE(f.inFlight(), 0);
    }

    void probesJudgeTheReply_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("warmUp");
        QTest::addColumn<bool>("selfTest");
        // Going by the rows, the warm-up accepts the 12-byte reply that the self-test rejects, and
        // both reject the 4-byte one.
        QTest::newRow("echo") << QByteArray() << true << true;
        QTest::newRow("short reply") << QByteArray("\x7a\x5c\x81\x80", 4) << false << false;
        QTest::newRow("wrong id") << QByteArray("\x12\x34\x81\x80\0\1\0\0\0\0\0\0", 12) << true
                                  << false;
    }
    void probesJudgeTheReply() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, warmUp);
        QFETCH(bool, selfTest);
        FakeDohServer doh;
        doh.setScript([&](const QByteArray& q) {
            return reply.isEmpty()
                       ? FakeDohServer::echo(q)
                       : FakeDohServer::Reply{FakeDohServer::Reply::Kind::respond, 200, reply};
        });
        Rig rig;
        DnsForwarder& f = rig.make(doh.url(), {});
        // The self-test needs a bound listener; before start it fails without contacting the
        // resolver.
        QVERIFY(!await(f.selfTest())); // before start: nothing is sent
        QCOMPARE(doh.requests(), 0);
        QVERIFY(await(f.start()));
        QCOMPARE(await(f.warmUp()), warmUp);
        QCOMPARE(await(f.selfTest()), selfTest);
        // The warm-up's probe asks for the resolver's own name with id 0x5A7C.
        QCOMPARE(doh.queries().value(0), dnsProbeQuery(0x5A7C, QStringLiteral("127.0.0.1")));
        // Only the self-test went through the listener, and a reply that is
        // not its answer never reached it.
        QCOMPARE(f.answered() + f.failed(), 1);
        QCOMPARE(f.answered(), selfTest ? 1 : 0);
    }

    void warmUpGivesUpAtItsLimit() {
        FakeDohServer doh;
        doh.setScript([](const QByteArray&) {
            return FakeDohServer::Reply{FakeDohServer::Reply::Kind::silent, 0, {}};
        });
        Rig rig;
        DnsForwarder::Timings t;
        // Caps the warm-up's own wait; the silent resolver would otherwise hold the probe until
        // the general exchange time-out.
        t.warmUpLimit = std::chrono::milliseconds(300);
        DnsForwarder& f = rig.make(doh.url(), {}, std::nullopt, t);
        QVERIFY(await(f.start()));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!await(f.warmUp()));
        // Ten times the limit leaves slack for a loaded machine while still catching a warm-up
        // that ignores it.
        QVERIFY2(clock.elapsed() < 3000, "the warm-up waited for the resolver's own time-out");
        f.stop(); // the probe still in flight ends with the client
    }

    void stepsOverToTheNextBootstrapAddressOnce() {
        FakeDohServer doh(QHostAddress(QStringLiteral("127.0.0.1")));
        // A URL with the resolver's name means the address must come from the bootstrap list.
        const QString url = doh.url(kResolverHost);
        {
            Rig rig; // first address refuses connections, second answers
            DnsForwarder& f = rig.make(url, {boot("127.0.0.9"), boot("127.0.0.1")});
            QVERIFY(await(f.start()));
            QVERIFY(udpExchange(QStringLiteral("127.0.0.1"), dnsProbeQuery(1, kDemoName), 5000));
            // The step to the second address happens within the first query, which still succeeds
            // and leaves no lastError.
            QCOMPARE(f.bootstrapIndex(), 1);
            QCOMPARE(f.lastError(), std::nullopt);
            QVERIFY(udpExchange(QStringLiteral("127.0.0.1"), dnsProbeQuery(2, kDemoName), 5000));
            // The chosen index sticks for later queries instead of trying the first address again.
            QCOMPARE(f.bootstrapIndex(), 1);
            QCOMPARE(f.answered(), 2);
        }
        {
            Rig rig; // both refuse: one step, then no more
            DnsForwarder& f = rig.make(url, {boot("127.0.0.9"), boot("127.0.0.10")});
            QVERIFY(await(f.start()));
            QVERIFY(!udpExchange(QStringLiteral("127.0.0.1"), dnsProbeQuery(1, kDemoName), 1500));
            QTRY_COMPARE(f.failed(), 1);
            // The error names both attempts, joined by "; then ", because the first query stepped
            // once.
            QVERIFY(f.lastError().value_or(QString()).contains(QStringLiteral("; then ")));
            QVERIFY(!udpExchange(QStringLiteral("127.0.0.1"), dnsProbeQuery(2, kDemoName), 1500));
            QTRY_COMPARE(f.failed(), 2);
            // The second query tries only the address it stepped to and does not wrap around, so
            // its error names one attempt.
            QCOMPARE(f.bootstrapIndex(), 1);
            QVERIFY(!f.lastError().value_or(QString()).contains(QStringLiteral("; then ")));
        }
        {
            Rig rig; // one address: no retry at all
            DnsForwarder& f = rig.make(url, {boot("127.0.0.9")});
            QVERIFY(await(f.start()));
            QVERIFY(!udpExchange(QStringLiteral("127.0.0.1"), dnsProbeQuery(1, kDemoName), 1500));
            QTRY_COMPARE(f.failed(), 1);
            QVERIFY(!f.lastError().value_or(QString()).contains(QStringLiteral("; then ")));
        }
        // Only the first rig's two queries ever reached the resolver.
        QCOMPARE(doh.requests(), 2);
    }

    void hostileTcpClientsCannotHurtIt() {
        FakeDohServer doh;
        Rig rig;
        DnsForwarder::Timings t;
        // Connections that stay silent are closed after half a second, which bounds the stalled
        // client below.
        t.tcpIdle = std::chrono::milliseconds(500);
        DnsForwarder& f = rig.make(doh.url(), {}, std::nullopt, t);
        QVERIFY(await(f.start()));
        const QHostAddress at(QStringLiteral("127.0.0.1"));
        const QByteArray query = dnsProbeQuery(0x4242, kDemoName);
        const QByteArray framed = *frameMessage(query);

        { // the length prefix split across writes, then the rest in pieces
            QTcpSocket s;
            s.connectToHost(at, 53);
            QVERIFY(s.waitForConnected(2000));
            // The first piece is a lone byte, which splits the two-byte length prefix; the rest
            // follows in 5-byte pieces with pauses, so the forwarder must assemble across reads.
            QList<QByteArray> pieces{framed.left(1)};
            for (qsizetype i = 1; i < framed.size(); i += 5)
                pieces << framed.mid(i, 5);
            for (const QByteArray& piece : pieces) {
                s.write(piece);
                s.flush();
                QTest::qWait(20);
            }
            QByteArray got;
            QTRY_VERIFY((got += s.readAll(), firstFramedMessage(got).has_value()));
            // The default fake resolver echoes, so the answer is the query itself.
            QCOMPARE(*firstFramedMessage(got), query);
        }
        { // two messages on one connection: only the first is answered
            QTcpSocket s;
            s.connectToHost(at, 53);
            QVERIFY(s.waitForConnected(2000));
            s.write(framed + *frameMessage(dnsProbeQuery(0x4343, kDemoName)));
            QByteArray got;
            // Reads while waiting, since the reply may arrive before the close; the final readAll
            // picks up anything left after it.
            QTRY_COMPARE((got += s.readAll(), s.state()), QAbstractSocket::UnconnectedState);
            got += s.readAll();
            // Only the first frame's echo came back; the second message got no answer before the
            // connection was closed.
            QCOMPARE(got, framed);
        }
        // Everything below is malformed or abandoned, so these counters must not move.
        const qint64 countedBefore = f.answered() + f.failed();
        { // a prefix, then close; garbage; a lone byte; a client that stalls
            for (const QByteArray& junk :
                 {QByteArray("\x00\x20", 2), QByteArray("\xff\xff garbage that never ends"),
                  QByteArray("\x01", 1)}) {
                QTcpSocket s;
                s.connectToHost(at, 53);
                QVERIFY(s.waitForConnected(2000));
                s.write(junk);
                s.flush();
                s.close();
            }
            QTcpSocket stall;
            stall.connectToHost(at, 53);
            QVERIFY(stall.waitForConnected(2000));
            // The stall sends only a length prefix and then waits; the idle timer, not the client,
            // ends the connection.
            stall.write("\x00\x30", 2);
            // Let go after the idle limit.
            QTRY_COMPARE(stall.state(), QAbstractSocket::UnconnectedState);
        }
        { // 1,000 connections opened and dropped
            for (int i = 0; i < 1000; ++i) {
                QTcpSocket s;
                s.connectToHost(at, 53);
                s.waitForConnected(2000);
                // abort() resets at once without a graceful close, and the forwarder must not
                // count or keep state for these.
                s.abort();
                if (i % 50 == 0)
                    QTest::qWait(1); // the forwarder shares this thread
            }
        }
        // Gives the forwarder a moment to process the pending closes before the counters are
        // compared.
        QTest::qWait(100);
        QCOMPARE(f.answered() + f.failed(), countedBefore);
        // Both transports still answer afterwards, so none of the abuse left a listener stuck.
        QCOMPARE(tcpExchange(QStringLiteral("127.0.0.1"), query, 3000),
                 std::optional<QByteArray>(query));
        QCOMPARE(udpExchange(QStringLiteral("127.0.0.1"), query, 3000),
                 std::optional<QByteArray>(query));
    }

private:
    // Built once in initTestCase and kept for every test; only the unbound test uses it.
    std::unique_ptr<DevCa> m_ca;
};

// Runs the tests with a core application only, since no widgets are involved.
QTEST_GUILESS_MAIN(TstDnsForwarder)
#include "tst_dns_forwarder.moc"
