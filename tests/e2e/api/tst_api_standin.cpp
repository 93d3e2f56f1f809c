// The API client against the service stand-in as a real child process, over
// real TLS with the development CA, inside a private network namespace where
// api.pelmora.test leads to the stand-in.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_client.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QJsonArray>
#include <QtTest>
#include <memory>

using namespace pelmora;
using test::StandinFault;

namespace {
// The path the test service answers with what it received (method, body, account); every test
// calls it.
const QString kEcho = QStringLiteral("/api/user/echo");
// The renewal path, told apart from echo calls when requests are counted.
const QString kRefresh = QStringLiteral("/api/user/auth/refresh");

// Awaits the request and returns the ApiException it ended with.
ApiException failureOf(QCoro::Task<QJsonObject>&& task) {
    return test::failureOf<ApiException>(std::move(task));
}

// With PELMORA_NETNS set, the service is reached by its test host name; otherwise through
// localhost, so the suite also runs outside the namespace.
QUrl baseUrl(const test::StandinProcess& standin) {
    return qEnvironmentVariableIsSet("PELMORA_NETNS") ? standin.apiBaseUrl()
                                                      : standin.apiBaseUrlLocalhost();
}
} // namespace

// One service process is started for the whole class. Each test gets a fresh account, secure
// store, token store, session signal and client.
class TestApiStandin : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::StandinProcess> m_standin;
    // Recreated in init, so each test starts with only the new account's pair, and the store's
    // values can be checked after a sign-out.
    std::unique_ptr<test::InMemorySecureStore> m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<SessionSignal> m_signal;
    std::unique_ptr<ApiClient> m_client;
    test::StandinAccount m_account;

    // With trustCa false the development CA is left out, so the server's certificate cannot be
    // verified.
    ApiClientOptions options(bool trustCa = true) const {
        ApiClientOptions o;
        o.baseUrl = baseUrl(*m_standin);
        o.appVersion = QStringLiteral("1.4.0+77");
        o.channel = QStringLiteral("direct");
        if (trustCa)
            o.extraCaCertificatePath = m_standin->caPath();
        // 800 ms is well under the 3000 ms delay of the stalled-reply row, so that row fails by
        // timeout.
        o.receiveTimeout = std::chrono::milliseconds(800);
        return o;
    }
    void makeClient(ApiClientOptions o) {
        // The client reports a lost session to m_signal, which a SessionController built inside a
        // test then follows.
        m_client = std::make_unique<ApiClient>(std::move(o), *m_tokens,
                                               [this] { m_signal->reportSessionLost(); });
    }

