// The stand-in's network identity API as a real child process, called
// through the program's own API client and identity repository over real
// TLS with the development CA, with real DoH queries by kdig: the status of
// the pretended network, a probe proved only by a query for its host name
// at a device address of the same account, the scripted verdicts, confirming
// and removing an address, the refusals of a probe's start, and the control
// requests that script the network. Runs inside a private network namespace
// (tests/support/netns/netns-run), whose hosts file leads api.pelmora.test
// to 127.0.0.1.
#include "core/auth/token_store.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_client.h"
#include "features/identity/identity_repository.h"
#include "platform/name_lookup/name_lookup.h"
#include "tests/e2e/standin/client_runs.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QJsonArray>
#include <QThread>
#include <QtTest>
#include <memory>

using namespace pelmora;
using namespace Qt::StringLiterals;
using test::StandinProcess;

namespace {

const QString kAddress = u"198.51.100.24"_s;

/// These tests send their lookups with kdig; the repository's own lookup
/// is never asked.
class NoLookup final : public NameLookup {
public:
    // Always answers with no addresses, right away.
    QCoro::Task<QList<QHostAddress>> lookup(QString, std::chrono::milliseconds) override {
        co_return QList<QHostAddress>{};
    }
};

} // namespace

class TestStandinIdentity : public QObject {
    Q_OBJECT

private:
    /// A client signed in to a fresh account of the stand-in, with one
    /// device whose DoH path is `devicePath`.
    struct Client {
        test::StandinAccount account;
        std::unique_ptr<test::InMemorySecureStore> secure;
        std::unique_ptr<TokenStore> tokens;
        std::unique_ptr<ApiClient> api;
        // Declared after api, which it is built from, so it is destroyed first.
        std::unique_ptr<ApiIdentityRepository> identity;
        // Holds "/dns-query/" plus the device's full token, read from the control side.
        QString devicePath;
    };

    // mobile names the account and also serves as the device hash, so accounts signed in with
    // different numbers register different devices. It returns nullopt when account creation
    // fails. It uses m_standin and m_noLookup, so it cannot be static.
    std::optional<Client> signIn(const QString& mobile) {
        std::optional<test::StandinAccount> account = m_standin->createAccount(mobile);
        if (!account)
            return std::nullopt;
        Client client{
            *account, std::make_unique<test::InMemorySecureStore>(), nullptr, nullptr, nullptr, {}};
        client.tokens = std::make_unique<TokenStore>(*client.secure);
        test::await(client.tokens->save(TokenPair{account->accessToken, account->refreshToken}));
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = u"1.4.0+77"_s;
        options.channel = u"direct"_s;
        options.extraCaCertificatePath = m_standin->caPath();
        client.api = std::make_unique<ApiClient>(options, *client.tokens, [] {});
        // m_noLookup is declared before m_client, so it outlives every repository given it.
        client.identity = std::make_unique<ApiIdentityRepository>(*client.api, m_noLookup);
        const QJsonObject registration{{u"label"_s, u"PC"_s},
                                       {u"platform"_s, u"windows"_s},
                                       {u"model"_s, u"PC"_s},
                                       {u"app_version"_s, u"1.4.0+77"_s},
                                       {u"device_id_hash"_s, mobile}};
        test::await(client.api->post(u"/api/user/devices"_s, registration));
        const QJsonArray devices = m_standin->devices(account->id);
        // init demands more than 20 characters; "/dns-query/" accounts for 11, so the token must
        // be at least 10 long.
        client.devicePath = u"/dns-query/"_s + test::onlyEntry(devices)[u"token"_s].toString();
        return client;
    }

    /// One A query for `name` through kdig to `path`; true when answered.
    bool lookUp(const QString& path, const QString& name) {
        const test::ClientRun run =
            test::runClient(u"kdig"_s, test::kdigDoh(*m_standin, path) << name);
        if (run.exitCode != 0)
            qWarning("kdig failed: %s", qPrintable(run.output));
        return run.exitCode == 0;
    }

    // PUTs body to /identity/<account>/<what> on the control side. It returns true only when
    // control returns a value, and controlRequestsAreChecked shows that badly typed bodies return
    // none.
    bool script(const QString& accountId, const QString& what, const QJsonObject& body) {
        return m_standin->control("PUT", u"/identity/%1/%2"_s.arg(accountId, what), body)
            .has_value();
    }

    IdentityStatus status() { return test::await(m_client->identity->status()); }
    ProbeResult poll(const QString& nonce) {
        return test::await(m_client->identity->pollProbe(nonce));
    }
    // Probes always ask about kAddress, the address a fresh network calls current.
    ProbeChallenge start() { return test::await(m_client->identity->startProbe(kAddress)); }

