// The service stand-in as a real child process, driven by real clients:
// kdig over DNS-over-HTTPS (HTTP/2, TLS checked against the development CA)
// and over plain UDP and TCP, curl for HTTP/1.1 and for requests the
// stand-in must refuse. Runs inside a private network namespace
// (tests/support/netns/netns-run); every address is a loopback address and
// no client looks a name up.
#include "tests/e2e/standin/client_runs.h"
#include "tests/support/standin_process.h"
#include "tools/standin/dns_message.h"

#include <QSslSocket>
#include <QTemporaryFile>
#include <QtTest>
#include <memory>

using namespace pelmora::standin;
using namespace pelmora::test;

class TestStandin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void answersDohOverHttp2_data();
    void answersDohOverHttp2();
    void answersDohOverHttp1_data();
    void answersDohOverHttp1();
    void servesIpv6Loopback();
    void tlsCertificatesAreChecked_data();
    void tlsCertificatesAreChecked();
    void playsFaults_data();
    void playsFaults();
    void refusesAndRecordsUnexpectedRequests_data();
    void refusesAndRecordsUnexpectedRequests();
    void recordsBrokenHttp_data();
    void recordsBrokenHttp();
    void controlRefusesBadFaults_data();
    void controlRefusesBadFaults();
    void answersPlainDns_data();
    void answersPlainDns();
    void forwardsOtherNamesUpstream();
    void refusesNonLoopbackAddresses_data();
    void refusesNonLoopbackAddresses();

private:
    std::unique_ptr<StandinProcess> m_standin;
    // Set by the slots that provoke refused requests on purpose, so cleanup does not fail them for
    // the entries they expect. init clears it again before each row.
    bool m_unexpectedOnPurpose = false;
};

void TestStandin::initTestCase() {
    // Every address is a loopback address and ports are picked at run time. Outside a private
    // namespace, other processes on the machine could still collide with or observe the test, so
    // the whole run stops here.
    QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
             "run this test inside a private network namespace: "
             "tests/support/netns/netns-run -- <test binary>");
    StandinOptions options;
    // Port 0 lets the system pick a free port, which dnsPort() later reports. The shared instance
    // needs a plain DNS listener because answersPlainDns queries it over UDP and TCP.
    options.plainDns = QStringLiteral("127.0.0.1:0");
    m_standin = std::make_unique<StandinProcess>(options);
    QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
}

void TestStandin::init() {
    m_unexpectedOnPurpose = false;
    // Runs before every data row. The row-by-row counts below, such as the two queries in
    // playsFaults or the single entry onlyEntry expects, assume this reset leaves no queries,
    // unexpected requests or faults behind from earlier rows.
    QVERIFY2(m_standin->reset(), qPrintable(m_standin->errorString()));
}

void TestStandin::cleanup() {
    // A row that made no refused request on purpose must leave the unexpected list empty. If it
    // does not, the failure prints the whole list via describe().
    if (!m_unexpectedOnPurpose) {
        const QJsonArray unexpected = m_standin->unexpected();
        QVERIFY2(unexpected.isEmpty(), qPrintable(describe(unexpected)));
    }
}

void TestStandin::answersDohOverHttp2_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("addresses");

    // Each row is a name, a type, the rcode kdig should print and the addresses in its answer
    // section. An empty list, as in the NXDOMAIN row, means no answer records at all.
    QTest::newRow("demo name") << QStringLiteral("/dns-query")
                               << QStringLiteral("demo.pelmora.test") << QStringLiteral("A")
                               << QStringLiteral("NOERROR")
                               << QStringList{QStringLiteral("127.0.0.80")};
    QTest::newRow("a device's own path")
        << QStringLiteral("/dns-query/3f9c2a7e") << QStringLiteral("www.pelmora.test")
        << QStringLiteral("A") << QStringLiteral("NOERROR")
        << QStringList{QStringLiteral("127.0.0.81")};
    QTest::newRow("the resolver itself, IPv6")
        << QStringLiteral("/dns-query") << QStringLiteral("resolver.pelmora.test")
        << QStringLiteral("AAAA") << QStringLiteral("NOERROR")
        << QStringList{QStringLiteral("::1")};
    QTest::newRow("a name below the resolver")
        << QStringLiteral("/dns-query") << QStringLiteral("probe-k2j4.resolver.pelmora.test")
        << QStringLiteral("A") << QStringLiteral("NOERROR")
        << QStringList{QStringLiteral("127.0.0.1")};
    QTest::newRow("a name outside the zone")
        << QStringLiteral("/dns-query") << QStringLiteral("nowhere.pelmora.test")
        << QStringLiteral("A") << QStringLiteral("NXDOMAIN") << QStringList{};
}

