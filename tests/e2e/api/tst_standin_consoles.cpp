// The stand-in's console set-up and console check as a real child process,
// called through the program's own API client (and, without a token, a bare
// HTTPS request) over real TLS with the development CA, with real DoH
// queries by kdig at the account's device address: the public set-up and its
// replacement and failure by control, the verdict computed from the
// registered address, the pretended network and the queries the endpoint
// really answered (counted, served, the newest as evidence, consoles told
// apart), a verdict forced by control, and the count of check requests.
// Runs inside a private network namespace (tests/support/netns/netns-run),
// whose hosts file leads api.pelmora.test to 127.0.0.1.
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "tests/e2e/standin/client_runs.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QtTest>
#include <memory>

using namespace pelmora;
using namespace Qt::StringLiterals;
using test::StandinProcess;

namespace {

// Fetched through rawGet, so the set-up is requested with no token at all, while kCheck is fetched
// through m_api and carries the account's bearer token.
const QString kSetup = u"/api/public/console-setup"_s;
const QString kCheck = u"/api/user/dns/console-check"_s;
// registerHome asks for this address, and the verdict's watching list and current_ip are compared
// against it whenever a data row keeps the network as it is.
const QString kHome = u"198.51.100.24"_s; // the pretended network's default address
// The tests expect queries for kConsoleName to be counted as console traffic and queries for
// kWebName to be counted as web traffic.
const QString kConsoleName = u"store.playstation.net"_s;
const QString kWebName = u"demo.pelmora.test"_s;

/// Whether `text` starts, by its first letter, in Persian (true) or in
/// Latin (false), as the set-up's steps are laid out.
bool startsPersian(const QString& text) {
    // Digits, spaces and punctuation are skipped until the first letter of either kind decides the
    // result. For example, "1. Settings" skips '1', '.' and ' ', then meets 'S' and returns false.
    for (const QChar c : text) {
        // The range the function treats as Persian.
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            return true;
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return false;
    }
    // A text with no letter of either kind, such as one made only of digits, counts as Persian.
    return true;
}

// Looks for an ASCII letter anywhere in the text, where startsPersian looks only at the first
// letter. Used together, the two confirm a step that opens in Persian but names a Latin menu.
bool hasLatin(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    });
}

} // namespace