private Q_SLOTS:
    void initTestCase() {
        m_standin = std::make_unique<test::StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void init() {
        // The service is reset first, so counts such as refresh_calls start from this test alone.
        QVERIFY(m_standin->reset());
        m_secure = std::make_unique<test::InMemorySecureStore>();
        m_tokens = std::make_unique<TokenStore>(*m_secure);
        m_signal = std::make_unique<SessionSignal>();
        const std::optional<test::StandinAccount> account = m_standin->createAccount();
        QVERIFY2(account, qPrintable(m_standin->errorString()));
        m_account = *account;
        // The pair is stored before the client is made, so the client's first call already has an
        // access token to send.
        test::await(m_tokens->save(TokenPair{m_account.accessToken, m_account.refreshToken}));
        makeClient(options());
    }

    void cleanup() {
        // The client goes first. The service's list of requests it did not expect must then be
        // empty, and it is printed as JSON when it is not.
        m_client.reset();
        const QJsonArray unexpected = m_standin->unexpected();
        QVERIFY2(unexpected.isEmpty(), QJsonDocument(unexpected).toJson().constData());
    }

    void signedInCallsCarryTheBearerToken() {
        QJsonObject body{{QStringLiteral("name"), QStringLiteral("لپ‌تاپ")}};
        const QJsonObject reply = test::await(m_client->patch(kEcho, body));
        QCOMPARE(reply.value(QLatin1String("method")).toString(), QStringLiteral("PATCH"));
        QCOMPARE(reply.value(QLatin1String("body")).toObject(), body);
        QCOMPARE(reply.value(QLatin1String("account")).toString(), m_account.id);
        // No renewal took place: the fresh access token was accepted as it was.
        QCOMPARE(m_standin->stats().value(QLatin1String("refresh_calls")).toInt(), 0);
    }

    void concurrent401sShareOneRenewal() {
        // With the access token expired, each of the three calls is refused with a 401 at first.
        QVERIFY(m_standin->expireAccess(m_account.id));
        auto first = m_client->get(kEcho);
        auto second = m_client->post(kEcho);
        auto third = m_client->delete_(kEcho);
        QCOMPARE(test::await(std::move(first)).value(QLatin1String("method")).toString(),
                 QStringLiteral("GET"));
        QCOMPARE(test::await(std::move(second)).value(QLatin1String("method")).toString(),
                 QStringLiteral("POST"));
        QCOMPARE(test::await(std::move(third)).value(QLatin1String("method")).toString(),
                 QStringLiteral("DELETE"));

        // A single renewal serves all three 401s; the waiting calls share its result.
        QCOMPARE(m_standin->stats().value(QLatin1String("refresh_calls")).toInt(), 1);
        const QJsonObject account = m_standin->account(m_account.id);
        QCOMPARE(account.value(QLatin1String("requests")).toInt(), 3); // the three repeats
        // The stored pair must equal the one the service issued at renewal, so the client saved
        // the new tokens.
        QCOMPARE(m_tokens->accessToken().value_or(QString()),
                 account.value(QLatin1String("access_token")).toString());
        QCOMPARE(m_tokens->refreshToken().value_or(QString()),
                 account.value(QLatin1String("refresh_token")).toString());
        int echoes = 0;
        // Every logged request other than a renewal is an echo call, and the renewal must be sent
        // without an authorization header.
        for (const QJsonValue& r : m_standin->apiRequests()) {
            const QJsonObject request = r.toObject();
            if (request.value(QLatin1String("path")).toString() == kRefresh)
                QVERIFY(!request.value(QLatin1String("authorization")).toBool());
            else
                ++echoes;
        }
        // 6 = 3 first attempts refused with 401 + 3 repeats after the one renewal.
        QCOMPARE(echoes, 6);
    }

    void revokedRefreshEndsTheSession() {
        // The controller starts signed in because the token store already holds the account's
        // pair.
        SessionController controller(*m_signal, *m_tokens);
        QCOMPARE(controller.status(), SessionStatus::signedIn);
        QVERIFY(m_standin->expireAccess(m_account.id));
        QVERIFY(m_standin->revokeRefresh(m_account.id));
        // The renewal is refused, so the original call fails with its 401 and the reason
        // token_invalid.
        const ApiException e = failureOf(m_client->get(kEcho));
        QCOMPARE(e.statusCode, std::optional<int>(401));
        QCOMPARE(e.reason, std::optional<QString>(QStringLiteral("token_invalid")));
        // A refused renewal clears both tokens and the secure store, then reports the session
        // lost, which signs the controller out.
        QVERIFY(!m_tokens->accessToken());
        QVERIFY(!m_tokens->refreshToken());
        QVERIFY(m_secure->values.isEmpty());
        QVERIFY(m_signal->sessionLost());
        QCOMPARE(controller.status(), SessionStatus::signedOut);
        // Still one renewal: a refused renewal is not tried again.
        QCOMPARE(m_standin->stats().value(QLatin1String("refresh_calls")).toInt(), 1);
    }

    void failingRenewalKeepsTheTokens() {
        QVERIFY(m_standin->expireAccess(m_account.id));
        // The renewal path answers 500, a service failure rather than a refusal.
        QVERIFY(m_standin->setFault(StandinFault::httpStatus(500).at(kRefresh)));
        QCOMPARE(failureOf(m_client->get(kEcho)).statusCode, std::optional<int>(401));
        // Unlike a revoked refresh, a failing renewal keeps the stored refresh token and leaves
        // the session on.
        QCOMPARE(m_tokens->refreshToken(), std::optional<QString>(m_account.refreshToken));
        QVERIFY(!m_signal->sessionLost());
    }

    // Each row installs one fault on the echo path. It then states what the call must give:
    // success, or the user message, reason, status and details the ApiException carries.
    void replyFaults_data() {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("status");        // -1: none
        QTest::addColumn<QString>("shortfall"); // a key of details, when expected

        // The message expected when the receive timeout runs out on a stalled reply.
        const QString timeout =
            QStringLiteral("ارتباط با سرور برقرار نشد. اتصال اینترنت خود را بررسی کنید.");
        // A 400 detail object with a reason and an amount; the row expects that amount back under
        // details at shortfall_irr.
        const QJsonObject shortfall{
            {QStringLiteral("reason"), QStringLiteral("insufficient_balance")},
            {QStringLiteral("shortfall_irr"), 1200000}};
        // A 204 has no body and must count as success with an empty object.
        QTest::newRow("204") << StandinFault::httpStatus(204).at(kEcho).toJson() << true
                             << QString() << QString() << 204 << QString();
        // A 200 whose body is an array, not an object, fails with status 200 and the
        // unreadable-reply message.
        QTest::newRow("200 array")
            << StandinFault::withJson(200, QJsonArray{1, 2}).at(kEcho).toJson() << false
            << QStringLiteral("پاسخ سرور قابل خواندن نبود.") << QString() << 200 << QString();
        // A list as the detail gives the generic validation message and the reason
        // validation_error.
        QTest::newRow("422 list")
            << StandinFault::withDetail(
                   422, QJsonArray{QJsonObject{{QStringLiteral("msg"), QStringLiteral("x")}}})
                   .at(kEcho)
                   .toJson()
            << false << QStringLiteral("اطلاعات ارسال‌شده معتبر نیست.")
            << QStringLiteral("validation_error") << 422 << QString();
        // The reason comes from the detail object, and the shortfall must be carried in details.
        QTest::newRow("400 shortfall")
            << StandinFault::withDetail(400, shortfall).at(kEcho).toJson() << false
            << QStringLiteral("درخواست انجام نشد.") << QStringLiteral("insufficient_balance") << 400
            << QStringLiteral("shortfall_irr");
        // A string detail is shown to the user as it is, with no reason.
        QTest::newRow("409 string")
            << StandinFault::withDetail(409, QStringLiteral("این شبکه قبلاً ثبت شده است."))
                   .at(kEcho)
                   .toJson()
            << false << QStringLiteral("این شبکه قبلاً ثبت شده است.") << QString() << 409
            << QString();
        // An HTML body on a 503 gets the service-busy message rather than being read as JSON.
        QTest::newRow("503 HTML") << StandinFault::withBody(503, QStringLiteral("text/html"),
                                                            "<html>busy</html>")
                                         .at(kEcho)
                                         .toJson()
                                  << false
                                  << QStringLiteral("سرور در حال حاضر پاسخ "
                                                    "نمی‌دهد. کمی بعد "
                                                    "دوباره تلاش کنید.")
                                  << QString() << 503 << QString();
        // The 3000 ms delay outlasts the 800 ms receive timeout, so this is a network failure with
        // no status.
        QTest::newRow("stalled reply") << StandinFault::delay(3000).at(kEcho).toJson() << false
                                       << timeout << QString() << -1 << QString();
        // The connection is closed with no reply: a network failure with no status and its own
        // message.
        QTest::newRow("cut connection")
            << StandinFault::closeConnection().at(kEcho).toJson() << false
            << QStringLiteral("اتصال به اینترنت برقرار نیست.") << QString() << -1 << QString();
    }

    void replyFaults() {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, succeeds);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        QFETCH(int, status);
        QFETCH(QString, shortfall);
        // Installs the row's fault through the control channel; a failed control call prints the
        // service's error.
        QVERIFY2(m_standin->control("POST", QStringLiteral("/faults"), fault).has_value(),
                 qPrintable(m_standin->errorString()));
        if (succeeds) {
            // A successful row must give an empty JSON object.
            QCOMPARE(test::await(m_client->get(kEcho)), QJsonObject());
            return;
        }
        const ApiException e = failureOf(m_client->get(kEcho));
        QCOMPARE(presentError(e), message);
        QCOMPARE(e.reason.value_or(QString()), reason);
        QCOMPARE(e.statusCode.value_or(-1), status);
        // Network failures are exactly the rows with status -1: the stalled reply and the cut
        // connection.
        QCOMPARE(e.isNetwork, status == -1);
        if (!shortfall.isEmpty())
            QCOMPARE(e.details.value_or(QVariantMap()).value(shortfall).toInt(), 1200000);
    }

    // A client without the development CA must refuse the server's certificate.
    void untrustedCertificateIsRefused() {
        makeClient(options(false));
        const ApiException e = failureOf(m_client->get(kEcho));
        QCOMPARE(presentError(e),
                 QStringLiteral("گواهی امنیتی سرور تأیید نشد. ممکن است "
                                "شبکه‌ای که به آن وصل‌اید ارتباط "
                                "را دستکاری کند."));
        // A refused certificate counts as a network failure rather than an HTTP status.
        QVERIFY(e.isNetwork);
    }
};

QTEST_GUILESS_MAIN(TestApiStandin)
#include "tst_api_standin.moc"