void TestStandin::answersDohOverHttp2() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, status);
    QFETCH(QStringList, addresses);

    // kdigDoh supplies the server, port, TLS and DoH arguments for the given path; the query type
    // and name are appended after them.
    const ClientRun run = runClient(
        QStringLiteral("kdig"), kdigDoh(*m_standin, path) << QStringLiteral("-t") << type << name);
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    // kdig names the transport it used. Requiring HTTP/2 with POST shows that h2 was negotiated,
    // not a fallback to HTTP/1.1.
    QVERIFY2(run.output.contains(QStringLiteral("HTTP/2-POST")), qPrintable(run.output));
    QCOMPARE(dnsStatus(run.output), status);
    QCOMPARE(answerAddresses(run.output), addresses);

    const QJsonArray queries = m_standin->queries();
    const QJsonObject query = onlyEntry(queries);
    QVERIFY2(!query.isEmpty(), qPrintable(describe(queries)));
    QCOMPARE(query.value(QStringLiteral("via")).toString(), QStringLiteral("doh"));
    QCOMPARE(query.value(QStringLiteral("name")).toString(), name);
    QCOMPARE(query.value(QStringLiteral("type")).toString(), type);
    QCOMPARE(query.value(QStringLiteral("path")).toString(), path);
    QCOMPARE(query.value(QStringLiteral("peer")).toString(), QStringLiteral("127.0.0.1"));
    QCOMPARE(query.value(QStringLiteral("host")).toString(), m_standin->resolverHost());
    QCOMPARE(query.value(QStringLiteral("http")).toString(), QStringLiteral("h2"));
}

void TestStandin::answersDohOverHttp1_data() {
    // Bytes of EDNS padding added to the query. Zero leaves the bare query from buildDnsQuery.
    QTest::addColumn<int>("padding");
    // Whether curl sends "expect: 100-continue" and then must see a 100 Continue interim response
    // before the 200.
    QTest::addColumn<bool>("expectContinue");
    QTest::newRow("plain query") << 0 << false;
    // A client that waits for "100 Continue" before sending its body is told
    // to go on at once.
    QTest::newRow("padded query, body sent after 100 Continue") << 1500 << true;
}

