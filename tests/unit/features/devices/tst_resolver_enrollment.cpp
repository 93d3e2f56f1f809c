// Registration, the cached address and rotation, through the real API
// client over TLS to a scripted server on loopback; the cache lives in an
// in-memory secure store.
#include "core/auth/auth_keys.h"
#include "core/auth/token_store.h"
#include "core/device/device_identity.h"
#include "core/network/api_client.h"
#include "features/devices/device.h"
#include "features/devices/device_repository.h"
#include "features/devices/devices_keys.h"
#include "features/devices/resolver_enrollment.h"
#include "tests/support/api/tls_api_server.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/dev_ca.h"
#include "tests/support/in_memory_secure_store.h"

#include <QJsonDocument>
#include <QtTest>
#include <memory>

using namespace pelmora;
using Request = test::TlsApiServer::Request;
using Reply = test::TlsApiServer::Reply;

namespace {
// Collection path for the device endpoints; rotation and the repository calls append "/<id>" or
// "/<id>/rotate" to it.
const QString kDevices = QStringLiteral("/api/user/devices");
// The enrollment cache keeps two keys in the secure store: the resolver address and the device id,
// stored as decimal text such as "41".
const QString kUrlKey = DevicesKeys::resolverDohUrl;
const QString kIdKey = DevicesKeys::resolverDeviceId;
// The cached and fresh addresses differ only in their last segment, so a comparison shows whether
// a result came from the store or from the server's reply.
const QString kCachedUrl = QStringLiteral("https://r.pelmora.test/dns-query/cached");
const QString kFreshUrl = QStringLiteral("https://r.pelmora.test/dns-query/fresh");
// A reply the enrollment accepts: id 41, the fresh address, has_token as a JSON boolean and one
// signed-out label; the failure rows vary exactly these fields.
const QByteArray kUsable = "{\"id\":41,\"doh_url\":\"https://r.pelmora.test/dns-query/"
                           "fresh\",\"has_token\":true,\"signed_out\":[\"Old laptop\"]}";

// A body that is empty or not a JSON object parses to an empty object, so a body-less request
// compares equal to QJsonObject().
QJsonObject bodyOf(const Request& request) {
    return QJsonDocument::fromJson(request.body).object();
}
} // namespace

namespace pelmora {
// Readable comparisons in failure output (found by argument-dependent lookup).
char* toString(const std::optional<Enrollment>& enrollment) {
    // An empty optional prints as "none", so a missing cache is readable in a failed comparison.
    if (!enrollment)
        return qstrdup("none");
    const QString text = QStringLiteral("Enrollment(%1, %2, [%3])")
                             .arg(enrollment->deviceId)
                             .arg(enrollment->resolverUrl, enrollment->signedOut.join(u','));
    return qstrdup(text.toUtf8().constData());
}
// Wrapping in an optional lets plain and optional enrollments share one format.
char* toString(const Enrollment& enrollment) {
    return toString(std::optional<Enrollment>(enrollment));
}
} // namespace pelmora

// The CA and the token store are built once per run; the TLS server, the enrollment's store and
// the client chain are rebuilt for each test, so request logs and cached keys never carry over.
class TestResolverEnrollment : public QObject {
    Q_OBJECT

private:
    // Signs the loopback server's certificate; its PEM is handed to the client as an extra CA so
    // the TLS handshake succeeds.
    std::unique_ptr<test::DevCa> m_ca;
    std::unique_ptr<test::TlsApiServer> m_server;
    test::InMemorySecureStore m_tokenSecrets;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<DeviceRepository> m_repository;
    // The store the enrollment reads and writes; tests seed it directly and inspect its values
    // map.
    std::unique_ptr<test::InMemorySecureStore> m_store;
    std::unique_ptr<ResolverEnrollment> m_enrollment;
    // Fixed identity whose label, model and platform must reappear unchanged in the registration
    // body.
    const DeviceIdentity m_identity{QStringLiteral("0123456789abcdef0123456789abcdef"),
                                    QStringLiteral("DESKTOP-7Q1"), QStringLiteral("DESKTOP-7Q1"),
                                    QStringLiteral("windows")};