// The StandinProcess server lives for the whole run. init resets it before each test and builds a
// fresh account, token store, API client and, here, a registered device.
class TestStandinConsoles : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase and shared by every test function. Its state is cleared through
    // reset() in init.
    std::unique_ptr<StandinProcess> m_standin;
    std::unique_ptr<test::InMemorySecureStore> m_secure;
    // Reads and writes tokens through *m_secure, so m_secure has to exist before m_tokens is
    // built.
    std::unique_ptr<TokenStore> m_tokens;
    // Holds a reference to *m_tokens, which is why init builds it last and cleanup destroys it
    // first.
    std::unique_ptr<ApiClient> m_api;
    // Its id is part of every per-account control path, such as those built by checkControl and
    // moveNetwork.
    test::StandinAccount m_account;
    // Set in init to "/dns-query/" followed by the token the server issued for the device
    // registered there.
    QString m_device; // the DoH path of the account's device

    // Awaits the client's GET, which carries the saved access token, and returns the reply object.
    QJsonObject check() { return test::await(m_api->get(kCheck)); }
    QJsonObject post(const QString& path, const QJsonObject& body) {
        return test::await(m_api->post(path, body));
    }
    /// A control request that must pass; its reply.
    QJsonObject control(const QByteArray& method, const QString& path,
                        const QJsonObject& body = {}) {
        // Unlike m_standin->control, this helper never returns an empty optional. A refusal is
        // logged instead.
        const std::optional<QJsonObject> reply = m_standin->control(method, path, body);
        if (!reply)
            qWarning("control %s %s refused: %s", method.constData(), qPrintable(path),
                     qPrintable(m_standin->errorString()));
        // A refused request becomes {"refused": true} rather than an empty object, so a caller
        // that compares the reply sees a mismatch.
        return reply.value_or(QJsonObject{{u"refused"_s, true}});
    }
    QString checkControl(const QString& below = {}) {
        // For example, below = "/settings" gives "/console-check/<account id>/settings". An empty
        // below gives the account's own control path, from which check_requests is read.
        return u"/console-check/%1%2"_s.arg(m_account.id, below);
    }

    /// GET `path` with the client headers and, when given, `token`: the
    /// stand-in's status and reply.
    QPair<int, QJsonObject> rawGet(const QString& path, const QString& token = {}) {
        // A private QNetworkAccessManager is used so that nothing from the TokenStore is attached.
        // The only Authorization header is the one built from `token`.
        QNetworkAccessManager network;
        QNetworkRequest request(m_standin->apiBaseUrl().resolved(QUrl(path)));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // setCaCertificates replaces the CA list, so this request trusts only the certificates
        // read from caPath.
        tls.setCaCertificates(QSslCertificate::fromPath(m_standin->caPath()));
        request.setSslConfiguration(tls);
        request.setRawHeader("X-Auth-Mode", "bearer");
        request.setRawHeader("X-Platform", "windows");
        // The version and channel match the values given to ApiClientOptions in init.
        request.setRawHeader("X-App-Version", "1.4.0+77");
        request.setRawHeader("X-Channel", "direct");
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token.toLatin1());
        QNetworkReply* reply = network.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Blocks in a nested event loop until finished() is emitted. There is no timeout, so a
        // reply that never finishes keeps the test waiting here.
        loop.exec();
        // The reply is deleted only on a later pass of the event loop, so it can still be read on
        // the next line.
        reply->deleteLater();
        // The status is 0 when no HTTP status was received. A body that is not a JSON object
        // becomes an empty object.
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }

    /// One A query for `name` through kdig to `path`; true when answered.
    bool lookUp(const QString& path, const QString& name) {
        // Runs kdig with the DoH arguments for `path` on the server, then appends `name` as the
        // query.
        const test::ClientRun run =
            test::runClient(u"kdig"_s, test::kdigDoh(*m_standin, path) << name);
        if (run.exitCode != 0)
            qWarning("kdig failed: %s", qPrintable(run.output));
        // Counts as answered only when kdig exited with 0 and a DNS status could be read from its
        // output.
        return run.exitCode == 0 && !test::dnsStatus(run.output).isEmpty();
    }
    bool lookUpAll(const QStringList& names) {
        // std::all_of stops at the first name that was not answered. An empty list returns true,
        // which the data rows that make no lookups rely on.
        return std::all_of(names.begin(), names.end(),
                           [this](const QString& name) { return lookUp(m_device, name); });
    }

    /// Registers the pretended network's current address the way the
    /// client does: a probe whose name is looked up at the account's device.
    bool registerHome() {
        // First starts a probe for kHome. The probe's hostname is then looked up at the account's
        // device, and only after that lookup is the nonce confirmed.
        const QJsonObject probe =
            post(u"/api/identity/probe/start"_s, {{u"requested_ip"_s, kHome}});
        if (!lookUp(m_device, probe[u"hostname"_s].toString()))
            return false;
        // Succeeds only when the confirmed ip equals kHome.
        return post(u"/api/identity/ips/confirm"_s, {{u"nonce"_s, probe[u"nonce"_s]}})[u"ip"_s] ==
               QJsonValue(kHome);
    }
    bool moveNetwork(const QString& ip) {
        // Changes the address the server pretends the account's network currently has. The
        // "registered, no current address" row passes an empty QString here, and the test then
        // expects current_ip to be null.
        return m_standin
            ->control("PUT", u"/identity/%1/network"_s.arg(m_account.id), {{u"ip"_s, ip}})
            .has_value();
    }