void TestStandin::answersDohOverHttp1() {
    // A client that does not offer h2 still gets DoH, over HTTP/1.1.
    QFETCH(int, padding);
    QFETCH(bool, expectContinue);
    QByteArray query = buildDnsQuery(0x4D2E, QStringLiteral("demo.pelmora.test"), DnsType::A);
    // Appends an additional record after the question, then a padding option of the given length.
    // For 1500 bytes, rdLength is 4 + 1500 = 1504, written as 0x05 0xE0. The 4 covers the option's
    // two-byte code and two-byte length. The option length 1500 is written as 0x05 0xDC, followed
    // by 1500 zero bytes.
    if (padding > 0) {
        query[11] = 1; // one additional record: EDNS with a padding option
        // The record data holds one option, so its length is the option's four header bytes plus
        // the padding itself.
        const int rdLength = 4 + padding;
        query += QByteArray("\x00\x00\x29\x04\xD0\x00\x00\x00\x00", 9);
        query += char(rdLength >> 8);
        query += char(rdLength & 0xFF);
        query += QByteArray("\x00\x0C", 2);
        query += char(padding >> 8);
        query += char(padding & 0xFF);
        query += QByteArray(padding, '\0');
    }
    // The body goes through a file because curl's --data-binary @file sends the bytes unchanged,
    // zero bytes included.
    QTemporaryFile body;
    QVERIFY(body.open());
    body.write(query);
    body.close();
    // Left open while curl runs, so readAll below reads what curl wrote to this file name.
    QTemporaryFile reply;
    QVERIFY(reply.open());

    const QString port = QString::number(m_standin->httpsPort());
    const QString expectHeader =
        expectContinue ? QStringLiteral("expect: 100-continue") : QStringLiteral("expect:");
    const ClientRun run =
        runClient(QStringLiteral("curl"),
                  {QStringLiteral("-H"),
                   expectHeader,
                   QStringLiteral("--expect100-timeout"),
                   QStringLiteral("30"),
                   QStringLiteral("--verbose"),
                   QStringLiteral("--silent"),
                   QStringLiteral("--show-error"),
                   QStringLiteral("--http1.1"),
                   QStringLiteral("--cacert"),
                   m_standin->caPath(),
                   QStringLiteral("--resolve"),
                   QStringLiteral("resolver.pelmora.test:%1:127.0.0.1").arg(port),
                   QStringLiteral("-H"),
                   QStringLiteral("content-type: application/dns-message"),
                   QStringLiteral("-H"),
                   QStringLiteral("accept: application/dns-message"),
                   QStringLiteral("--data-binary"),
                   QLatin1Char('@') + body.fileName(),
                   QStringLiteral("-o"),
                   reply.fileName(),
                   QStringLiteral("-w"),
                   QStringLiteral("\nresult: %{http_code} %{http_version} %{content_type}\n"),
                   QStringLiteral("https://resolver.pelmora.test:%1/dns-query/abc").arg(port)});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("result: 200 1.1 application/dns-message")),
             qPrintable(run.output));
    // With --verbose, curl logs every response status line with a "< " prefix. That is how the
    // interim 100 shows up in the output.
    QCOMPARE(run.output.contains(QStringLiteral("< HTTP/1.1 100 Continue")), expectContinue);

    const QByteArray response = reply.readAll();
    QCOMPARE(dnsMessageId(response), std::optional<quint16>(0x4D2E));
    QCOMPARE(dnsResponseCode(response), std::optional<quint8>(0));
    // The answer's A record data sits at the very end of the reply, so its last four bytes are the
    // address.
    QCOMPARE(response.right(4), QByteArray("\x7F\x00\x00\x50", 4)); // 127.0.0.80

    const QJsonObject recorded = onlyEntry(m_standin->queries());
    QCOMPARE(recorded.value(QStringLiteral("http")).toString(), QStringLiteral("http/1.1"));
    QCOMPARE(recorded.value(QStringLiteral("path")).toString(), QStringLiteral("/dns-query/abc"));
}

