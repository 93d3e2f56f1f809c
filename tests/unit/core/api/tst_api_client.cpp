// The API client against a scripted HTTPS server on loopback: real TLS,
// real sockets, the development CA trusted as an extra root.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/env/app_env.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_client.h"
#include "tests/support/api/tls_api_server.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/dev_ca.h"
#include "tests/support/in_memory_secure_store.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>
#include <memory>

using namespace pelmora;
using Request = test::TlsApiServer::Request;
using Reply = test::TlsApiServer::Reply;

namespace {
// `kRefresh` is the renewal path the client calls by itself on a 401; handlers tell it apart from
// ordinary requests by path.
const QString kEcho = QStringLiteral("/api/user/echo");
const QString kRefresh = QStringLiteral("/api/user/auth/refresh");

// Awaits the task and returns the ApiException it fails with.
ApiException failureOf(QCoro::Task<QJsonObject>&& task) {
    return test::failureOf<ApiException>(std::move(task));
}

// Headers are looked up by lower-case name, as every check in this file does; a missing header
// gives an empty array, which never equals a "Bearer" value.
QByteArray bearer(const Request& r) {
    return r.headers.value("authorization");
}

// Global because `qInstallMessageHandler` takes a plain function; `capture` appends every message
// while it is installed.
QStringList g_log;
void capture(QtMsgType, const QMessageLogContext&, const QString& text) {
    g_log.append(text);
}
} // namespace

class TestApiClient : public QObject {
    Q_OBJECT

private:
    // Everything but `m_ca` is rebuilt in `init` for each test; the CA is made once for the whole
    // run.
    std::unique_ptr<test::DevCa> m_ca;
    std::unique_ptr<test::TlsApiServer> m_server;
    std::unique_ptr<test::InMemorySecureStore> m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<SessionSignal> m_signal;
    std::unique_ptr<ApiClient> m_client;
    // Counts calls to the session-lost callback handed to the client.
    int m_sessionLostCalls = 0;

    // The 400 ms limits keep the time-out cases short. With `trustCa` false the development CA is
    // left out, so the server's certificate fails verification.
    ApiClientOptions options(bool trustCa = true) const {
        ApiClientOptions o;
        o.baseUrl = QUrl(m_server->baseUrl());
        o.appVersion = QStringLiteral("1.4.0+77");
        o.channel = QStringLiteral("direct");
        if (trustCa)
            o.extraCaCertificatePath = m_ca->caPem();
        o.connectTimeout = std::chrono::milliseconds(400);
        o.receiveTimeout = std::chrono::milliseconds(400);
        return o;
    }
    // The callback both counts and forwards to the SessionSignal, so a test can check the client's
    // own report and what a SessionController sees.
    void makeClient(ApiClientOptions o) {
        m_client = std::make_unique<ApiClient>(std::move(o), *m_tokens, [this] {
            ++m_sessionLostCalls;
            m_signal->reportSessionLost();
        });
    }
    // Awaited so the tokens are saved before the next request reads them.
    void signIn(const QString& access, const QString& refresh) {
        test::await(m_tokens->save(TokenPair{access, refresh}));
    }
    /// Echo accepts only `goodToken`; renewal hands out `goodToken` after `delayMs`.
    void serveRenewal(const QByteArray& goodToken, int delayMs = 0) {
        // Captures by value because the handler outlives this call. Renewal always answers with
        // `goodToken` and refresh token "r2"; any other path gets 200 only for the matching bearer
        // and 401 otherwise.
        m_server->setHandler([goodToken, delayMs](const Request& r) {
            if (r.path == kRefresh) {
                Reply reply = test::TlsApiServer::json(200, R"({"access_token":")" + goodToken +
                                                                R"(","refresh_token":"r2"})");
                // A delay keeps the renewal pending long enough for several 401s to arrive while
                // it is in flight.
                reply.delayMs = delayMs;
                return reply;
            }
            if (bearer(r) == "Bearer " + goodToken)
                return test::TlsApiServer::json(200, R"({"ok":true})");
            return test::TlsApiServer::json(401, R"({"detail":"expired"})");
        });
    }

