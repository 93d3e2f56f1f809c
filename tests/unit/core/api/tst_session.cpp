// The token pair's store and the signed-in state.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"

#include <QSignalSpy>
#include <QtTest>

using namespace pelmora;

class TestSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Checks the order in which TokenStore reads, writes and removes entries. The operations list
    // shows that construction, the in-memory getters and clear() never read. Each step touches the
    // access key before the refresh key.
    void tokenStoreOrder() {
        test::InMemorySecureStore secure;
        secure.values = {{QStringLiteral("auth_access_token"), QStringLiteral("a0")},
                         {QStringLiteral("auth_refresh_token"), QStringLiteral("r0")}};
        TokenStore tokens(secure);
        // Before load(), the store's values are not yet visible in memory, so accessToken() is
        // empty even though the store already holds a0.
        QVERIFY(!tokens.accessToken());
        test::await(tokens.load());
        QCOMPARE(tokens.accessToken(), std::optional<QString>(QStringLiteral("a0")));
        QCOMPARE(tokens.refreshToken(), std::optional<QString>(QStringLiteral("r0")));

        // The save task is kept without being awaited, so the checks below can look at the state
        // between the in-memory update and the store write.
        auto saving = tokens.save(TokenPair{QStringLiteral("a1"), QStringLiteral("r1")});
        // Memory holds both new values before the store is written.
        QCOMPARE(tokens.accessToken(), std::optional<QString>(QStringLiteral("a1")));
        QCOMPARE(tokens.refreshToken(), std::optional<QString>(QStringLiteral("r1")));
        test::await(std::move(saving));
        QCOMPARE(secure.values.value(QStringLiteral("auth_refresh_token")), QStringLiteral("r1"));

        test::await(tokens.clear());
        QVERIFY(!tokens.accessToken());
        QVERIFY(!tokens.refreshToken());
        // clear() removes both keys instead of writing empty values, so the map ends up empty.
        QVERIFY(secure.values.isEmpty());
        QCOMPARE(secure.operations, QStringList({QStringLiteral("read auth_access_token"),
                                                 QStringLiteral("read auth_refresh_token"),
                                                 QStringLiteral("write auth_access_token"),
                                                 QStringLiteral("write auth_refresh_token"),
                                                 QStringLiteral("remove auth_access_token"),
                                                 QStringLiteral("remove auth_refresh_token")}));
    }

    void failingWritePropagates() {
        test::InMemorySecureStore secure;
        secure.failWrites = true;
        TokenStore tokens(secure);
        // No load() comes before this save. The write failure raised by the store reaches the
        // caller through the awaited task.
        QVERIFY_THROWS_EXCEPTION(
            SecureStoreError, test::await(tokens.save({QStringLiteral("a"), QStringLiteral("r")})));
        // Memory was set first and is not rolled back.
        QCOMPARE(tokens.refreshToken(), std::optional<QString>(QStringLiteral("r")));
    }

    // Every report emits a change, even when the value stays the same. The second
    // reportSessionLost leaves the flag true but still raises the count to 2.
    void signalNotifiesEveryReport() {
        SessionSignal signal;
        QSignalSpy spy(&signal, &SessionSignal::sessionLostChanged);
        QVERIFY(!signal.sessionLost());
        signal.reportSessionLost();
        signal.reportSessionLost();
        QVERIFY(signal.sessionLost());
        QCOMPARE(spy.size(), 2);
        signal.reportSignedIn();
        QVERIFY(!signal.sessionLost());
        QCOMPARE(spy.size(), 3);
    }

    // A row is signedIn only when a refresh token exists and no loss was reported. An access token
    // on its own is not enough, and a lost session overrides both tokens.
    void initialState_data() {
        QTest::addColumn<bool>("lost");
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<SessionStatus>("status");
        QTest::newRow("refresh token")
            << false << QString() << QStringLiteral("r") << SessionStatus::signedIn;
        QTest::newRow("both tokens")
            << false << QStringLiteral("a") << QStringLiteral("r") << SessionStatus::signedIn;
        QTest::newRow("access token only")
            << false << QStringLiteral("a") << QString() << SessionStatus::signedOut;
        QTest::newRow("no tokens") << false << QString() << QString() << SessionStatus::signedOut;
        QTest::newRow("session lost")
            << true << QStringLiteral("a") << QStringLiteral("r") << SessionStatus::signedOut;
    }

    void initialState() {
        QFETCH(bool, lost);
        QFETCH(QString, access);
        QFETCH(QString, refresh);
        QFETCH(SessionStatus, status);
        test::InMemorySecureStore secure;
        // An empty QString in a row means the key is absent from the store, not that it holds an
        // empty value.
        if (!access.isEmpty())
            secure.values.insert(QStringLiteral("auth_access_token"), access);
        if (!refresh.isEmpty())
            secure.values.insert(QStringLiteral("auth_refresh_token"), refresh);
        TokenStore tokens(secure);
        test::await(tokens.load());
        SessionSignal signal;
        if (lost)
            signal.reportSessionLost();
        // The controller is built after the tokens are loaded and any loss is reported. Its first
        // status has to reflect both.
        SessionController controller(signal, tokens);
        QCOMPARE(controller.status(), status);
        // Reading through the Qt property checks that the exposed property gives the same value as
        // status().
        QCOMPARE(controller.property("status").value<SessionStatus>(), status);
    }

    // acceptTokens saves both tokens, clears the lost flag and turns the status to signedIn.
    // forget removes the tokens and reports the session as lost.
    void acceptAndForget() {
        test::InMemorySecureStore secure;
        TokenStore tokens(secure);
        SessionSignal signal;
        signal.reportSessionLost();
        auto controller = std::make_unique<SessionController>(signal, tokens);
        QSignalSpy changes(controller.get(), &SessionController::statusChanged);
        QCOMPARE(controller->status(), SessionStatus::signedOut);

        test::await(controller->acceptTokens({QStringLiteral("a"), QStringLiteral("r")}));
        QCOMPARE(controller->status(), SessionStatus::signedIn);
        QVERIFY(!signal.sessionLost());
        QCOMPARE(secure.values.size(), 2);

        // A lost session reported from elsewhere (the API client) turns it signedOut.
        signal.reportSessionLost();
        QCOMPARE(controller->status(), SessionStatus::signedOut);
        test::await(controller->acceptTokens({QStringLiteral("a2"), QStringLiteral("r2")}));

        test::await(controller->forget());
        QCOMPARE(controller->status(), SessionStatus::signedOut);
        QVERIFY(signal.sessionLost());
        QVERIFY(secure.values.isEmpty());
        // There are four changes: signedIn after the first accept, signedOut after the outside
        // report, signedIn after the second accept, and signedOut after forget.
        QCOMPARE(changes.size(), 4);

        // Disposed: it no longer follows the signal.
        controller.reset();
        // A report made after the controller is destroyed checks that nothing still sends the
        // signal to it.
        signal.reportSignedIn();
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