void TestStandin::servesIpv6Loopback() {
    StandinOptions options;
    // Listens on both loopback families. Only [::1] is queried, to show that an IPv6 listener
    // works and records an IPv6 peer.
    options.listen = {QStringLiteral("127.0.0.1:0"), QStringLiteral("[::1]:0")};
    StandinProcess standin(options);
    QVERIFY2(standin.isRunning(), qPrintable(standin.errorString()));

    QStringList arguments = kdigDoh(standin, QStringLiteral("/dns-query"));
    arguments[0] = QStringLiteral("@::1");
    const ClientRun run =
        runClient(QStringLiteral("kdig"), arguments << QStringLiteral("demo.pelmora.test"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QCOMPARE(answerAddresses(run.output), QStringList{QStringLiteral("127.0.0.80")});
    QCOMPARE(onlyEntry(standin.queries()).value(QStringLiteral("peer")).toString(),
             QStringLiteral("::1"));
    QVERIFY(standin.unexpected().isEmpty());
}

void TestStandin::tlsCertificatesAreChecked_data() {
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("tlsHostname");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("good certificate") << QStringLiteral("server") << QString() << true;
    QTest::newRow("expired certificate") << QStringLiteral("expired") << QString() << false;
    QTest::newRow("certificate for another name")
        << QStringLiteral("wrong-name") << QString() << false;
    QTest::newRow("client expects another name")
        << QStringLiteral("server") << QStringLiteral("elsewhere.pelmora.test") << false;
}

void TestStandin::tlsCertificatesAreChecked() {
    QFETCH(QString, certificate);
    QFETCH(QString, tlsHostname);
    QFETCH(bool, accepted);

    StandinOptions options;
    options.certificate = certificate;
    StandinProcess standin(options);
    QVERIFY2(standin.isRunning(), qPrintable(standin.errorString()));

    const ClientRun run = runClient(QStringLiteral("kdig"),
                                    kdigDoh(standin, QStringLiteral("/dns-query"), tlsHostname)
                                        << QStringLiteral("demo.pelmora.test"));
    if (accepted) {
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QCOMPARE(answerAddresses(run.output), QStringList{QStringLiteral("127.0.0.80")});
        QCOMPARE(standin.queries().size(), 1);
    } else {
        // A rejected handshake must make kdig fail, mention a certificate in its output and show
        // no answer.
        QVERIFY2(run.exitCode != 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("certificate"), Qt::CaseInsensitive),
                 qPrintable(run.output));
        QVERIFY2(answerAddresses(run.output).isEmpty(), qPrintable(run.output));
        QCOMPARE(standin.queries().size(), 0);
    }
    QVERIFY(standin.unexpected().isEmpty());
}

void TestStandin::playsFaults_data() {
    QTest::addColumn<StandinFault>("fault");
    // Text kdig must print for the first query, such as an HTTP status, a parse complaint or the
    // resolved address.
    QTest::addColumn<QString>("firstOutput"); // what kdig shows for the first query
    // Lower bound on the first run's wall time. Zero means no bound; 1200 matches the delay row,
    // and 2500 shows the hang row was given up on after waiting, not refused at once.
    QTest::addColumn<int>("firstMinMs");      // the least time the first query took
    QTest::addColumn<bool>("firstAnswered");
    // For faults given a count of 1, the second query comes after the fault is used up and must be
    // answered normally. The 503 row has no count, so it goes on failing.
    QTest::addColumn<bool>("secondAnswered"); // the fault's count has run out

    QTest::newRow("403 once") << StandinFault::httpStatus(403, 1) << QStringLiteral("status: 403")
                              << 0 << false << true;
    QTest::newRow("503 for every request")
        << StandinFault::httpStatus(503) << QStringLiteral("status: 503") << 0 << false << false;
    // A one-byte body is too short for a DNS header, so kdig reports a malformed reply instead of
    // an HTTP error.
    QTest::newRow("body shorter than a DNS header")
        << StandinFault::shortBody(1) << QStringLiteral("malformed reply") << 0 << false << true;
    QTest::newRow("connection closed unanswered")
        << StandinFault::closeConnection(1) << QStringLiteral("failed to query server") << 0
        << false << true;
    QTest::newRow("never answered")
        << StandinFault::hang(1) << QStringLiteral("failed to query server") << 2500 << false
        << true;
    QTest::newRow("answered late")
        << StandinFault::delay(1200, 1) << QStringLiteral("127.0.0.80") << 1200 << true << true;
}

void TestStandin::playsFaults() {
    QFETCH(StandinFault, fault);
    QFETCH(QString, firstOutput);
    QFETCH(int, firstMinMs);
    QFETCH(bool, firstAnswered);
    QFETCH(bool, secondAnswered);

    QVERIFY2(m_standin->setFault(fault), qPrintable(m_standin->errorString()));
    // Both runs use the same arguments, so the only difference between them is how much of the
    // fault's count is left.
    const QStringList arguments = kdigDoh(*m_standin, QStringLiteral("/dns-query/dev"))
                                  << QStringLiteral("demo.pelmora.test");

    const ClientRun first = runClient(QStringLiteral("kdig"), arguments);
    QVERIFY2(first.output.contains(firstOutput), qPrintable(first.output));
    // The elapsed time goes into the failure message, so a too-fast run shows how long it actually
    // took.
    QVERIFY2(first.elapsedMs >= firstMinMs, qPrintable(QString::number(first.elapsedMs)));
    QCOMPARE(!answerAddresses(first.output).isEmpty(), firstAnswered);

    const ClientRun second = runClient(QStringLiteral("kdig"), arguments);
    QCOMPARE(!answerAddresses(second.output).isEmpty(), secondAnswered);

    // Faults act on the answer: every query was still received and recorded.
    QCOMPARE(m_standin->queries().size(), 2);
}

void TestStandin::refusesAndRecordsUnexpectedRequests_data() {
    QTest::addColumn<QString>("http");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");

    // One valid query for demo.pelmora.test with id 1. It serves as the body of the rows whose
    // refusal comes from the method, path, content type or authority rather than from the body.
    const QByteArray query = buildDnsQuery(1, QStringLiteral("demo.pelmora.test"), DnsType::A);
    const QString dnsMessage = QStringLiteral("application/dns-message");
    const QString resolver = QStringLiteral("resolver.pelmora.test");
    // The GET row carries no content type and no body, so the request is sent without either
    // header or data.
    QTest::newRow("GET on the DoH path, h2")
        << QStringLiteral("--http2") << resolver << QStringLiteral("GET")
        << QStringLiteral("/dns-query") << QString() << QByteArray() << 405;
    QTest::newRow("PUT on the DoH path, http/1.1")
        << QStringLiteral("--http1.1") << resolver << QStringLiteral("PUT")
        << QStringLiteral("/dns-query") << dnsMessage << query << 405;
    QTest::newRow("unknown path, h2")
        << QStringLiteral("--http2") << resolver << QStringLiteral("POST")
        << QStringLiteral("/resolve") << dnsMessage << query << 404;
    // /dns-query2 must be refused with 404. This means the path is not matched on its prefix
    // alone, while /dns-query/<suffix> is accepted elsewhere.
    QTest::newRow("a path that only starts like the DoH path")
        << QStringLiteral("--http1.1") << resolver << QStringLiteral("POST")
        << QStringLiteral("/dns-query2") << dnsMessage << query << 404;
    QTest::newRow("wrong content-type")
        << QStringLiteral("--http2") << resolver << QStringLiteral("POST")
        << QStringLiteral("/dns-query") << QStringLiteral("application/octet-stream") << query
        << 415;
    QTest::newRow("not a DNS message")
        << QStringLiteral("--http2") << resolver << QStringLiteral("POST")
        << QStringLiteral("/dns-query") << dnsMessage << QByteArray("\x00\x01\x02", 3) << 400;
    // A short message that claims one question whose name cannot be read to its end. It must be
    // refused with 400 and not answered.
    QTest::newRow("DNS message with a compression loop")
        << QStringLiteral("--http1.1") << resolver << QStringLiteral("POST")
        << QStringLiteral("/dns-query") << dnsMessage
        << QByteArray("\x12\x34\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00\xC0\x0C\x00\x01\x00\x01",
                      18)
        << 400;
    QTest::newRow("an address as the authority")
        << QStringLiteral("--http2") << QStringLiteral("127.0.0.1") << QStringLiteral("POST")
        << QStringLiteral("/dns-query") << dnsMessage << query << 421;
}

void TestStandin::refusesAndRecordsUnexpectedRequests() {
    QFETCH(QString, http);
    QFETCH(QString, host);
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    // Every row here is refused on purpose, so cleanup must not fail on the recorded entry.
    m_unexpectedOnPurpose = true;

    QTemporaryFile bodyFile;
    QVERIFY(bodyFile.open());
    bodyFile.write(body);
    bodyFile.close();
    const QString port = QString::number(m_standin->httpsPort());
    // --resolve maps the resolver's name to loopback, so curl looks nothing up. Sending the body
    // to /dev/null and printing only %{http_code} leaves the bare status code as the whole output,
    // which toInt() reads.
    QStringList arguments = {
        QStringLiteral("--silent"),
        QStringLiteral("--show-error"),
        http,
        QStringLiteral("--cacert"),
        m_standin->caPath(),
        QStringLiteral("--resolve"),
        QStringLiteral("resolver.pelmora.test:%1:127.0.0.1").arg(port),
        QStringLiteral("-X"),
        method,
        QStringLiteral("-o"),
        QStringLiteral("/dev/null"),
        QStringLiteral("-w"),
        QStringLiteral("%{http_code}"),
    };
    // An empty content type or body in a row means the request carries no such header or data at
    // all.
    if (!contentType.isEmpty())
        arguments << QStringLiteral("-H") << QStringLiteral("content-type: ") + contentType;
    if (!body.isEmpty())
        arguments << QStringLiteral("--data-binary") << QLatin1Char('@') + bodyFile.fileName();
    arguments << QStringLiteral("https://%1:%2%3").arg(host, port, path);

    const ClientRun run = runClient(QStringLiteral("curl"), arguments);
    // curl exits 0 on an HTTP error status unless told otherwise, so a refused request still ends
    // with exit code 0.
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QCOMPARE(run.output.toInt(), status);

    const QJsonArray unexpected = m_standin->unexpected();
    const QJsonObject entry = onlyEntry(unexpected);
    QVERIFY2(!entry.isEmpty(), qPrintable(describe(unexpected)));
    QCOMPARE(entry.value(QStringLiteral("status")).toInt(), status);
    QCOMPARE(entry.value(QStringLiteral("method")).toString(), method);
    // The target recorded for a refused request is the path from the URL, compared as given.
    QCOMPARE(entry.value(QStringLiteral("target")).toString(), path);
    QCOMPARE(entry.value(QStringLiteral("peer")).toString(), QStringLiteral("127.0.0.1"));
    QVERIFY(!entry.value(QStringLiteral("reason")).toString().isEmpty());
    // A refused request must not count as a query.
    QCOMPARE(m_standin->queries().size(), 0);
}

void TestStandin::recordsBrokenHttp_data() {
    QTest::addColumn<QByteArray>("alpn");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("reason");

    QTest::newRow("not a request line")
        << QByteArray("http/1.1") << QByteArray("HELLO THERE\r\n\r\n") << 400
        << QStringLiteral("request line");
    QTest::newRow("negative content-length")
        << QByteArray("http/1.1")
        << QByteArray("POST /dns-query HTTP/1.1\r\nHost: resolver.pelmora.test\r\n"
                      "Content-Length: -4\r\n\r\n")
        << 400 << QStringLiteral("content-length");
    QTest::newRow("header past 64 KiB")
        << QByteArray("http/1.1")
        << QByteArray("GET / HTTP/1.1\r\nX-Filler: ") + QByteArray(70000, 'a') << 431
        << QStringLiteral("64 KiB");
    // With h2 agreed, an HTTP/1.1 request line is an HTTP/2 protocol error. No HTTP status is
    // sent, which the recorded status of 0 reflects.
    QTest::newRow("HTTP/1.1 spoken after agreeing on h2")
        << QByteArray("h2") << QByteArray("GET / HTTP/1.1\r\nHost: x\r\n\r\n") << 0
        << QStringLiteral("HTTP/2 protocol error");
}

void TestStandin::recordsBrokenHttp() {
    QFETCH(QByteArray, alpn);
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QString, reason);
    m_unexpectedOnPurpose = true;

    QSslSocket socket;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Trusts only the development CA. The handshake below names the resolver host, so the
    // certificate is checked against it, as a real client would do.
    tls.setCaCertificates(QSslCertificate::fromPath(m_standin->caPath()));
    tls.setAllowedNextProtocols({alpn});
    socket.setSslConfiguration(tls);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_standin->httpsPort(),
                                  m_standin->resolverHost());
    QVERIFY2(socket.waitForEncrypted(5000), qPrintable(socket.errorString()));
    QCOMPARE(socket.sslConfiguration().nextNegotiatedProtocol(), alpn);
    socket.write(bytes);
    // The stand-in closes the connection after such a request.
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QAbstractSocket::ConnectedState && clock.elapsed() < 5000) {
        socket.waitForReadyRead(100);
        socket.readAll();
    }
    QCOMPARE(socket.state(), QAbstractSocket::UnconnectedState);

    const QJsonArray unexpected = m_standin->unexpected();
    const QJsonObject entry = onlyEntry(unexpected);
    QVERIFY2(!entry.isEmpty(), qPrintable(describe(unexpected)));
    QCOMPARE(entry.value(QStringLiteral("status")).toInt(), status);
    // The recorded reason must name what was wrong, such as the request line, the content length
    // or the 64 KiB limit.
    QVERIFY2(entry.value(QStringLiteral("reason")).toString().contains(reason),
             qPrintable(describe(unexpected)));
}

