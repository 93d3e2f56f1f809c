// The program's console pieces against the stand-in over HTTPS, in a
// private network namespace: the set-up as the service publishes it; a
// registered home whose lookups really reached the service's resolver,
// seen by the screen's watch as served with the console's request as
// evidence; and behind carrier-grade NAT the watch, polling and asked
// directly, never sends a check request at all (the stand-in counts them).
#include "core/auth/token_store.h"
#include "core/lifecycle/app_foreground.h"
#include "core/network/api_client.h"
#include "features/consoles/console_repository.h"
#include "features/consoles/console_setup_controller.h"
#include "features/consoles/console_watch.h"
#include "features/identity/identity_repository.h"
#include "features/identity/ip_registrar.h"
#include "platform/name_lookup/name_lookup.h"
#include "tests/e2e/standin/client_runs.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/recording_clipboard.h"
#include "tests/support/standin_process.h"

#include <QtTest>
#include <memory>

using namespace pelmora;
using namespace Qt::StringLiterals;

namespace {

// Sent as the requested address when the home is registered, and expected as the only address the
// check watches.
const QString kHome = u"198.51.100.24"_s; // the pretended network's default address

/// No lookups: the registrar is only asked for its status here.
class NoLookup final : public NameLookup {
public:
    // Answers every name at once with an empty list, whatever the timeout; the home is registered
    // through kdig instead, so nothing here depends on this lookup.
    QCoro::Task<QList<QHostAddress>> lookup(QString, std::chrono::milliseconds) override {
        co_return QList<QHostAddress>{};
    }
};

/// Polling every 20 ms instead of every 5 s.
TimerFactory fastTimers() {
    // Ignores the interval asked for and always sets 20 ms, so the CGNAT test's 200 ms wait spans
    // about ten polls; each call hands a new timer to the caller.
    return [](std::chrono::milliseconds) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(20);
        return timer;
    };
}

} // namespace