    // Rebuilds client, repository and enrollment against a base URL; called from init and again
    // after the server is closed.
    void useBaseUrl(const QString& baseUrl) {
        ApiClientOptions options;
        options.baseUrl = QUrl(baseUrl);
        options.appVersion = QStringLiteral("1.4.0+77");
        options.channel = QStringLiteral("direct");
        // Without the dev CA the client would reject the loopback server's certificate and every
        // request would fail as unreachable.
        options.extraCaCertificatePath = m_ca->caPem();
        // Two-second limits keep a hung exchange from stalling the whole run.
        options.connectTimeout = std::chrono::milliseconds(2000);
        options.receiveTimeout = std::chrono::milliseconds(2000);
        // The enrollment and repository are dropped first, the reverse of construction, since they
        // were built on the repository and client the next lines replace.
        m_enrollment.reset();
        m_repository.reset();
        m_api = std::make_unique<ApiClient>(std::move(options), *m_tokens, [] {});
        m_repository = std::make_unique<ApiDeviceRepository>(*m_api);
        // The version given here is the one expected as app_version in the registration body.
        m_enrollment = std::make_unique<ResolverEnrollment>(*m_store, *m_repository,
                                                            QStringLiteral("1.4.0+77"));
    }
    // Every request gets the same status and body whatever its method or path.
    void answer(int status, const QByteArray& body) {
        m_server->setHandler(
            [status, body](const Request&) { return test::TlsApiServer::json(status, body); });
    }
    // Seeds the store as a past successful obtain would leave it; the id goes in as text, for
    // example "9".
    void cache(const QString& url, const QString& id) {
        m_store->values.insert(kUrlKey, url);
        m_store->values.insert(kIdKey, id);
    }
    // Narrows test::failureOf to the enrollment's failure type, so rows can read its block() and
    // presented message.
    EnrollmentFailure failureOf(QCoro::Task<Enrollment>&& task) {
        return test::failureOf<EnrollmentFailure>(std::move(task));
    }

private Q_SLOTS:
    void initTestCase() {
        m_ca = std::make_unique<test::DevCa>();
        m_tokens = std::make_unique<TokenStore>(m_tokenSecrets);
    }

    // A new server per test gives an empty request log and no handler left from an earlier test.
    void init() {
        m_server = std::make_unique<test::TlsApiServer>(m_ca->serverPem(), m_ca->serverKey());
        m_store = std::make_unique<test::InMemorySecureStore>();
        useBaseUrl(m_server->baseUrl());
    }

    // Torn down from the enrollment down to the server; the store and CA stay until init or the
    // end of the run.
    void cleanup() {
        m_enrollment.reset();
        m_repository.reset();
        m_api.reset();
        m_server.reset();
    }