void TestStandin::controlRefusesBadFaults_data() {
    // A fault rule as JSON, sent to the control endpoint as written, without the StandinFault
    // helpers.
    QTest::addColumn<QJsonObject>("rule");
    // Text the error must contain, usually the key that was refused.
    QTest::addColumn<QString>("complaint");

    QTest::newRow("unknown action")
        << QJsonObject{{QStringLiteral("action"), QStringLiteral("explode")}}
        << QStringLiteral("action");
    QTest::newRow("status without a status")
        << QJsonObject{{QStringLiteral("action"), QStringLiteral("status")}}
        << QStringLiteral("status");
    QTest::newRow("count of zero")
        << QJsonObject{{QStringLiteral("action"), QStringLiteral("hang")},
                       {QStringLiteral("count"), 0}}
        << QStringLiteral("count");
    QTest::newRow("negative delay")
        << QJsonObject{{QStringLiteral("action"), QStringLiteral("answer")},
                       {QStringLiteral("delay_ms"), -5}}
        << QStringLiteral("delay_ms");
    QTest::newRow("unknown key") << QJsonObject{{QStringLiteral("action"), QStringLiteral("hang")},
                                                {QStringLiteral("times"), 2}}
                                 << QStringLiteral("times");
}

void TestStandin::controlRefusesBadFaults() {
    QFETCH(QJsonObject, rule);
    QFETCH(QString, complaint);
    QVERIFY(!m_standin->control("POST", QStringLiteral("/faults"), rule).has_value());
    QVERIFY2(m_standin->errorString().contains(QStringLiteral("400")),
             qPrintable(m_standin->errorString()));
    QVERIFY2(m_standin->errorString().contains(complaint), qPrintable(m_standin->errorString()));
    // A refused rule must not be installed even in part, so the fault list read back is still
    // empty after init's reset.
    const auto faults = m_standin->control("GET", QStringLiteral("/faults"));
    QVERIFY(faults.has_value());
    QVERIFY(faults->value(QStringLiteral("faults")).toArray().isEmpty());
}