    std::unique_ptr<StandinProcess> m_standin;
    NoLookup m_noLookup;
    std::optional<Client> m_client;
    bool m_unexpectedOnPurpose = false;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
                 "run this test inside a private network namespace: "
                 "tests/support/netns/netns-run -- <test binary>");
        m_standin = std::make_unique<StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void init() {
        m_unexpectedOnPurpose = false;
        QVERIFY2(m_standin->reset(), qPrintable(m_standin->errorString()));
        // The fixed number for the main account.
        // aProbeMatchesOnlyAfterItsLookupAtTheAccountsDevice signs in a second account with
        // another number.
        m_client = signIn(u"09120000001"_s);
        QVERIFY2(m_client && m_client->devicePath.size() > 20,
                 qPrintable(m_standin->errorString()));
    }

    void cleanup() {
        m_client.reset();
        if (!m_unexpectedOnPurpose) {
            const QJsonArray unexpected = m_standin->unexpected();
            QVERIFY2(unexpected.isEmpty(), qPrintable(test::describe(unexpected)));
        }
    }

    // A fresh account sees kAddress with its organisation and a country, a cap of 3, and no
    // registered addresses. It is neither blocked nor warned, has no DNS address seen yet, and may
    // register.
    void theStatusDescribesThePretendedNetwork() {
        const IdentityStatus fresh = status();
        QCOMPARE(fresh.currentIp(), std::optional<QString>(kAddress));
        QCOMPARE(fresh.currentIpOrg(), std::optional<QString>(u"مخابرات ایران"_s));
        QVERIFY(fresh.currentIpCountry());
        QCOMPARE(fresh.maxIps(), 3);
        QCOMPARE(fresh.activeCount(), 0);
        QVERIFY(fresh.ips().isEmpty());
        QVERIFY(!fresh.currentIpRegistered() && !fresh.currentIpBlocked());
        QVERIFY(!fresh.currentIpBlockReason() && !fresh.currentIpWarning());
        QVERIFY(!fresh.dnsIp() && !fresh.dnsIpOrg());
        QVERIFY(fresh.currentIpIsRegisterable());

        // A query at the account's device: the service has seen its DNS.
        QVERIFY(lookUp(m_client->devicePath, u"demo.pelmora.test"_s));
        const IdentityStatus seen = status();
        // Once a query arrives at the account's device, the status reports the address the DNS
        // came from, with the same organisation.
        QCOMPARE(seen.dnsIp(), std::optional<QString>(kAddress));
        QCOMPARE(seen.dnsIpOrg(), fresh.currentIpOrg());

        // A scripted network behind carrier-grade NAT.
        const QString warning = u"این شبکه پشت NAT مخابرات است."_s;
        QVERIFY(script(m_client->account.id, u"network"_s,
                       {{u"ip"_s, u"100.64.0.9"_s},
                        {u"blocked"_s, true},
                        {u"block_reason"_s, u"cgnat"_s},
                        {u"warning"_s, warning},
                        {u"dual_stack"_s, true}}));
        const IdentityStatus nat = status();
        QCOMPARE(nat.currentIp(), std::optional<QString>(u"100.64.0.9"_s));
        QCOMPARE(nat.currentIpBlockReason(), std::optional<IpBlockReason>(IpBlockReason::cgnat));
        QCOMPARE(nat.currentIpWarning(), std::optional<QString>(warning));
        QVERIFY(nat.currentIpBlocked() && nat.dualStack() && !nat.currentIpIsRegisterable());

        // No public address at all.
        QVERIFY(script(m_client->account.id, u"network"_s, {{u"ip"_s, QString()}}));
        QVERIFY(!status().currentIp());
    }

    void aProbeMatchesOnlyAfterItsLookupAtTheAccountsDevice() {
        std::optional<Client> other = signIn(u"09120000002"_s);
        QVERIFY(other);
        const ProbeChallenge challenge = start();
        QVERIFY(!challenge.nonce().isEmpty());
        // The probe's host name is the nonce, then ".probe.", then the resolver host.
        QCOMPARE(challenge.hostname(),
                 challenge.nonce() + u".probe."_s + m_standin->resolverHost());
        QCOMPARE(poll(challenge.nonce()).outcome(), ProbeOutcome::pending);

        // At another account's device, and at no device: not this account's lookup.
        QVERIFY(lookUp(other->devicePath, challenge.hostname()));
        // A path with no token addresses no device, so this lookup belongs to no account.
        QVERIFY(lookUp(u"/dns-query"_s, challenge.hostname()));
        QCOMPARE(poll(challenge.nonce()).outcome(), ProbeOutcome::pending);
        // Another name at this account's device proves nothing either.
        QVERIFY(lookUp(m_client->devicePath, u"x"_s + challenge.hostname()));
        QCOMPARE(poll(challenge.nonce()).outcome(), ProbeOutcome::pending);

        // The other account cannot read this probe.
        const ApiException foreign =
            test::failureOf<ApiException>(other->identity->pollProbe(challenge.nonce()));
        // Polling a nonce owned by another account gives 404, not the probe's state.
        QCOMPARE(foreign.statusCode, std::optional<int>(404));

        // An upper-cased host name still matches, so the name comparison ignores case.
        QVERIFY(lookUp(m_client->devicePath, challenge.hostname().toUpper()));
        const ProbeResult matched = poll(challenge.nonce());
        QCOMPARE(matched.outcome(), ProbeOutcome::matched);
        QCOMPARE(matched.dnsIp(), std::optional<QString>(kAddress));
        QVERIFY(!matched.message());

        // Confirming a matched probe registers the address as active and current.
        const AuthorizedIp registered = test::await(m_client->identity->confirm(challenge.nonce()));
        QCOMPARE(registered.ip(), kAddress);
        QVERIFY(registered.isActive() && registered.isCurrent() && registered.id() > 0);
        const IdentityStatus after = status();
        QVERIFY(after.currentIpRegistered() && !after.currentIpIsRegisterable());
        QCOMPARE(after.activeCount(), 1);
        QCOMPARE(after.ips(), QList<AuthorizedIp>{registered});
        const std::optional<QJsonObject> control =
            m_standin->control("GET", u"/identity/"_s + m_client->account.id);
        QVERIFY(control);
        QCOMPARE(control->value(u"ips"_s).toArray().size(), 1);

        // A probe confirms once.
        const ApiException again =
            test::failureOf<ApiException>(m_client->identity->confirm(challenge.nonce()));
        QCOMPARE(again.statusCode, std::optional<int>(400));
        QCOMPARE(again.reason, std::optional<QString>(u"probe_not_matched"_s));

        // Removing: gone from the status; a second time, not found.
        test::await(m_client->identity->remove(registered.id()));
        QVERIFY(status().ips().isEmpty());
        const ApiException gone =
            test::failureOf<ApiException>(m_client->identity->remove(registered.id()));
        QCOMPARE(gone.statusCode, std::optional<int>(404));
        QCOMPARE(gone.reason, std::optional<QString>(u"ip_not_found"_s));
        // The other account's status never changed.
        QCOMPARE(test::await(other->identity->status()).activeCount(), 0);
    }

    // Each row gives a probe script body, whether the device lookup is sent, the expected outcome,
    // and the expected message, where an empty QVariant means none.
    void scriptedVerdicts_data() {
        QTest::addColumn<QJsonObject>("probe"); // PUT /identity/<account>/probe
        QTest::addColumn<bool>("lookedUp");     // the lookup at the device was sent
        QTest::addColumn<ProbeOutcome>("outcome");
        QTest::addColumn<QVariant>("message");

        const QString away = u"درخواست از شبکهٔ دیگری رسید."_s;
        QTest::newRow("mismatch with a message, even after the lookup")
            << QJsonObject{{u"outcome"_s, u"mismatch"_s}, {u"message"_s, away}} << true
            << ProbeOutcome::mismatch << QVariant(away);
        QTest::newRow("mismatch without a message")
            << QJsonObject{{u"outcome"_s, u"mismatch"_s}} << false << ProbeOutcome::mismatch
            << QVariant();
        QTest::newRow("expired") << QJsonObject{{u"outcome"_s, u"expired"_s}} << false
                                 << ProbeOutcome::expired << QVariant();
        QTest::newRow("pending forever, even after the lookup")
            << QJsonObject{{u"outcome"_s, u"pending"_s}} << true << ProbeOutcome::pending
            << QVariant();
        QTest::newRow("automatic: expired after its lifetime")
            << QJsonObject{{u"lifetime_s"_s, 1}} << false << ProbeOutcome::expired << QVariant();
    }

    void scriptedVerdicts() {
        QFETCH(QJsonObject, probe);
        QFETCH(bool, lookedUp);
        QFETCH(ProbeOutcome, outcome);
        QFETCH(QVariant, message);

        QVERIFY(script(m_client->account.id, u"probe"_s, probe));
        const ProbeChallenge challenge = start();
        if (lookedUp)
            QVERIFY(lookUp(m_client->devicePath, challenge.hostname()));
        if (probe.contains(u"lifetime_s"_s))
            QThread::msleep(1200);
        const ProbeResult result = poll(challenge.nonce());
        QCOMPARE(result.outcome(), outcome);
        // qmlMessage is compared as a QVariant, so a row without a message expects an empty
        // QVariant.
        QCOMPARE(result.qmlMessage(), message);

        // Only a matched probe is confirmed.
        const ApiException refused =
            test::failureOf<ApiException>(m_client->identity->confirm(challenge.nonce()));
        QCOMPARE(refused.statusCode, std::optional<int>(400));
        QVERIFY(!presentError(refused).isEmpty());
        QVERIFY(status().ips().isEmpty());
    }

    void startRefusals_data() {
        QTest::addColumn<QString>("script"); // what: body
        QTest::addColumn<QJsonObject>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");

        // Each row scripts one control resource, then expects startProbe to be refused with the
        // row's status and reason.
        QTest::newRow("blocked") << u"network"_s
                                 << QJsonObject{{u"blocked"_s, true},
                                                {u"block_reason"_s, u"datacenter"_s}}
                                 << 403 << u"ip_blocked"_s;
        QTest::newRow("no room left")
            << u"plan"_s << QJsonObject{{u"max_ips"_s, 0}} << 409 << u"ip_limit"_s;
        QTest::newRow("another address than the current one")
            << u"network"_s << QJsonObject{{u"ip"_s, u"198.51.100.99"_s}} << 400
            << u"ip_not_current"_s;
    }

    void startRefusals() {
        QFETCH(QString, script);
        QFETCH(QJsonObject, body);
        QFETCH(int, status);
        QFETCH(QString, reason);

        // this-> is needed because the local script fetched above hides the member function.
        QVERIFY(this->script(m_client->account.id, script, body));
        const ApiException refused =
            test::failureOf<ApiException>(m_client->identity->startProbe(kAddress));
        QCOMPARE(refused.statusCode, std::optional<int>(status));
        QCOMPARE(refused.reason, std::optional<QString>(reason));
        // Every start refusal carries a non-empty message from the server.
        QVERIFY(refused.serverMessage && !refused.serverMessage->isEmpty());
    }

    void theLimitCountsRegisteredAddresses() {
        // Cap of 1, used up by confirming kAddress through a full probe: start, lookup at the
        // device, then confirm.
        QVERIFY(script(m_client->account.id, u"plan"_s, {{u"max_ips"_s, 1}}));
        const ProbeChallenge challenge = start();
        QVERIFY(lookUp(m_client->devicePath, challenge.hostname()));
        test::await(m_client->identity->confirm(challenge.nonce()));

        // On another network, the one address allowed is taken.
        const QString next = u"198.51.100.77"_s;
        QVERIFY(script(m_client->account.id, u"network"_s, {{u"ip"_s, next}}));
        const IdentityStatus full = status();
        QCOMPARE(full.activeCount(), 1);
        QCOMPARE(full.maxIps(), 1);
        QVERIFY(!full.currentIpRegistered() && !full.currentIpIsRegisterable());
        // After the move, the registered kAddress is still listed but is no longer current.
        QVERIFY(!full.ips().first().isCurrent());
        const ApiException refused =
            test::failureOf<ApiException>(m_client->identity->startProbe(next));
        QCOMPARE(refused.statusCode, std::optional<int>(409));
        QCOMPARE(refused.reason, std::optional<QString>(u"ip_limit"_s));
    }

    // The control side refuses an unknown account, and values of the wrong type or outside the
    // known set: outcome "maybe", max_ips as the string "3", and blocked as the string "yes".
    void controlRequestsAreChecked() {
        QVERIFY(!m_standin->control("GET", u"/identity/acc-999"_s));
        QVERIFY(!m_standin->control("PUT", u"/identity/%1/probe"_s.arg(m_client->account.id),
                                    {{u"outcome"_s, u"maybe"_s}}));
        QVERIFY(!m_standin->control("PUT", u"/identity/%1/plan"_s.arg(m_client->account.id),
                                    {{u"max_ips"_s, u"3"_s}}));
        QVERIFY(!m_standin->control("PUT", u"/identity/%1/network"_s.arg(m_client->account.id),
                                    {{u"blocked"_s, u"yes"_s}}));
    }
};

// Runs the test slots without a GUI application object.
QTEST_GUILESS_MAIN(TestStandinIdentity)
#include "tst_standin_identity.moc"