    // A 201 reply registers once, returns the signed-out labels to the caller and stores only the
    // address and id.
    void obtainRegistersAndCaches() {
        answer(201, kUsable);
        const Enrollment got = test::await(m_enrollment->obtain(m_identity));

        const Enrollment expected{41, kFreshUrl, {QStringLiteral("Old laptop")}};
        QCOMPARE(got, expected);
        const QList<Request> requests = m_server->requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].path, kDevices);
        // The body carries the identity's hash from deviceIdHash(), not the raw identifier, next
        // to label, model, platform and app version.
        const QJsonObject sent{{QStringLiteral("label"), QStringLiteral("DESKTOP-7Q1")},
                               {QStringLiteral("platform"), QStringLiteral("windows")},
                               {QStringLiteral("model"), QStringLiteral("DESKTOP-7Q1")},
                               {QStringLiteral("app_version"), QStringLiteral("1.4.0+77")},
                               {QStringLiteral("device_id_hash"), m_identity.deviceIdHash()}};
        QCOMPARE(bodyOf(requests[0]), sent);

        QCOMPARE(m_store->values.value(kUrlKey), kFreshUrl);
        QCOMPARE(m_store->values.value(kIdKey), QStringLiteral("41"));
        // The cached value never carries the signed-out labels.
        const Enrollment cached{41, kFreshUrl, {}};
        QCOMPARE(test::await(m_enrollment->readCached()), std::optional<Enrollment>(cached));
    }

    // withCache seeds a cache with id 9; givesCache says whether obtain returns that cache instead
    // of failing.
    void obtainFailure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("withCache");
        QTest::addColumn<bool>("givesCache");
        QTest::addColumn<EnrollmentBlock>("block");
        QTest::addColumn<QString>("message");

        // Message "M" with a reason other than device_already_enrolled, so rows that present the
        // service's text expect "M".
        const QByteArray detail = R"({"detail":{"message":"M","reason":"R"}})";
        const QString serviceText = QStringLiteral("M");
        // Rows that return the cache never read the block column, so any value fits there.
        const auto none = EnrollmentBlock::unreachable;
        // 502 and 503 fall back to the cached address; the 500 and 403 rows fail even though the
        // 403 row has a cache.
        QTest::newRow("502 with a cache: cached address")
            << 502 << detail << true << true << none << QString();
        QTest::newRow("503 with a cache: cached address")
            << 503 << detail << true << true << none << QString();
        QTest::newRow("503 without a cache") << 503 << detail << false << false
                                             << EnrollmentBlock::issuingUnavailable << serviceText;
        QTest::newRow("500 without a cache")
            << 500 << detail << false << false << EnrollmentBlock::unreachable << serviceText;
        QTest::newRow("403 with a cache: the cache is not used")
            << 403 << detail << true << false << EnrollmentBlock::unreachable << serviceText;
        // This reason picks deviceAlreadyEnrolled, and the cache present in the row is not used.
        QTest::newRow("409 device already enrolled")
            << 409 << QByteArray(R"({"detail":{"message":"M","reason":"device_already_enrolled"}})")
            << true << false << EnrollmentBlock::deviceAlreadyEnrolled << serviceText;
        // Any other 409, with a different reason or with detail as plain text, maps to
        // atDeviceCap; the plain-text detail still supplies "M".
        QTest::newRow("409 other reason: device cap")
            << 409 << detail << false << false << EnrollmentBlock::atDeviceCap << serviceText;
        QTest::newRow("409 without a reason: device cap")
            << 409 << QByteArray(R"({"detail":"M"})") << false << false
            << EnrollmentBlock::atDeviceCap << serviceText;
        // has_token is the text "true", not a boolean, so the device is not usable; the reply is
        // 200, yet the cache is not used and a fixed message replaces the service text.
        QTest::newRow("registered without a usable token")
            << 200
            << QByteArray("{\"id\":41,\"doh_url\":\"https://r.pelmora.test/dns-query/"
                          "fresh\",\"has_token\":\"true\"}")
            << true << false << EnrollmentBlock::issuingUnavailable
            << QStringLiteral("سرور در حال حاضر نمی‌تواند نشانی "
                              "اختصاصی صادر کند. کمی بعد دوباره تلاش کنید.");
        // A missing doh_url fails the same way as a missing usable token.
        QTest::newRow("registered without an address")
            << 200 << QByteArray(R"({"id":41,"has_token":true})") << false << false
            << EnrollmentBlock::issuingUnavailable
            << QStringLiteral("سرور در حال حاضر نمی‌تواند نشانی "
                              "اختصاصی صادر کند. کمی بعد دوباره تلاش کنید.");
    }

    // Both paths are checked against a snapshot of the store, so neither a fallback nor a failure
    // may write or delete a key.
    void obtainFailure() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, withCache);
        QFETCH(bool, givesCache);
        if (withCache)
            cache(kCachedUrl, QStringLiteral("9"));
        const QHash<QString, QString> before = m_store->values;
        answer(status, body);

        if (givesCache) {
            const Enrollment got = test::await(m_enrollment->obtain(m_identity));
            const Enrollment cached{9, kCachedUrl, {}};
            QCOMPARE(got, cached);
        } else {
            const EnrollmentFailure failure = failureOf(m_enrollment->obtain(m_identity));
            // QTEST compares with the current row's column of that name.
            QTEST(failure.block(), "block");
            QTEST(presentError(failure), "message");
        }
        QCOMPARE(m_store->values, before);
    }

    void obtainWhileServiceUnreachable_data() {
        QTest::addColumn<bool>("withCache");
        QTest::newRow("with a cache") << true;
        QTest::newRow("without a cache") << false;
    }

    // With the port refused, a cache is returned as is; without one the block is unreachable with
    // the fixed no-connection message.
    void obtainWhileServiceUnreachable() {
        QFETCH(bool, withCache);
        // The address is read before closing so the rebuilt client targets the same port, which
        // nothing now listens on.
        const QString base = m_server->baseUrl();
        m_server->close(); // the port is closed: every connection is refused
        useBaseUrl(base);
        if (withCache)
            cache(kCachedUrl, QStringLiteral("9"));

        if (withCache) {
            const Enrollment cached{9, kCachedUrl, {}};
            QCOMPARE(test::await(m_enrollment->obtain(m_identity)), cached);
        } else {
            const EnrollmentFailure failure = failureOf(m_enrollment->obtain(m_identity));
            QCOMPARE(failure.block(), EnrollmentBlock::unreachable);
            QCOMPARE(presentError(failure), QStringLiteral("اتصال به اینترنت برقرار نیست."));
        }
    }

    // A cache counts only when both keys are present, the address is non-empty and the id is
    // decimal; "0x0c" is rejected.
    void readCached_data() {
        QTest::addColumn<std::optional<QString>>("url");
        QTest::addColumn<std::optional<QString>>("id");
        QTest::addColumn<std::optional<Enrollment>>("expected");

        const std::optional<QString> missing;
        const std::optional<QString> url(kCachedUrl);
        QTest::newRow("both stored") << url << std::optional<QString>(QStringLiteral("12"))
                                     << std::optional<Enrollment>(Enrollment{12, kCachedUrl, {}});
        QTest::newRow("nothing stored") << missing << missing << std::optional<Enrollment>();
        QTest::newRow("id missing") << url << missing << std::optional<Enrollment>();
        QTest::newRow("url missing") << missing << std::optional<QString>(QStringLiteral("12"))
                                     << std::optional<Enrollment>();
        QTest::newRow("url empty")
            << std::optional<QString>(QString()) << std::optional<QString>(QStringLiteral("12"))
            << std::optional<Enrollment>();
        QTest::newRow("id not decimal")
            << url << std::optional<QString>(QStringLiteral("0x0c")) << std::optional<Enrollment>();
    }

    // Optional columns let a row leave a key absent, which differs from the "url empty" row that
    // stores an empty string.
    void readCached() {
        QFETCH(std::optional<QString>, url);
        QFETCH(std::optional<QString>, id);
        if (url)
            m_store->values.insert(kUrlKey, *url);
        if (id)
            m_store->values.insert(kIdKey, *id);
        QTEST(test::await(m_enrollment->readCached()), "expected");
    }

    // With no cached id, rotate fails at once with the not-registered message, without asking the
    // server, even though a good answer is scripted.
    void rotateWithoutCache() {
        answer(200, kUsable);
        const EnrollmentFailure failure = failureOf(m_enrollment->rotate());
        QCOMPARE(failure.block(), EnrollmentBlock::unreachable);
        QCOMPARE(presentError(failure), QStringLiteral("این دستگاه هنوز ثبت نشده است."));
        QVERIFY(m_server->requests().isEmpty());
    }

    // The cached id 41 becomes the path segment; the POST is empty, and only the address changes
    // in the store.
    void rotateReplacesTheCache() {
        cache(kCachedUrl, QStringLiteral("41"));
        answer(200, kUsable);
        const Enrollment got = test::await(m_enrollment->rotate());

        // The reply's signed-out label is not part of the rotated result.
        const Enrollment fresh{41, kFreshUrl, {}};
        QCOMPARE(got, fresh);
        const QList<Request> requests = m_server->requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[0].path, kDevices + QStringLiteral("/41/rotate"));
        QVERIFY(requests[0].body.isEmpty());
        QCOMPARE(m_store->values.value(kUrlKey), kFreshUrl);
        QCOMPARE(test::await(m_enrollment->readCached()), std::optional<Enrollment>(fresh));
    }

    // Adoption needs both the cached id (41) and a usable token; a different id or no token leaves
    // the cache alone.
    void adoptTakesOnlyItsOwnUsableDevice_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("hasToken");
        QTest::addColumn<bool>("adopted");
        QTest::newRow("this device") << qint64(41) << true << true;
        QTest::newRow("another device") << qint64(42) << true << false;
        QTest::newRow("this device without a token") << qint64(41) << false << false;
    }
    void adoptTakesOnlyItsOwnUsableDevice() {
        QFETCH(qint64, id);
        QFETCH(bool, hasToken);
        QFETCH(bool, adopted);
        cache(kCachedUrl, QStringLiteral("41"));
        // The device is built as a rotation reply would describe it, so adopt works without the
        // network.
        const Device rotated =
            Device::fromJson(QJsonObject{{QStringLiteral("id"), id},
                                         {QStringLiteral("has_token"), hasToken},
                                         {QStringLiteral("doh_url"), kFreshUrl}});
        QCOMPARE(test::await(m_enrollment->adopt(rotated)), adopted);
        // The cached address moves to the fresh one only when adopt returned true.
        QCOMPARE(test::await(m_enrollment->readCached())->resolverUrl,
                 adopted ? kFreshUrl : kCachedUrl);
        QVERIFY(m_server->requests().isEmpty());
    }

    // 503 and 404 pass the service's "M" through with different blocks; a 200 lacking has_token
    // gives issuingUnavailable with a fixed message.
    void rotateFailure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<EnrollmentBlock>("block");
        QTest::addColumn<QString>("message");

        QTest::newRow("503") << 503 << QByteArray(R"({"detail":"M"})")
                             << EnrollmentBlock::issuingUnavailable << QStringLiteral("M");
        QTest::newRow("404") << 404 << QByteArray(R"({"detail":"M"})")
                             << EnrollmentBlock::unreachable << QStringLiteral("M");
        QTest::newRow("rotated without a token")
            << 200 << QByteArray("{\"id\":41,\"doh_url\":\"https://r.pelmora.test/dns-query/x\"}")
            << EnrollmentBlock::issuingUnavailable << QStringLiteral("صدور نشانی تازه ممکن نشد.");
    }

    // The cache holds id 41, so rotate reaches the server and each row's reply decides the
    // failure.
    void rotateFailure() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        cache(kCachedUrl, QStringLiteral("41"));
        answer(status, body);
        const EnrollmentFailure failure = failureOf(m_enrollment->rotate());
        QTEST(failure.block(), "block");
        QTEST(presentError(failure), "message");
        // A failed rotation keeps the address there was.
        const Enrollment cached{41, kCachedUrl, {}};
        QCOMPARE(test::await(m_enrollment->readCached()), std::optional<Enrollment>(cached));
    }

    // Obtaining first makes both keys real; the access-token key planted in the same store shows
    // forget removes only its own two keys.
    void forgetDropsBothKeys() {
        answer(200, kUsable);
        test::await(m_enrollment->obtain(m_identity));
        m_store->values.insert(QString(AuthKeys::accessToken), QStringLiteral("kept"));

        test::await(m_enrollment->forget());

        QVERIFY(!m_store->values.contains(kUrlKey));
        QVERIFY(!m_store->values.contains(kIdKey));
        QCOMPARE(m_store->values.value(QString(AuthKeys::accessToken)), QStringLiteral("kept"));
        QCOMPARE(test::await(m_enrollment->readCached()), std::optional<Enrollment>());
    }

    // The store's write failure reaches the caller as SecureStoreError, not as an
    // EnrollmentFailure.
    void secureStoreFailurePassesThrough() {
        answer(200, kUsable);
        m_store->failWrites = true;
        test::failureOf<SecureStoreError>(m_enrollment->obtain(m_identity));
        // Writes are re-enabled before reading back.
        m_store->failWrites = false;
        // Nothing half-stored is remembered either.
        QCOMPARE(test::await(m_enrollment->readCached()), std::optional<Enrollment>());
    }

    // One handler answers by method: GET gives a roster, DELETE a 204 with no body, and anything
    // else, here the PATCH, the renamed device.
    void repositoryRequests() {
        m_server->setHandler([](const Request& r) {
            if (r.method == "GET")
                return test::TlsApiServer::json(
                    200, R"({"items":[{"id":41,"label":"PC"}],"max_devices":2,"used":1})");
            if (r.method == "DELETE")
                return test::TlsApiServer::json(204, QByteArray());
            return test::TlsApiServer::json(200, R"({"id":41,"label":"Study"})");
        });

        const DeviceRoster roster = test::await(m_repository->list());
        QCOMPARE(roster.items().size(), 1);
        QCOMPARE(roster.maxDevices(), 2);
        const Device renamed = test::await(m_repository->rename(41, QStringLiteral("Study")));
        QCOMPARE(renamed.label(), QStringLiteral("Study"));
        test::await(m_repository->revoke(41));

        const QList<Request> requests = m_server->requests();
        QCOMPARE(requests.size(), 3);
        // Method and path joined with a space compare as one byte string, such as "GET
        // /api/user/devices".
        QCOMPARE(requests[0].method + ' ' + requests[0].path.toUtf8(), "GET /api/user/devices");
        QCOMPARE(requests[1].method + ' ' + requests[1].path.toUtf8(),
                 "PATCH /api/user/devices/41");
        const QJsonObject label{{QStringLiteral("label"), QStringLiteral("Study")}};
        QCOMPARE(bodyOf(requests[1]), label);
        QCOMPARE(requests[2].method + ' ' + requests[2].path.toUtf8(),
                 "DELETE /api/user/devices/41");
        QVERIFY(requests[2].body.isEmpty());
    }
};

// A GUI-less application still runs the event loop the TLS sockets and coroutines need.
QTEST_GUILESS_MAIN(TestResolverEnrollment)
#include "tst_resolver_enrollment.moc"