void TestStandin::answersPlainDns_data() {
    QTest::addColumn<QString>("transport");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("addresses");

    // Every case runs once over UDP and once over TCP, so the row names are built with the
    // transport as a prefix.
    for (const QString& transport : {QStringLiteral("udp"), QStringLiteral("tcp")}) {
        QTest::addRow("%s: the resolver", qPrintable(transport))
            << transport << QStringLiteral("resolver.pelmora.test") << QStringLiteral("A")
            << QStringLiteral("NOERROR") << QStringList{QStringLiteral("127.0.0.1")};
        QTest::addRow("%s: the API host, IPv6", qPrintable(transport))
            << transport << QStringLiteral("api.pelmora.test") << QStringLiteral("AAAA")
            << QStringLiteral("NOERROR") << QStringList{QStringLiteral("::1")};
        QTest::addRow("%s: outside the zone", qPrintable(transport))
            << transport << QStringLiteral("example.invalid") << QStringLiteral("A")
            << QStringLiteral("NXDOMAIN") << QStringList{};
    }
}

void TestStandin::answersPlainDns() {
    QFETCH(QString, transport);
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, status);
    QFETCH(QStringList, addresses);

    // +notcp forces UDP and +tcp forces TCP. +timeout=3 and +retry=0 make a missing answer fail
    // within seconds instead of waiting through retries.
    const ClientRun run = runClient(
        QStringLiteral("kdig"),
        {QStringLiteral("@127.0.0.1"), QStringLiteral("-p"), QString::number(m_standin->dnsPort()),
         transport == QLatin1String("tcp") ? QStringLiteral("+tcp") : QStringLiteral("+notcp"),
         QStringLiteral("+timeout=3"), QStringLiteral("+retry=0"), QStringLiteral("-t"), type,
         name});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    // kdig prints the transport it used in parentheses and in upper case, e.g. "(UDP)".
    QVERIFY2(run.output.contains(QStringLiteral("(%1)").arg(transport.toUpper())),
             qPrintable(run.output));
    QCOMPARE(dnsStatus(run.output), status);
    QCOMPARE(answerAddresses(run.output), addresses);

    const QJsonObject query = onlyEntry(m_standin->queries());
    // The recorded "via" is the same lower-case string as the transport column.
    QCOMPARE(query.value(QStringLiteral("via")).toString(), transport);
    QCOMPARE(query.value(QStringLiteral("name")).toString(), name);
    QCOMPARE(query.value(QStringLiteral("type")).toString(), type);
}