private Q_SLOTS:
    void initTestCase() {
        // A failure in initTestCase stops every test function, so the whole run refuses to start
        // outside the namespace.
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
                 "run this test inside a private network namespace: "
                 "tests/support/netns/netns-run -- <test binary>");
        m_standin = std::make_unique<StandinProcess>();
        // The server process is started once, when m_standin is constructed.
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void init() {
        // Each test starts from a reset server and a newly created account.
        QVERIFY2(m_standin->reset(), qPrintable(m_standin->errorString()));
        const std::optional<test::StandinAccount> account = m_standin->createAccount();
        QVERIFY2(account, qPrintable(m_standin->errorString()));
        m_account = *account;
        m_secure = std::make_unique<test::InMemorySecureStore>();
        m_tokens = std::make_unique<TokenStore>(*m_secure);
        // The tokens are saved before the client is built, so the device registration below
        // already carries the account's token.
        test::await(m_tokens->save(TokenPair{m_account.accessToken, m_account.refreshToken}));
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = u"1.4.0+77"_s;
        options.channel = u"direct"_s;
        options.extraCaCertificatePath = m_standin->caPath();
        m_api = std::make_unique<ApiClient>(options, *m_tokens, [] {});
        // Registers a device so that the server issues a device token. The account's DoH path
        // comes from that token.
        post(u"/api/user/devices"_s, {{u"label"_s, u"PC"_s},
                                      {u"platform"_s, u"windows"_s},
                                      {u"model"_s, u"PC"_s},
                                      {u"app_version"_s, u"1.4.0+77"_s},
                                      {u"device_id_hash"_s, u"device-1"_s}});
        // onlyEntry requires the account to have exactly one device, which is the one registered
        // just above.
        m_device = u"/dns-query/"_s +
                   test::onlyEntry(m_standin->devices(m_account.id))[u"token"_s].toString();
        // Guards against an empty token. Without it, lookups would go to the bare endpoint, which
        // the tests use as "not the account's device".
        QVERIFY(m_device.size() > u"/dns-query/"_s.size());
    }

    void cleanup() {
        // The client is destroyed before the server's list of unexpected requests is read.
        m_api.reset();
        const QJsonArray unexpected = m_standin->unexpected();
        // Any request the server recorded as unexpected fails the test, and test::describe prints
        // those requests.
        QVERIFY2(unexpected.isEmpty(), qPrintable(test::describe(unexpected)));
    }

    void theSetUpIsPublicAndControlReplacesOrFailsIt() {
        // Requested without a token. A status of 200 here is what shows that the set-up is public.
        const auto [status, setup] = rawGet(kSetup);
        QCOMPARE(status, 200);
        QCOMPARE(setup[u"primary_dns"_s], QJsonValue(u"198.51.100.53"_s));
        QCOMPARE(setup[u"secondary_dns"_s], QJsonValue(u"198.51.100.54"_s));
        QStringList ids;
        for (const QJsonValue& device : setup[u"devices"_s].toArray()) {
            ids.append(device[u"id"_s].toString());
            QVERIFY(!device[u"name"_s].toString().isEmpty());
            QVERIFY(!device[u"steps"_s].toArray().isEmpty());
            // The test expects the TV entry to be the only device whose secondary DNS is refused
            // and the only one that carries a note text.
            const bool tv = device[u"id"_s] == QJsonValue(u"samsung-tv"_s);
            QCOMPARE(device[u"accepts_secondary"_s], QJsonValue(!tv));
            QCOMPARE(device[u"note"_s].isString(), tv);
        }
        // The order of ids matters: the step checks below index device 0 and device 1.
        QCOMPARE(ids, (QStringList{u"ps5"_s, u"xbox"_s, u"switch"_s, u"samsung-tv"_s}));
        // Steps in Persian that name Latin menus, and one that starts with a Latin word.
        const QString ps5First = setup[u"devices"_s][0][u"steps"_s][0].toString();
        // The first step of device 0 must open in Persian and still contain a Latin word.
        QVERIFY(startsPersian(ps5First) && hasLatin(ps5First));
        // Becomes true once any step of device 1 opens with a Latin letter.
        bool latinFirst = false;
        for (const QJsonValue& step : setup[u"devices"_s][1][u"steps"_s].toArray())
            latinFirst = latinFirst || !startsPersian(step.toString());
        QVERIFY(latinFirst);
        QCOMPARE(setup[u"general_notes"_s].toArray().size(), 2);
        QVERIFY(!setup[u"cgnat"_s][u"title"_s].toString().isEmpty());
        QVERIFY(setup[u"cgnat"_s][u"message"_s].toString().contains(QChar(0x200C)));

        // This object holds a number where steps is an array elsewhere, and it has no
        // secondary_dns. Even so, both the control reply and the public GET are expected to return
        // it unchanged.
        const QJsonObject replaced{
            {u"primary_dns"_s, u"192.0.2.1"_s},
            {u"devices"_s, QJsonArray{QJsonObject{{u"id"_s, u"tv"_s}, {u"steps"_s, 3}}}}};
        QCOMPARE(control("PUT", u"/console-setup"_s, replaced), replaced);
        QCOMPARE(rawGet(kSetup).second, replaced);

        // The fault plan reaches the set-up like any other route.
        QVERIFY(m_standin->setFault(test::StandinFault::httpStatus(503, 1).at(kSetup)));
        // The fault has a count of 1: the first GET receives 503, and the next GET after it
        // receives 200.
        QCOMPARE(rawGet(kSetup).first, 503);
        QCOMPARE(rawGet(kSetup).first, 200);
        // reset() also undoes the replacement, so the set-up matches the first fetch again.
        QVERIFY(m_standin->reset());
        QCOMPARE(rawGet(kSetup).second, setup);
    }

    void theVerdictFollowsTheRealState_data() {
        // "before" registers kHome ahead of the lookups, "after" registers it once the lookups are
        // done, and "never" does not register at all.
        QTest::addColumn<QString>("registering"); // "never", "before" or "after" the lookups
        // The pretended address after registering; "=" keeps it.
        QTest::addColumn<QString>("network");
        QTest::addColumn<QJsonObject>("settings"); // PUT /console-check/<account>/settings
        QTest::addColumn<QStringList>("lookups");  // at the device
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("queries");
        QTest::addColumn<int>("served");
        QTest::addColumn<bool>("elsewhere");

        // "=" keeps kHome as the current address. An empty QString moves the network to no address
        // at all.
        const QString keep = u"="_s;
        const QString before = u"before"_s;
        const QStringList both{kWebName, kConsoleName};
        // Lookups are made, but with no address registered nothing is counted, and the test
        // expects browsing_elsewhere to be true.
        QTest::newRow("no registered address")
            << u"never"_s << keep << QJsonObject() << both << 0 << u"unregistered"_s
            << u"register"_s << 0 << 0 << true;
        QTest::newRow("registered, nothing heard")
            << before << keep << QJsonObject() << QStringList() << 0 << u"silent"_s << u"none"_s
            << 0 << 0 << false;
        QTest::newRow("registered, no current address")
            << before << QString() << QJsonObject() << QStringList() << 0 << u"silent"_s
            << u"none"_s << 0 << 0 << false;
        QTest::newRow("heard and served") << before << keep << QJsonObject() << both << 0
                                          << u"serving"_s << u"none"_s << 2 << 2 << false;
        // With served turned off in the settings, the two queries are still counted, but none of
        // them is counted as served.
        QTest::newRow("heard, not served")
            << before << keep << QJsonObject{{u"served"_s, false}} << both << 0 << u"unserved"_s
            << u"services"_s << 2 << 0 << false;
        // With a window of 1 s and a wait of 1500 ms, both queries have aged out of the window.
        // That leaves 0 queries and a last_seen_seconds of at least 1.
        QTest::newRow("heard before the window only")
            << before << keep << QJsonObject{{u"window_seconds"_s, 1}} << both << 1500
            << u"stalled"_s << u"none"_s << 0 << 0 << false;
        // Queries from another network than the home's are not the home's.
        QTest::newRow("browsing from another network")
            << before << u"203.0.113.7"_s << QJsonObject() << both << 0 << u"elsewhere"_s
            << u"register"_s << 0 << 0 << true;
        // A query counts for the address it came from as it arrived.
        QTest::newRow("heard only before registering")
            << u"after"_s << keep << QJsonObject() << both << 0 << u"silent"_s << u"none"_s << 0
            << 0 << false;
    }

    void theVerdictFollowsTheRealState() {
        QFETCH(QString, registering);
        QFETCH(QString, network);
        QFETCH(QJsonObject, settings);
        QFETCH(QStringList, lookups);
        QFETCH(int, waitMs);
        QFETCH(QString, state);
        QFETCH(QString, action);
        QFETCH(int, queries);
        QFETCH(int, served);
        QFETCH(bool, elsewhere);
        if (registering == u"before"_s)
            QVERIFY(registerHome());
        // Moving the network before the lookups makes the queries arrive from the moved address.
        if (network != u"="_s)
            QVERIFY(moveNetwork(network));
        // The result of this control call is not checked here. A refusal only shows up as a
        // warning in the log.
        if (!settings.isEmpty())
            control("PUT", checkControl(u"/settings"_s), settings);
        QVERIFY(lookUpAll(lookups));
        // Registering after the lookups means the queries arrived before the address was watched,
        // so none of them count.
        if (registering == u"after"_s)
            QVERIFY(registerHome());
        // Only the "heard before the window only" row waits, which lets its queries age past the 1
        // s window.
        QTest::qWait(waitMs);

        const QJsonObject verdict = check();
        QCOMPARE(verdict[u"state"_s], QJsonValue(state));
        QCOMPARE(verdict[u"action"_s], QJsonValue(action));
        QCOMPARE(verdict[u"queries"_s], QJsonValue(queries));
        QCOMPARE(verdict[u"served"_s], QJsonValue(served));
        QCOMPARE(verdict[u"browsing_elsewhere"_s], QJsonValue(elsewhere));
        QCOMPARE(verdict[u"watching"_s],
                 QJsonValue(registering == u"never"_s ? QJsonArray() : QJsonArray{kHome}));
        QCOMPARE(verdict[u"current_ip"_s], network.isEmpty()
                                               ? QJsonValue(QJsonValue::Null)
                                               : QJsonValue(network == u"="_s ? kHome : network));
        // toInteger(600) returns 600 when the settings object has no window_seconds. For example,
        // the default rows expect 600 and the row with window_seconds of 1 expects 1.
        QCOMPARE(verdict[u"window_seconds"_s],
                 QJsonValue(settings.value(u"window_seconds"_s).toInteger(600)));
        QVERIFY(!verdict[u"title"_s].toString().isEmpty());
        QVERIFY(!verdict[u"message"_s].toString().isEmpty());
        // In every row the evidence has as many entries as the queries count. No row exceeds 2
        // queries, so the five-entry cap is never reached here.
        QCOMPARE(verdict[u"evidence"_s].toArray().size(), queries);
        // Heard before the window: the last request is the one outside it.
        if (state == u"stalled"_s)
            QVERIFY(verdict[u"last_seen_seconds"_s].toInteger() >= 1);
        else if (queries == 0)
            QVERIFY(verdict[u"last_seen_seconds"_s].isNull());
    }

    void onlyAnsweredQueriesAtTheDeviceAreEvidence() {
        // Three answered lookups at the device are expected to count. The three requests below are
        // not.
        QVERIFY(registerHome());
        QVERIFY(lookUp(m_device, kWebName));
        QVERIFY(lookUp(m_device, u"Profile.XboxLive.com"_s));
        QVERIFY(lookUp(m_device, kConsoleName));
        // Not at the account's device, a probe's one-time name, and a query a
        // fault answered instead of the endpoint: none of them count.
        QVERIFY(lookUp(u"/dns-query"_s, u"www.pelmora.test"_s));
        // A name under the resolver host's probe domain is answered but is not counted.
        QVERIFY(lookUp(m_device, u"0123abcd.probe."_s + m_standin->resolverHost()));
        // The 503 fault makes the next lookup fail, so that query is never answered by the
        // endpoint.
        QVERIFY(m_standin->setFault(test::StandinFault::httpStatus(503, 1)));
        QVERIFY(!lookUp(m_device, u"conntest.nintendo.net"_s));

        const QJsonObject verdict = check();
        QCOMPARE(verdict[u"state"_s], QJsonValue(u"serving"_s));
        // Only the three lookups at the account's device count, and all three were served.
        QCOMPARE(verdict[u"queries"_s], QJsonValue(3));
        QCOMPARE(verdict[u"served"_s], QJsonValue(3));
        QVERIFY(verdict[u"last_seen_seconds"_s].isDouble());
        // The newest query was made moments earlier, so it is expected to be at most 5 seconds
        // old.
        QVERIFY(verdict[u"last_seen_seconds"_s].toInteger() <= 5);
        QCOMPARE(verdict[u"console_seen"_s], QJsonValue(true));
        QVERIFY(verdict[u"note"_s].isNull());
        QVERIFY(verdict[u"next_step"_s].isNull());
        const QJsonArray evidence = verdict[u"evidence"_s].toArray();
        QCOMPARE(evidence.size(), 3);
        // Domains are collected in evidence order and compared with the queried names reversed and
        // lowercased.
        QStringList domains;
        for (const QJsonValue& entry : evidence) {
            domains.append(entry[u"domain"_s].toString());
            // Of the three names queried, kWebName is the only one not expected to be marked as
            // console.
            const bool console = entry[u"domain"_s] != QJsonValue(kWebName);
            QCOMPARE(entry[u"console"_s], QJsonValue(console));
            QCOMPARE(entry[u"group_label"_s], QJsonValue(console ? u"کنسول"_s : u"وب"_s));
            QCOMPARE(entry[u"response_label"_s], QJsonValue(u"پاسخ از پلمورا"_s));
            QVERIFY(entry[u"age_seconds"_s].isDouble());
            for (const QString& key : {u"group"_s, u"kind"_s, u"response_type"_s})
                QVERIFY(entry[key].isString());
        }
        // Newest first, the names as the resolver reads them.
        QCOMPARE(domains, (QStringList{kConsoleName, u"profile.xboxlive.com"_s, kWebName}));

        // A home whose queries are no longer served: the newest are direct.
        control("PUT", checkControl(u"/settings"_s), {{u"served"_s, false}});
        // With served now off, this fourth query is counted but not served. That gives 4 queries,
        // 3 served, and a first evidence entry of type "direct".
        QVERIFY(lookUp(m_device, kWebName));
        const QJsonObject after = check();
        QCOMPARE(after[u"queries"_s], QJsonValue(4));
        QCOMPARE(after[u"served"_s], QJsonValue(3));
        QCOMPARE(after[u"evidence"_s][0][u"response_type"_s], QJsonValue(u"direct"_s));
    }

    // Seven names are looked up. Evidence is expected to hold only the newest five, newest first,
    // so it runs from names[6] down to names[2] and leaves out n0 and n1.
    void theEvidenceIsTheNewestFive() {
        QVERIFY(registerHome());
        QStringList names;
        for (int i = 0; i < 7; ++i)
            names.append(u"n%1.pelmora.test"_s.arg(i));
        QVERIFY(lookUpAll(names));
        const QJsonObject verdict = check();
        QCOMPARE(verdict[u"queries"_s], QJsonValue(7));
        QCOMPARE(verdict[u"console_seen"_s], QJsonValue(false));
        // All seven queries were served, yet none of them was a console name, so a note is
        // expected.
        QVERIFY(!verdict[u"note"_s].toString().isEmpty()); // served, but no console yet
        QStringList domains;
        for (const QJsonValue& entry : verdict[u"evidence"_s].toArray())
            domains.append(entry[u"domain"_s].toString());
        QCOMPARE(domains, (QStringList{names[6], names[5], names[4], names[3], names[2]}));
    }

    void aForcedVerdictReplacesTheComputedOne_data() {
        QTest::addColumn<QJsonObject>("forced");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("action");
        // "*" accepts any non-empty title. The row with an unknown state expects an empty title
        // instead.
        QTest::addColumn<QString>("title"); // "*": any text but ""
        QTest::addColumn<int>("queries");

        QTest::newRow("a state") << QJsonObject{{u"state"_s, u"unserved"_s}} << u"unserved"_s
                                 << u"services"_s << u"*"_s << 0;
        // Keys inside "reply" override the matching verdict fields, here queries = 7 and title =
        // "T", on top of the forced state.
        QTest::newRow("reply keys over a state")
            << QJsonObject{{u"state"_s, u"serving"_s},
                           {u"reply"_s, QJsonObject{{u"queries"_s, 7}, {u"title"_s, u"T"_s}}}}
            << u"serving"_s << u"none"_s << u"T"_s << 7;
        // A "reply" with no state overrides only the action. The state stays the computed
        // "unregistered".
        QTest::newRow("reply keys alone")
            << QJsonObject{{u"reply"_s, QJsonObject{{u"action"_s, u"services"_s}}}}
            << u"unregistered"_s << u"services"_s << u"*"_s << 0;
        // A state the client does not know still comes back as given, with action "none" and an
        // empty title.
        QTest::newRow("a state the client does not know")
            << QJsonObject{{u"state"_s, u"maintenance"_s}} << u"maintenance"_s << u"none"_s
            << QString() << 0;
    }

    void aForcedVerdictReplacesTheComputedOne() {
        QFETCH(QJsonObject, forced);
        QFETCH(QString, state);
        QFETCH(QString, action);
        QFETCH(QString, title);
        QFETCH(int, queries);
        const QJsonObject computed = check();
        // No address is registered in this test, so the computed state is "unregistered".
        QCOMPARE(computed[u"state"_s], QJsonValue(u"unregistered"_s));

        // The control reply echoes the forced object under "forced".
        QCOMPARE(control("PUT", checkControl(u"/forced"_s), forced)[u"forced"_s],
                 QJsonValue(forced));
        const QJsonObject verdict = check();
        QCOMPARE(verdict[u"state"_s], QJsonValue(state));
        QCOMPARE(verdict[u"action"_s], QJsonValue(action));
        if (title == u"*"_s)
            QVERIFY(!verdict[u"title"_s].toString().isEmpty());
        else
            QCOMPARE(verdict[u"title"_s], QJsonValue(title));
        QCOMPARE(verdict[u"queries"_s], QJsonValue(queries));
        // The figures stay computed unless the reply keys say otherwise.
        QCOMPARE(verdict[u"current_ip"_s], QJsonValue(kHome));

        // DELETE clears the forced verdict, after which the next check equals the computed verdict
        // from before.
        QVERIFY(control("DELETE", checkControl(u"/forced"_s))[u"forced"_s].isNull());
        QCOMPARE(check(), computed);
    }

    void aForcedSilentVerdictNamesTheWindowInMinutes() {
        // A window of 90 s is expected to appear in the silent message as 2 minutes.
        control("PUT", checkControl(u"/settings"_s), {{u"window_seconds"_s, 90}});
        control("PUT", checkControl(u"/forced"_s), {{u"state"_s, u"silent"_s}});
        QVERIFY(check()[u"message"_s].toString().contains(u"۲ دقیقهٔ"_s));
    }

    void checkRequestsAreCountedPerAccountAndNeedTheToken() {
        const std::optional<test::StandinAccount> other =
            m_standin->createAccount(u"09121234567"_s);
        QVERIFY(other);
        // Two checks through m_api are counted for m_account, and one raw check with the other
        // account's token is counted for that account.
        check();
        check();
        QCOMPARE(rawGet(kCheck, other->accessToken).first, 200);
        // The request with no token is refused with 401 and token_invalid. The total below still
        // counts it, but no account does.
        const auto [status, refused] = rawGet(kCheck);
        QCOMPARE(status, 401);
        QCOMPARE(refused[u"detail"_s][u"reason"_s], QJsonValue(u"token_invalid"_s));
        QCOMPARE(rawGet(kSetup).first, 200); // not a check

        const QJsonObject counts = control("GET", u"/console-check-requests"_s);
        // The total is 4: two checks for m_account, one for the other account and the refused
        // request. The set-up GET is not counted.
        QCOMPARE(counts[u"total"_s], QJsonValue(4));
        QCOMPARE(counts[u"accounts"_s].toObject(),
                 (QJsonObject{{m_account.id, 2}, {other->id, 1}}));
        QCOMPARE(control("GET", checkControl())[u"check_requests"_s], QJsonValue(2));
    }

    void controlRefusesWhatItCannotScript_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");

        // A window of 0 seconds is refused as a setting.
        QTest::newRow("a window of 0 s") << u"/settings"_s << QJsonObject{{u"window_seconds"_s, 0}};
        QTest::newRow("served as a text") << u"/settings"_s << QJsonObject{{u"served"_s, u"no"_s}};
        QTest::newRow("a reply that is no object")
            << u"/forced"_s << QJsonObject{{u"reply"_s, QJsonArray{1}}};
        QTest::newRow("an empty state") << u"/forced"_s << QJsonObject{{u"state"_s, u""_s}};
        QTest::newRow("an unknown key") << u"/forced"_s << QJsonObject{{u"status"_s, u"x"_s}};
    }

    void controlRefusesWhatItCannotScript() {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        // Every row must be refused. A control path for an account that does not exist is refused
        // as well.
        QVERIFY(!m_standin->control("PUT", checkControl(path), body));
        QVERIFY(!m_standin->control("GET", u"/console-check/acc-99"_s));
        // The refused control calls left no trace: the verdict is still the computed
        // "unregistered".
        QCOMPARE(check()[u"state"_s], QJsonValue(u"unregistered"_s));
    }
};

// Runs without a GUI. The nested event loops in rawGet need no widgets.
QTEST_GUILESS_MAIN(TestStandinConsoles)
#include "tst_standin_consoles.moc"
