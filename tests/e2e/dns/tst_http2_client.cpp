// The DNS-over-HTTPS client's own connection handling, against scripted
// HTTP/2 servers on loopback: many requests share one connection, a
// connection that ends or idles is replaced, and a peer that will not speak
// HTTP/2 or sends too much is a clear failure, never a reply.
#include "core/dns/http2_client.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/dev_ca.h"
#include "tests/support/dns/fake_doh_server.h"

#include <QSslKey>
#include <QSslServer>
#include <QTest>
#include <vector>

using namespace pelmora;
using namespace pelmora::test;
using namespace std::chrono_literals;

namespace {

const Http2Client::Headers kDohHeaders{{"content-type", "application/dns-message"},
                                       {"accept", "application/dns-message"}};

QByteArray queryNumbered(int n) {
    // A DNS-shaped body; the fake echoes it, so each reply names its query.
    return QByteArray::number(n).rightJustified(12, '0');
}

} // namespace

class TestHttp2Client : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aBurstSharesOneConnection() {
        FakeDohServer doh;
        Http2Client client({});
        // More requests at once than the server's limit of concurrent streams
        // (128): the rest wait in the session and go out as streams close.
        constexpr int kBurst = 300;
        std::vector<QCoro::Task<HttpResult>> tasks;
        for (int i = 0; i < kBurst; ++i)
            tasks.push_back(client.post(QUrl(doh.url()), kDohHeaders, queryNumbered(i)));
        for (int i = 0; i < kBurst; ++i) {
            const HttpResult result = await(std::move(tasks[i]));
            QCOMPARE(int(result.outcome), int(HttpResult::Outcome::completed));
            QCOMPARE(result.status, 200);
            QCOMPARE(result.body, queryNumbered(i));
            QCOMPARE(result.contentType, QByteArray("application/dns-message"));
        }
        QCOMPARE(doh.connections(), 1);
        QCOMPARE(doh.requests(), kBurst);
    }

    void anEndedConnectionIsReplaced_data() {
        QTest::addColumn<bool>("closeFirst"); // else: idle past its lifetime
        QTest::newRow("the server closes it") << true;
        QTest::newRow("idle longer than its lifetime") << false;
    }
    void anEndedConnectionIsReplaced() {
        QFETCH(bool, closeFirst);
        FakeDohServer doh;
        int asked = 0;
        doh.setScript([&](const QByteArray& q) {
            ++asked;
            return closeFirst && asked == 1
                       ? FakeDohServer::Reply{FakeDohServer::Reply::Kind::close, 0, {}}
                       : FakeDohServer::echo(q);
        });
        Http2Client::Options options;
        options.idleLifetime = closeFirst ? 120s : 0s;
        Http2Client client(options);
        const HttpResult first = await(client.post(QUrl(doh.url()), kDohHeaders, queryNumbered(1)));
        QCOMPARE(int(first.outcome),
                 int(closeFirst ? HttpResult::Outcome::failed : HttpResult::Outcome::completed));
        if (!closeFirst)
            QTest::qWait(20); // idle, however briefly, past a lifetime of 0 s
        const HttpResult second =
            await(client.post(QUrl(doh.url()), kDohHeaders, queryNumbered(2)));
        QCOMPARE(int(second.outcome), int(HttpResult::Outcome::completed));
        QCOMPARE(second.body, queryNumbered(2));
        QCOMPARE(doh.connections(), 2);
    }

    void aRequestGivenUpLeavesTheOthersAlone_data() {
        QTest::addColumn<bool>("cancel"); // else its wait runs out
        QTest::newRow("cancelled by the caller") << true;
        QTest::newRow("its wait ran out") << false;
    }
    void aRequestGivenUpLeavesTheOthersAlone() {
        QFETCH(bool, cancel);
        FakeDohServer doh;
        doh.setScript([](const QByteArray& q) {
            return q == queryNumbered(1)
                       ? FakeDohServer::Reply{FakeDohServer::Reply::Kind::silent, 0, {}}
                       : FakeDohServer::echo(q);
        });
        Http2Client::Options options;
        options.waitLimit = 300ms;
        Http2Client client(options);
        auto canceller = std::make_shared<HttpCancel>();
        QCoro::Task<HttpResult> stuck =
            client.post(QUrl(doh.url()), kDohHeaders, queryNumbered(1), canceller);
        QTRY_COMPARE(doh.requests(), 1);
        if (cancel)
            canceller->cancel();
        const HttpResult given = await(std::move(stuck));
        QCOMPARE(int(given.outcome),
                 int(cancel ? HttpResult::Outcome::cancelled : HttpResult::Outcome::timedOut));
        QVERIFY(given.body.isEmpty());
        // The connection carries on with the next request.
        const HttpResult next = await(client.post(QUrl(doh.url()), kDohHeaders, queryNumbered(2)));
        QCOMPARE(int(next.outcome), int(HttpResult::Outcome::completed));
        QCOMPARE(next.body, queryNumbered(2));
        QCOMPARE(doh.connections(), 1);
    }

    void aReplyLargerThanADnsMessageFails() {
        FakeDohServer doh;
        doh.setScript([](const QByteArray& q) {
            return q == queryNumbered(1) ? FakeDohServer::Reply{FakeDohServer::Reply::Kind::respond,
                                                                200, QByteArray(70000, 'x')}
                                         : FakeDohServer::echo(q);
        });
        Http2Client client({});
        const HttpResult big = await(client.post(QUrl(doh.url()), kDohHeaders, queryNumbered(1)));
        QCOMPARE(int(big.outcome), int(HttpResult::Outcome::failed));
        QVERIFY2(big.error.contains(QLatin1String("larger than 65535 bytes")),
                 qPrintable(big.error));
        // The connection itself is fine: the next request goes out on it.
        const HttpResult next = await(client.post(QUrl(doh.url()), kDohHeaders, queryNumbered(2)));
        QCOMPARE(next.body, queryNumbered(2));
        QCOMPARE(doh.connections(), 1);
    }

    void aPeerThatWillNotSpeakHttp2Fails() {
        DevCa ca;
        QFile pem(ca.serverPem()), key(ca.serverKey());
        QVERIFY(pem.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(&pem, QSsl::Pem));
        tls.setPrivateKey(QSslKey(&key, QSsl::Ec, QSsl::Pem));
        QVERIFY(!tls.privateKey().isNull());
        // No ALPN at all, as an HTTP/1.1-only server: the handshake itself
        // succeeds, so only the client's own check can refuse it.
        QSslServer server;
        server.setSslConfiguration(tls);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QList<QTcpSocket*> accepted; // kept open: the client must be the one to give up
        connect(&server, &QSslServer::pendingConnectionAvailable, this, [&] {
            while (QTcpSocket* s = server.nextPendingConnection())
                accepted << s;
        });

        Http2Client client({.pinnedHost = QStringLiteral("resolver.pelmora.test"),
                            .pinnedAddress = QStringLiteral("127.0.0.1"),
                            .extraCaPath = ca.caPem()});
        const QUrl url(
            QStringLiteral("https://resolver.pelmora.test:%1/dns-query").arg(server.serverPort()));
        const HttpResult result = await(client.post(url, kDohHeaders, queryNumbered(1)));
        QCOMPARE(int(result.outcome), int(HttpResult::Outcome::failed));
        QVERIFY2(result.error.contains(QLatin1String("HTTP/2")), qPrintable(result.error));
        QVERIFY(result.body.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHttp2Client)
#include "tst_http2_client.moc"