void TestStandin::forwardsOtherNamesUpstream() {
    // A second stand-in plays the upstream resolver: it owns other.pelmora.test.
    StandinOptions upstreamOptions;
    upstreamOptions.resolverHost = QStringLiteral("other.pelmora.test");
    upstreamOptions.plainDns = QStringLiteral("127.0.0.1:0");
    StandinProcess upstream(upstreamOptions);
    QVERIFY2(upstream.isRunning(), qPrintable(upstream.errorString()));

    StandinOptions options;
    options.upstream = QStringLiteral("127.0.0.1:%1").arg(upstream.dnsPort());
    StandinProcess standin(options);
    QVERIFY2(standin.isRunning(), qPrintable(standin.errorString()));

    const ClientRun forwarded =
        runClient(QStringLiteral("kdig"), kdigDoh(standin, QStringLiteral("/dns-query"))
                                              << QStringLiteral("host.other.pelmora.test"));
    QVERIFY2(forwarded.exitCode == 0, qPrintable(forwarded.output));
    QCOMPARE(answerAddresses(forwarded.output), QStringList{QStringLiteral("127.0.0.1")});

    const ClientRun own =
        runClient(QStringLiteral("kdig"), kdigDoh(standin, QStringLiteral("/dns-query"))
                                              << QStringLiteral("demo.pelmora.test"));
    QCOMPARE(answerAddresses(own.output), QStringList{QStringLiteral("127.0.0.80")});

    // The upstream heard only the name the first stand-in does not own.
    const QJsonArray heard = upstream.queries();
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard.first().toObject().value(QStringLiteral("name")).toString(),
             QStringLiteral("host.other.pelmora.test"));
    // Forwarding goes to the upstream over plain UDP.
    QCOMPARE(heard.first().toObject().value(QStringLiteral("via")).toString(),
             QStringLiteral("udp"));
    QCOMPARE(standin.queries().size(), 2);
}