private Q_SLOTS:
    void initTestCase() { m_ca = std::make_unique<test::DevCa>(); }

    // The signal is built before `makeClient` because the client's callback uses it.
    void init() {
        m_server = std::make_unique<test::TlsApiServer>(m_ca->serverPem(), m_ca->serverKey());
        m_secure = std::make_unique<test::InMemorySecureStore>();
        m_tokens = std::make_unique<TokenStore>(*m_secure);
        m_signal = std::make_unique<SessionSignal>();
        m_sessionLostCalls = 0;
        makeClient(options());
    }

    void cleanup() {
        // The client is released before the server; both are rebuilt in `init`.
        m_client.reset();
        m_server.reset();
    }

    void replyMapping_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("message");
        // The sentinels match how `replyMapping` compares: an absent reason is printed as "null",
        // and an empty string means no details are expected.
        QTest::addColumn<QString>("reason");      // "null" for none
        QTest::addColumn<QString>("detailsJson"); // "" for none

        // These message strings are compared with `presentError` output: `otherBelow500` is the
        // fallback for 4xx replies without a message of their own, and `serverDown` covers 500 and
        // 503 whatever the body.
        const QByteArray json = "application/json";
        const QString unreadable = QStringLiteral("پاسخ سرور قابل خواندن نبود.");
        const QString otherBelow500 = QStringLiteral("درخواست انجام نشد.");
        const QString serverDown = QStringLiteral("سرور در حال حاضر پاسخ "
                                                  "نمی‌دهد. کمی بعد دوباره "
                                                  "تلاش کنید.");
        const QString none = QStringLiteral("null");

        QTest::newRow("200 object") << 200 << QByteArray(R"({"a":1})") << json << true
                                    << QByteArray(R"({"a":1})") << QString() << none << QString();
        // A 204, or a 200 with an empty body, resolves to an empty object rather than failing.
        QTest::newRow("204 empty") << 204 << QByteArray() << json << true << QByteArray("{}")
                                   << QString() << none << QString();
        QTest::newRow("200 empty body") << 200 << QByteArray() << json << true << QByteArray("{}")
                                        << QString() << none << QString();
        // A 2xx whose body is not a JSON object (array, string or HTML) fails with the unreadable
        // message and no reason.
        QTest::newRow("200 array") << 200 << QByteArray("[1,2]") << json << false << QByteArray()
                                   << unreadable << none << QString();
        QTest::newRow("200 JSON string") << 200 << QByteArray(R"("hi")") << json << false
                                         << QByteArray() << unreadable << none << QString();
        QTest::newRow("201 HTML") << 201 << QByteArray("<html>ok</html>") << QByteArray("text/html")
                                  << false << QByteArray() << unreadable << none << QString();
        // A 422 gets the reason `validation_error` even though its detail is a list with no reason
        // field.
        QTest::newRow("422 detail list")
            << 422 << QByteArray(R"({"detail":[{"loc":["body","mobile"],"msg":"bad"}]})") << json
            << false << QByteArray()
            << QStringLiteral("اطلاعات ارسال‌شده معتبر نیست.")
            << QStringLiteral("validation_error") << QString();
        // An object detail without a message falls back to the generic text, takes its reason from
        // the detail, and keeps the whole detail object as details.
        QTest::newRow("400 detail object without message")
            << 400
            << QByteArray(R"({"detail":{"reason":"insufficient_balance","shortfall_irr":250000}})")
            << json << false << QByteArray() << otherBelow500
            << QStringLiteral("insufficient_balance")
            << QStringLiteral(R"({"reason":"insufficient_balance","shortfall_irr":250000})");
        QTest::newRow("409 detail object with message")
            << 409
            << QByteArray(
                   R"({"detail":{"message":"این دستگاه قبلاً ثبت شده است.","reason":"device_already_enrolled"}})")
            << json << false << QByteArray() << QStringLiteral("این دستگاه قبلاً ثبت شده است.")
            << QStringLiteral("device_already_enrolled")
            << QStringLiteral(
                   R"({"message":"این دستگاه قبلاً ثبت شده است.","reason":"device_already_enrolled"})");
        // An empty message also falls back; a numeric reason yields no reason, while the details
        // are still kept.
        QTest::newRow("400 detail object, empty message, numeric reason")
            << 400 << QByteArray(R"({"detail":{"message":"","reason":7}})") << json << false
            << QByteArray() << otherBelow500 << none
            << QStringLiteral(R"({"message":"","reason":7})");
        QTest::newRow("409 detail string")
            << 409 << QByteArray(R"({"detail":"این نشانی قبلاً ثبت شده است."})") << json << false
            << QByteArray() << QStringLiteral("این نشانی قبلاً ثبت شده است.") << none << QString();
        // An empty string detail or a numeric detail falls back to the generic text.
        QTest::newRow("409 empty detail string")
            << 409 << QByteArray(R"({"detail":""})") << json << false << QByteArray()
            << otherBelow500 << none << QString();
        QTest::newRow("400 detail number") << 400 << QByteArray(R"({"detail":5})") << json << false
                                           << QByteArray() << otherBelow500 << none << QString();
        // No refresh token is stored in this test, so the 401 is not renewed and surfaces
        // directly.
        QTest::newRow("401 without refresh token")
            << 401 << QByteArray("{}") << json << false << QByteArray()
            << QStringLiteral("برای ادامه باید وارد حساب خود شوید.") << none << QString();
        QTest::newRow("403") << 403 << QByteArray() << json << false << QByteArray()
                             << QStringLiteral("به این بخش دسترسی ندارید.") << none << QString();
        QTest::newRow("404") << 404 << QByteArray(R"({"error":"x"})") << json << false
                             << QByteArray() << QStringLiteral("موردی پیدا نشد.") << none
                             << QString();
        QTest::newRow("429") << 429 << QByteArray() << json << false << QByteArray()
                             << QStringLiteral("تعداد درخواست‌ها زیاد "
                                               "بود. کمی بعد دوباره تلاش کنید.")
                             << none << QString();
        QTest::newRow("418") << 418 << QByteArray() << json << false << QByteArray()
                             << otherBelow500 << none << QString();
        QTest::newRow("500") << 500 << QByteArray(R"([1])") << json << false << QByteArray()
                             << serverDown << none << QString();
        QTest::newRow("503 HTML") << 503 << QByteArray("<html><body>down</body></html>")
                                  << QByteArray("text/html") << false << QByteArray() << serverDown
                                  << none << QString();
    }

    void replyMapping() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, succeeds);
        QFETCH(QByteArray, object);
        QFETCH(QString, message);
        QFETCH(QString, reason);
        QFETCH(QString, detailsJson);

        // Captures the fetched row by reference; the request is awaited before those locals go out
        // of scope.
        m_server->setHandler([&](const Request&) {
            Reply reply = test::TlsApiServer::json(status, body);
            reply.contentType = contentType;
            return reply;
        });
        const QString path = QStringLiteral("/api/user/profile");
        // Success rows compare the whole object and stop there; failure rows check the exception
        // instead.
        if (succeeds) {
            const QJsonObject got = test::await(m_client->get(path));
            QCOMPARE(got, QJsonDocument::fromJson(object).object());
            return;
        }
        const ApiException e = failureOf(m_client->get(path));
        QCOMPARE(presentError(e), message);
        QCOMPARE(e.reason.value_or(QStringLiteral("null")), reason);
        QCOMPARE(e.statusCode, std::optional<int>(status));
        QCOMPARE(e.isNetwork, false);
        if (detailsJson.isEmpty()) {
            QVERIFY(!e.details);
        } else {
            QVERIFY(e.details);
            QCOMPARE(QJsonObject::fromVariantMap(*e.details),
                     QJsonDocument::fromJson(detailsJson.toUtf8()).object());
        }
        // `toString` begins with the status and the reason, and an absent reason prints as "null",
        // which is why the column uses that sentinel.
        const QString logged = e.toString();
        QVERIFY2(
            logged.startsWith(QStringLiteral("ApiException(%1, %2): ").arg(status).arg(reason)),
            qPrintable(logged));
        // Exactly one request per row: none of these statuses is retried.
        QCOMPARE(m_server->count(path), 1);
    }

    void createTakesTheBuildEnvironment() {
        // Skipped where overrides are ignored. AppEnv reads the variables once, so they must be
        // set before `create`, the first reader in this test.
        if (!AppEnv::allowsEnvironmentOverrides())
            QSKIP("a release build ignores the address and CA overrides");
        // AppEnv reads these once, at first use; nothing here used it before.
        qputenv("PELMORA_API_BASE_URL", m_server->baseUrl().toUtf8());
        qputenv("PELMORA_EXTRA_CA", m_ca->caPem().toUtf8());
        std::unique_ptr<ApiClient> client = ApiClient::create(
            QStringLiteral("9.9.9+1"), [] {}, *m_tokens);
        test::await(client->get(QStringLiteral("/api/public/app/status")));
        const Request seen = m_server->requests().value(0);
        // Channel, platform and auth mode are filled in by `create`; only the version comes from
        // the caller.
        QCOMPARE(seen.headers.value("x-channel"), QByteArray("direct"));
        QCOMPARE(seen.headers.value("x-app-version"), QByteArray("9.9.9+1"));
        QCOMPARE(seen.headers.value("x-platform"), QByteArray("windows"));
        QCOMPARE(seen.headers.value("x-auth-mode"), QByteArray("bearer"));
    }

    void redirectIsAFailureAndNotFollowed() {
        signIn(QStringLiteral("a1"), QStringLiteral("r1"));
        m_server->setHandler([](const Request&) {
            // The 302 comes back as a failure with that status; a single recorded request shows
            // the Location target was not followed.
            Reply reply = test::TlsApiServer::json(302, {});
            reply.headers = {"Location: https://127.0.0.2:1/steal"};
            return reply;
        });
        const ApiException e = failureOf(m_client->get(kEcho));
        QCOMPARE(e.statusCode, std::optional<int>(302));
        QCOMPARE(presentError(e), QStringLiteral("درخواست انجام نشد."));
        QCOMPARE(m_server->requests().size(), 1);
    }

    void requestsCarryHeadersAndBodies() {
        // Six calls cover each method; every one must carry the fixed headers and the stored
        // access token.
        signIn(QStringLiteral("acc-1"), QStringLiteral("ref-1"));
        m_server->setHandler([](const Request&) { return test::TlsApiServer::json(200, "{}"); });

        QVariantMap query{{QStringLiteral("page"), 2},
                          {QStringLiteral("q"), QStringLiteral("a b")}};
        test::await(m_client->get(QStringLiteral("/api/user/dns/logs"), query));
        QJsonObject body{{QStringLiteral("mobile"), QStringLiteral("09121234567")}};
        test::await(m_client->post(QStringLiteral("/api/user/auth/otp"), body));
        test::await(m_client->put(QStringLiteral("/api/user/profile"), body));
        test::await(m_client->patch(QStringLiteral("/api/user/profile"), body));
        test::await(m_client->delete_(QStringLiteral("/api/user/devices/7")));
        QVariantMap form{
            {QStringLiteral("message"), QStringLiteral("سلام")},
            {QStringLiteral("attachment"),
             QVariant::fromValue(ApiFormFile{QStringLiteral("shot.png"), QByteArray("PNGDATA"),
                                             QStringLiteral("image/png")})}};
        test::await(m_client->postForm(QStringLiteral("/api/user/tickets/3/messages"), form));

        // Each call was awaited before the next began, so the recorded order matches the order of
        // the calls.
        const QList<Request> seen = m_server->requests();
        QCOMPARE(seen.size(), 6);
        for (const Request& r : seen) {
            QCOMPARE(r.headers.value("x-auth-mode"), QByteArray("bearer"));
            QCOMPARE(r.headers.value("x-platform"), QByteArray("windows"));
            QCOMPARE(r.headers.value("x-app-version"), QByteArray("1.4.0+77"));
            QCOMPARE(r.headers.value("x-channel"), QByteArray("direct"));
            QCOMPARE(bearer(r), QByteArray("Bearer acc-1"));
        }
        QCOMPARE(seen[0].method, QByteArray("GET"));
        // Query values arrive as given once decoded: the number as "2", the space kept.
        const QUrlQuery sentQuery(seen[0].query);
        QCOMPARE(sentQuery.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(sentQuery.queryItemValue(QStringLiteral("q")), QStringLiteral("a b"));
        QCOMPARE(seen[1].method, QByteArray("POST"));
        QCOMPARE(seen[1].headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(QJsonDocument::fromJson(seen[1].body).object(), body);
        QCOMPARE(seen[2].method, QByteArray("PUT"));
        QCOMPARE(QJsonDocument::fromJson(seen[2].body).object(), body);
        QCOMPARE(seen[3].method, QByteArray("PATCH"));
        QCOMPARE(seen[4].method, QByteArray("DELETE"));
        QVERIFY(seen[4].body.isEmpty());
        QCOMPARE(seen[5].method, QByteArray("POST"));
        // The form goes out as multipart with the file's name and bytes and the UTF-8 text field.
        QVERIFY(seen[5].headers.value("content-type").startsWith("multipart/form-data"));
        QVERIFY(seen[5].body.contains("filename=\"shot.png\""));
        QVERIFY(seen[5].body.contains("PNGDATA"));
        QVERIFY(seen[5].body.contains(QStringLiteral("سلام").toUtf8()));

        // Once the tokens are cleared, requests carry no Authorization header at all, not an empty
        // one.
        test::await(m_tokens->clear());
        test::await(m_client->get(kEcho));
        QVERIFY(!m_server->requests().last().headers.contains("authorization"));
    }

    void transportFailures_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString timeout =
            QStringLiteral("ارتباط با سرور برقرار نشد. اتصال اینترنت خود را بررسی کنید.");
        // Each row's first column selects a failure setup in `transportFailures`; the second is
        // the expected user message.
        QTest::newRow("connect time-out: accepted, TLS never answered")
            << QStringLiteral("mute") << timeout;
        QTest::newRow("reply stalls") << QStringLiteral("silent") << timeout;
        QTest::newRow("reply stalls between parts") << QStringLiteral("partial") << timeout;
        QTest::newRow("untrusted certificate")
            << QStringLiteral("untrusted")
            << QStringLiteral("گواهی امنیتی سرور تأیید نشد. ممکن است "
                              "شبکه‌ای که به آن وصل‌اید ارتباط "
                              "را دستکاری کند.");
        QTest::newRow("connection cut")
            << QStringLiteral("close") << QStringLiteral("اتصال به اینترنت برقرار نیست.");
        QTest::newRow("connection refused")
            << QStringLiteral("refused") << QStringLiteral("اتصال به اینترنت برقرار نیست.");
    }

    void transportFailures() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        // Plain TCP listener: for "mute" it accepts connections but never speaks TLS, so the
        // connect time-out fires; for "refused" it only reserves a port.
        QTcpServer mute;
        QList<QTcpSocket*> held;
        ApiClientOptions o = options(kind != QStringLiteral("untrusted"));
        if (kind == QStringLiteral("mute")) {
            QVERIFY(mute.listen(QHostAddress::LocalHost));
            connect(&mute, &QTcpServer::newConnection, &mute,
                    [&] { held.append(mute.nextPendingConnection()); });
            o.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(mute.serverPort()));
        } else if (kind == QStringLiteral("refused")) {
            // Binding and then closing yields a local port with nothing listening, so the
            // connection is refused.
            QVERIFY(mute.listen(QHostAddress::LocalHost));
            const quint16 port = mute.serverPort();
            mute.close();
            o.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port));
        }
        makeClient(o);
        // `silent` never answers and `close` drops the connection; in the other kinds the request
        // fails before this handler's reply matters.
        m_server->setHandler([kind](const Request&) {
            Reply reply;
            if (kind == QStringLiteral("silent"))
                reply.kind = Reply::Kind::silent;
            if (kind == QStringLiteral("close"))
                reply.kind = Reply::Kind::close;
            return reply;
        });
        // Replaces the handler just set, for the one kind that needs a body.
        if (kind == QStringLiteral("partial")) {
            // Headers promise 100 bytes; 10 arrive, then nothing.
            m_server->setHandler([](const Request&) {
                Reply reply = test::TlsApiServer::json(200, "{\"a\":12345");
                reply.declaredLength = 100;
                return reply;
            });
        }
        // The 10 s bound shows the 400 ms limits from `options` are the ones applied.
        QElapsedTimer clock;
        clock.start();
        const ApiException e = failureOf(m_client->get(kEcho));
        QCOMPARE(presentError(e), message);
        // Transport failures carry the network flag and no status, reason or details.
        QVERIFY(e.isNetwork);
        QVERIFY(!e.statusCode);
        QVERIFY(!e.reason);
        QVERIFY(!e.details);
        QVERIFY2(clock.elapsed() < 10000, "the time limits are the injected ones");
    }

    void concurrent401sShareOneRenewal() {
        signIn(QStringLiteral("a1"), QStringLiteral("r1"));
        serveRenewal("a2", 300);
        // All three requests start before any is awaited, so each gets a 401 with "a1" while the
        // 300 ms renewal is still pending; they share that one renewal and retry with "a2", giving
        // three requests with each token.
        auto first = m_client->get(kEcho);
        auto second = m_client->post(kEcho);
        auto third = m_client->delete_(kEcho);
        QCOMPARE(test::await(std::move(first)).value(QLatin1String("ok")), QJsonValue(true));
        QCOMPARE(test::await(std::move(second)).value(QLatin1String("ok")), QJsonValue(true));
        QCOMPARE(test::await(std::move(third)).value(QLatin1String("ok")), QJsonValue(true));

        QCOMPARE(m_server->count(kRefresh), 1);
        int withOld = 0, withNew = 0;
        for (const Request& r : m_server->requests()) {
            if (r.path == kRefresh) {
                // The renewal request has no Authorization header; the refresh token travels in
                // the JSON body instead.
                QVERIFY(!r.headers.contains("authorization"));
                QCOMPARE(r.headers.value("x-auth-mode"), QByteArray("bearer"));
                QCOMPARE(
                    QJsonDocument::fromJson(r.body).object().value(QLatin1String("refresh_token")),
                    QJsonValue(QStringLiteral("r1")));
                continue;
            }
            withOld += bearer(r) == "Bearer a1";
            withNew += bearer(r) == "Bearer a2";
        }
        QCOMPARE(withOld, 3);
        QCOMPARE(withNew, 3);
        QCOMPARE(m_tokens->accessToken(), std::optional<QString>(QStringLiteral("a2")));
        QCOMPARE(m_tokens->refreshToken(), std::optional<QString>(QStringLiteral("r2")));
        // The new refresh token is also written to the secure store under this key.
        QCOMPARE(m_secure->values.value(QStringLiteral("auth_refresh_token")),
                 QStringLiteral("r2"));

        // A later 401 starts a new renewal.
        serveRenewal("a3");
        // "a2" is now rejected, so this 401 comes after the first renewal finished and starts a
        // second one.
        test::await(m_client->get(kEcho));
        QCOMPARE(m_server->count(kRefresh), 2);
    }

    void repeated401IsPassedOn() {
        signIn(QStringLiteral("a1"), QStringLiteral("r1"));
        // Renewal succeeds but the retry is refused again; that second 401 goes to the caller with
        // its reason, nothing further is renewed, and the session is not reported lost. Two echo
        // requests are the original and its one retry.
        m_server->setHandler([](const Request& r) {
            if (r.path == kRefresh)
                return test::TlsApiServer::json(200,
                                                R"({"access_token":"a2","refresh_token":"r2"})");
            return test::TlsApiServer::json(
                401, R"({"detail":{"message":"نشست نامعتبر است.","reason":"token_invalid"}})");
        });
        const ApiException e = failureOf(m_client->get(kEcho));
        QCOMPARE(e.statusCode, std::optional<int>(401));
        QCOMPARE(e.reason, std::optional<QString>(QStringLiteral("token_invalid")));
        QCOMPARE(m_server->count(kRefresh), 1);
        QCOMPARE(m_server->count(kEcho), 2);
        QCOMPARE(bearer(m_server->requests().last()), QByteArray("Bearer a2"));
        QCOMPARE(m_sessionLostCalls, 0);
    }

    void noRenewalWithoutRefreshTokenOrOn403() {
        m_server->setHandler([](const Request& r) {
            if (r.path == kRefresh)
                return test::TlsApiServer::json(200,
                                                R"({"access_token":"a2","refresh_token":"r2"})");
            return test::TlsApiServer::json(r.path == kEcho ? 401 : 403, "{}");
        });
        // No tokens are stored yet, so this 401 is not renewed; after sign-in a 403 is not renewed
        // either, and the zero refresh count covers both.
        QCOMPARE(failureOf(m_client->get(kEcho)).statusCode, std::optional<int>(401));
        signIn(QStringLiteral("a1"), QStringLiteral("r1"));
        const QString forbidden = QStringLiteral("/api/billing/wallet");
        QCOMPARE(failureOf(m_client->get(forbidden)).statusCode, std::optional<int>(403));
        QCOMPARE(m_server->count(kRefresh), 0);
    }

    void renewalOutcomes_data() {
        // Status 0 makes the handler return a silent reply, so the renewal ends in a receive
        // time-out.
        QTest::addColumn<int>("refreshStatus"); // 0: no reply (receive time-out)
        QTest::addColumn<QByteArray>("refreshBody");
        QTest::addColumn<bool>("sessionEnds");
        QTest::newRow("403 ends the session") << 403 << QByteArray("{}") << true;
        QTest::newRow("401 ends the session") << 401 << QByteArray("{}") << true;
        QTest::newRow("reply without refresh_token ends the session")
            << 200 << QByteArray(R"({"access_token":"a2"})") << true;
        QTest::newRow("refresh_token not a string ends the session")
            << 200 << QByteArray(R"({"access_token":"a2","refresh_token":5})") << true;
        QTest::newRow("500 keeps the tokens") << 500 << QByteArray("{}") << false;
        QTest::newRow("transport time-out keeps the tokens") << 0 << QByteArray() << false;
    }

    void renewalOutcomes() {
        QFETCH(int, refreshStatus);
        QFETCH(QByteArray, refreshBody);
        QFETCH(bool, sessionEnds);
        signIn(QStringLiteral("a1"), QStringLiteral("r1"));
        // Built after sign-in so it starts signed in, and watches the same signal the client
        // reports to.
        SessionController controller(*m_signal, *m_tokens);
        QCOMPARE(controller.status(), SessionStatus::signedIn);
        QSignalSpy statusChanges(&controller, &SessionController::statusChanged);

        // Every non-renewal path answers 401, so each request needs a renewal.
        m_server->setHandler([&](const Request& r) {
            if (r.path != kRefresh)
                return test::TlsApiServer::json(401, "{}");
            if (refreshStatus == 0)
                return test::TlsApiServer::of(Reply::Kind::silent);
            return test::TlsApiServer::json(refreshStatus, refreshBody);
        });
        // Whatever the renewal outcome, the original 401 surfaces with the sign-in message and is
        // not retried, hence one echo request.
        const ApiException e = failureOf(m_client->get(kEcho));
        QCOMPARE(e.statusCode, std::optional<int>(401));
        QCOMPARE(presentError(e), QStringLiteral("برای ادامه باید وارد حساب خود شوید."));
        QCOMPARE(m_server->count(kRefresh), 1);
        QCOMPARE(m_server->count(kEcho), 1);

        // A rejected or malformed renewal clears both tokens, reports the loss once and flips the
        // controller to signed out; a 5xx or time-out leaves tokens and status untouched.
        if (sessionEnds) {
            QVERIFY(!m_tokens->accessToken());
            QVERIFY(!m_tokens->refreshToken());
            QVERIFY(m_secure->values.isEmpty());
            QCOMPARE(m_sessionLostCalls, 1);
            QVERIFY(m_signal->sessionLost());
            QCOMPARE(controller.status(), SessionStatus::signedOut);
            QCOMPARE(statusChanges.size(), 1);
            // Later requests go out without a bearer token and renew nothing.
            QCOMPARE(failureOf(m_client->get(kEcho)).statusCode, std::optional<int>(401));
            QVERIFY(!m_server->requests().last().headers.contains("authorization"));
            QCOMPARE(m_server->count(kRefresh), 1);
        } else {
            QCOMPARE(m_tokens->accessToken(), std::optional<QString>(QStringLiteral("a1")));
            QCOMPARE(m_tokens->refreshToken(), std::optional<QString>(QStringLiteral("r1")));
            // Two entries: the access and the refresh token are both still stored.
            QCOMPARE(m_secure->values.size(), 2);
            QCOMPARE(m_sessionLostCalls, 0);
            QCOMPARE(controller.status(), SessionStatus::signedIn);
            QCOMPARE(statusChanges.size(), 0);
        }
    }

    void tokensNeverReachTheLog() {
        // Points the home and XDG directories at a temporary directory, so any file written during
        // the test can be scanned at the end.
        QTemporaryDir home;
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        // Distinctive markers, so any copy of a token in a log line or file is easy to find.
        const QByteArrayList planted = {"PLANTED-ACCESS-6d1f0e", "PLANTED-REFRESH-a93c57",
                                        "PLANTED-NEWACCESS-40be", "PLANTED-NEWREFRESH-77c2"};
        signIn(QString::fromLatin1(planted[0]), QString::fromLatin1(planted[1]));

        g_log.clear();
        // Turns on every debug category so the client's debug lines reach `capture`.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        int step = 0;
        // At step 0 renewal hands out the new pair and echo accepts the new access token; at step
        // 1 echo refuses and renewal answers 403, which ends the session.
        m_server->setHandler([&](const Request& r) {
            if (r.path == kRefresh) {
                if (step == 0)
                    return test::TlsApiServer::json(200, R"({"access_token":")" + planted[2] +
                                                             R"(","refresh_token":")" + planted[3] +
                                                             R"("})");
                return test::TlsApiServer::json(403, "{}");
            }
            if (bearer(r) == "Bearer " + planted[2] && step == 0)
                return test::TlsApiServer::json(200, "{}");
            return test::TlsApiServer::json(401, "{}");
        });
        // Goes through a 401 with the planted token, a renewal and a successful retry.
        test::await(m_client->get(kEcho));
        step = 1;
        const ApiException refused = failureOf(m_client->get(kEcho));
        Q_UNUSED(refused);
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());

        // Checking the line count and the "api: " prefix shows logging really happened, so the
        // absence checks below are not vacuous.
        QVERIFY2(g_log.size() >= 4, "the debug log was captured");
        QVERIFY(g_log.join(QLatin1Char('\n')).contains(QStringLiteral("api: ")));
        for (const QString& line : std::as_const(g_log)) {
            QVERIFY2(!line.contains(QStringLiteral("Bearer"), Qt::CaseInsensitive),
                     qPrintable(line));
            for (const QByteArray& value : planted)
                QVERIFY2(!line.contains(QString::fromLatin1(value)), qPrintable(line));
        }
        // Reads every file, hidden ones included, under the temporary home and fails if any
        // planted value appears.
        QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            for (const QByteArray& value : planted)
                QVERIFY2(!content.contains(value), qPrintable(file.fileName()));
        }
    }
};

QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