class TstConsolesLive : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;
    test::StandinAccount m_account;
    test::InMemorySecureStore m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<ApiClient> m_api;
    NoLookup m_lookup;
    std::unique_ptr<ApiIdentityRepository> m_identity;
    std::unique_ptr<IpRegistrar> m_registrar;
    std::unique_ptr<ApiConsoleRepository> m_consoles;
    std::unique_ptr<ConsoleSetupController> m_setup;
    // Starts in front; the tests switch it to move the watch between foreground and background.
    AppForeground m_foreground{true};
    test::RecordingClipboard m_clipboard;
    std::unique_ptr<ConsoleWatch> m_watch;
    QString m_device; // the DoH path of the account's device

    QJsonObject post(const QString& path, const QJsonObject& body) {
        return test::await(m_api->post(path, body));
    }
    // Runs kdig over DNS-over-HTTPS against the device's path; true only when it exits with 0 and
    // a DNS status could be read from its output, whatever that status is.
    bool lookUp(const QString& name) {
        const test::ClientRun run =
            test::runClient(u"kdig"_s, test::kdigDoh(*m_standin, m_device) << name);
        return run.exitCode == 0 && !test::dnsStatus(run.output).isEmpty();
    }
    /// Registers the pretended network's address as the registrar does: a
    /// probe whose name is looked up at the account's resolver address.
    bool registerHome() {
        // Starting the probe for kHome returns a hostname to look up and a nonce to confirm with.
        const QJsonObject probe =
            post(u"/api/identity/probe/start"_s, {{u"requested_ip"_s, kHome}});
        // The hostname must reach the resolver through the device's path before confirming, so a
        // failed lookup returns here without sending a confirm.
        if (!lookUp(probe[u"hostname"_s].toString()))
            return false;
        // Registration counts only when the confirm reply names kHome as the ip.
        return post(u"/api/identity/ips/confirm"_s, {{u"nonce"_s, probe[u"nonce"_s]}})[u"ip"_s] ==
               QJsonValue(kHome);
    }
    int checkRequests() {
        const std::optional<QJsonObject> counts =
            m_standin->control("GET", u"/console-check-requests"_s);
        return counts ? (*counts)[u"total"_s].toInt() : -1;
    }
    // Asks the registrar to refresh and waits until its state holds a status, which the watch's
    // network reading then reflects.
    void knowStatus() {
        m_registrar->refreshStatus();
        QTRY_VERIFY(m_registrar->state().status().has_value());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
                 "run this test inside a private network namespace");
        m_standin = std::make_unique<test::StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void init() {
        QVERIFY(m_standin->reset());
        const std::optional<test::StandinAccount> account = m_standin->createAccount();
        QVERIFY(account);
        m_account = *account;
        m_tokens = std::make_unique<TokenStore>(m_secure);
        test::await(m_tokens->save(TokenPair{m_account.accessToken, m_account.refreshToken}));
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = u"1.0.0+1"_s;
        options.channel = u"direct"_s;
        options.extraCaCertificatePath = m_standin->caPath();
        m_api = std::make_unique<ApiClient>(options, *m_tokens, [] {});
        m_identity = std::make_unique<ApiIdentityRepository>(*m_api, m_lookup);
        m_registrar = std::make_unique<IpRegistrar>(*m_identity, [] { return false; });
        m_consoles = std::make_unique<ApiConsoleRepository>(*m_api);
        m_setup = std::make_unique<ConsoleSetupController>(*m_consoles);
        m_watch = std::make_unique<ConsoleWatch>(*m_consoles, *m_setup, *m_registrar, m_foreground,
                                                 m_clipboard, fastTimers());
        post(u"/api/user/devices"_s, {{u"label"_s, u"PC"_s},
                                      {u"platform"_s, u"windows"_s},
                                      {u"model"_s, u"PC"_s},
                                      {u"app_version"_s, u"1.0.0+1"_s},
                                      {u"device_id_hash"_s, u"device-1"_s}});
        m_device = u"/dns-query/"_s +
                   test::onlyEntry(m_standin->devices(m_account.id))[u"token"_s].toString();
    }

    void cleanup() {
        m_watch.reset();
        m_setup.reset();
        m_consoles.reset();
        m_registrar.reset();
        m_identity.reset();
        m_api.reset();
        const QJsonArray unexpected = m_standin->unexpected();
        QVERIFY2(unexpected.isEmpty(), qPrintable(test::describe(unexpected)));
    }

    void theSetUpAsPublished() {
        test::await(m_setup->load());
        const std::optional<ConsoleSetup>& setup = m_setup->state().data();
        QVERIFY(setup);
        QVERIFY(!setup->primaryDns().isEmpty());
        QVERIFY(!setup->secondaryDns().isEmpty());
        QVERIFY(setup->devices().size() >= 2);
        // At least one listed device must not accept the secondary DNS.
        QVERIFY(std::any_of(setup->devices().begin(), setup->devices().end(),
                            [](const ConsoleDevice& d) { return !d.acceptsSecondary(); }));
        QVERIFY(!setup->cgnat().title().isEmpty());
    }

    void aServedHomeSeenByTheWatch() {
        QVERIFY(registerHome());
        // Two lookups after registration give the check at least two queries and two served, and
        // the first is the domain the evidence must name as a console request.
        QVERIFY(lookUp(u"store.playstation.net"_s));
        QVERIFY(lookUp(u"demo.pelmora.test"_s));
        knowStatus();
        QCOMPARE(m_watch->network(), ConsoleNetwork::registered);
        m_foreground.setInFront(false); // the opening check alone
        m_watch->opened();
        QTRY_VERIFY(m_watch->lastCheck().has_value());
        const ConsoleCheck& check = *m_watch->lastCheck();
        QCOMPARE(check.state(), ConsoleCheckState::serving);
        QCOMPARE(check.watching(), QStringList{kHome});
        QVERIFY(check.queries() >= 2);
        QVERIFY(check.served() >= 2);
        QVERIFY(check.lastSeenSeconds().has_value());
        QVERIFY(std::any_of(check.evidence().begin(), check.evidence().end(),
                            [](const ConsoleCheckEvidence& e) {
                                return e.console() && e.domain() == u"store.playstation.net"_s;
                            }));
        // Exactly one request, the opening check: the watch, out of front, sent no poll.
        QCOMPARE(checkRequests(), 1);
        m_watch->closed();
    }

    void behindCarrierGradeNatNoCheckRequestIsSent() {
        QVERIFY(m_standin->control(
            "PUT", u"/identity/%1/network"_s.arg(m_account.id),
            {{u"ip"_s, u"100.72.14.9"_s}, {u"blocked"_s, true}, {u"block_reason"_s, u"cgnat"_s}}));
        m_watch->opened(); // before the status: the check waits for it
        knowStatus();
        QCOMPARE(m_watch->network(), ConsoleNetwork::behindCgnat);
        QTest::qWait(200); // about ten turns of the poll
        // A direct check is refused and returns false.
        QVERIFY(!m_watch->checkNow());
        // Out of front and back in, then 40 ms, which is two polls at 20 ms.
        m_foreground.setInFront(false);
        m_foreground.setInFront(true);
        QTest::qWait(40);
        // Opening, polling, a direct ask and a return to the front have all sent nothing, so the
        // count stays 0.
        QCOMPARE(checkRequests(), 0);
        m_watch->closed();
    }
};

QTEST_GUILESS_MAIN(TstConsolesLive)
#include "tst_consoles_live.moc"
