// The router as the program wires it, against the service stand-in over
// real TLS: a user deep in the shell is taken to sign-in when the service
// refuses to renew the session, and to the maintenance screen and back
// home as the service's status changes on the next return to the front.
// Inside a private network namespace.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/lifecycle/app_foreground.h"
#include "core/network/api_client.h"
#include "features/account/account_holder.h"
#include "features/account/auth_repository.h"
#include "features/gate/app_status_repository.h"
#include "features/gate/gate_controller.h"
#include "features/navigation/router.h"
#include "features/navigation/router_feed.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/recording_url_opener.h"
#include "tests/support/standin_process.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace pelmora;

namespace {
// Turns a UTF-8 C string into a QString, for paths and version text.
QString s(const char* text) {
    return QString::fromUtf8(text);
}
} // namespace

class TstRouterLive : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;

    /// The program's pieces around one router, signed in as a fresh account.
    struct Program {
        test::InMemorySecureStore secure;
        SessionSignal signal;
        TokenStore tokens{secure};
        SessionController session{signal, tokens};
        std::unique_ptr<ApiClient> api;
        std::unique_ptr<ApiAuthRepository> auth;
        std::unique_ptr<AccountHolder> account;
        std::unique_ptr<ApiAppStatusRepository> statusCall;
        test::RecordingUrlOpener urls;
        std::unique_ptr<GateController> gate;
        Router router{true};
        AppForeground foreground;
        QString accountId;
    };

    // Builds a whole program signed in as a new account. It uses qFatal because a function
    // returning a value cannot use QVERIFY.
    std::unique_ptr<Program> start() {
        auto p = std::make_unique<Program>();
        const std::optional<test::StandinAccount> account = m_standin->createAccount();
        if (!account)
            qFatal("no account");
        p->accountId = account->id;
        test::await(p->tokens.save({account->accessToken, account->refreshToken}));
        // The session is reported signed in before any client call is made.
        p->signal.reportSignedIn();
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = s("1.4.0+77");
        options.channel = s("direct");
        options.extraCaCertificatePath = m_standin->caPath();
        // p is moved out on return, but the Program it owns stays at the same heap address, so the
        // callback can hold a raw pointer to it.
        Program* raw = p.get();
        p->api = std::make_unique<ApiClient>(options, p->tokens,
                                             [raw] { raw->signal.reportSessionLost(); });
        p->auth = std::make_unique<ApiAuthRepository>(*p->api);
        p->account = std::make_unique<AccountHolder>(*p->auth, p->session);
        p->statusCall = std::make_unique<ApiAppStatusRepository>(*p->api);
        p->gate = std::make_unique<GateController>(*p->statusCall, p->urls, ReleaseChannel::direct);
        // Feeds the gate's answers and the session's status into the router, which moves between
        // screens from them.
        feedRouter(p->router, {.gate = *p->gate, .session = p->session});
        // Every return to the front starts a new status check.
        QObject::connect(&p->foreground, &AppForeground::returned, p->gate.get(),
                         &GateController::recheck);
        return p;
    }

    // The spy is made after the check has started, so it catches only a checkFinished emitted
    // later from the event loop.
    static void answered(GateController& gate) {
        QSignalSpy finished(&gate, &GateController::checkFinished);
        QVERIFY(finished.wait(10000));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("PELMORA_NETNS"),
                 "run this test inside a private network namespace: "
                 "tests/support/netns/netns-run -- <test binary>");
        m_standin = std::make_unique<test::StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }
    void init() { QVERIFY(m_standin->reset()); }

    void aRefusedRenewalLeadsToSignIn() {
        std::unique_ptr<Program> p = start();
        // Before the gate has answered, the router is still at its starting location.
        QCOMPARE(p->router.location(), s("/"));
        p->gate->start();
        answered(*p->gate);
        // The gate's first answer takes the user from the start to home.
        QCOMPARE(p->router.location(), s("/home"));
        // Moves into the account area and pushes a ticket detail, so the user is deep in the shell
        // when the session ends.
        p->router.go(s("/account/tickets"));
        p->router.push(s("/account/tickets/3"));

        // The service ends the session: the access token runs out and its
        // renewal is refused on the next call.
        QVERIFY(m_standin->expireAccess(p->accountId));
        QVERIFY(m_standin->revokeRefresh(p->accountId));
        QSignalSpy moved(&p->router, &Router::changed);
        // reload() makes an authenticated call, which is what runs into the refused renewal.
        p->account->reload();
        // The move to sign-in follows the session loss asynchronously; the test polls for up to 10
        // s.
        QTRY_COMPARE_WITH_TIMEOUT(p->router.location(), s("/sign-in"), 10000);
        QCOMPARE(p->session.status(), SessionStatus::signedOut);
        QCOMPARE(p->router.stackOf(3), QStringList{s("/account")});
        // The account holder no longer holds an account after sign-out.
        QVERIFY(!p->account->account());
    }

    void maintenanceComesAndGoesOnReturn() {
        std::unique_ptr<Program> p = start();
        p->gate->start();
        answered(*p->gate);
        p->router.go(s("/account/settings"));

        QVERIFY(m_standin->setAppStatus(QJsonObject{{s("maintenance"), true}}));
        // Going to the back and then to the front again raises the returned signal wired in
        // start(), and so a recheck.
        p->foreground.setInFront(false);
        p->foreground.setInFront(true);
        answered(*p->gate);
        // A maintenance answer moves the user to the maintenance screen from wherever they were.
        QCOMPARE(p->router.location(), s("/maintenance"));

        // An empty status object ends maintenance.
        QVERIFY(m_standin->setAppStatus(QJsonObject{}));
        p->foreground.setInFront(false);
        p->foreground.setInFront(true);
        answered(*p->gate);
        // Back at home, not at the settings screen the user was on before maintenance.
        QCOMPARE(p->router.location(), s("/home"));
    }
};

QTEST_GUILESS_MAIN(TstRouterLive)
#include "tst_router_live.moc"