void TestStandin::refusesNonLoopbackAddresses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("HTTPS on every address")
        << QStringList{QStringLiteral("--listen"), QStringLiteral("0.0.0.0:0")};
    QTest::newRow("HTTPS on every IPv6 address")
        << QStringList{QStringLiteral("--listen"), QStringLiteral("[::]:0")};
    QTest::newRow("control on a private address")
        << QStringList{QStringLiteral("--control"), QStringLiteral("10.1.2.3:0")};
    QTest::newRow("plain DNS on every address")
        << QStringList{QStringLiteral("--dns"), QStringLiteral("0.0.0.0:0")};
}

void TestStandin::refusesNonLoopbackAddresses() {
    QFETCH(QStringList, arguments);
    const QString certs = m_standin->certificateDir();
    const ClientRun run =
        runClient(qEnvironmentVariable("PELMORA_STANDIN"),
                  QStringList{QStringLiteral("--cert"), certs + QStringLiteral("/server.pem"),
                              QStringLiteral("--key"), certs + QStringLiteral("/server.key")}
                      << arguments);
    // Exit code 1 together with a message that mentions loopback shows the refusal came from the
    // address check and not some other startup error.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(QStringLiteral("loopback")), qPrintable(run.output));
}

QTEST_GUILESS_MAIN(TestStandin)
#include "tst_standin.moc"
