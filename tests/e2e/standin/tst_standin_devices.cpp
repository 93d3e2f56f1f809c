// The stand-in's devices API as a real child process, called through the
// program's own API client over real TLS with the development CA: register,
// the roster, rotate, rename and revoke, the plan rules (device cap, signing
// out the oldest), the refusals the client tells apart by status and reason,
// and the control requests that change devices behind the client's back.
// Runs inside a private network namespace (tests/support/netns/netns-run),
// whose hosts file leads api.pelmora.test and resolver.pelmora.test to
// 127.0.0.1 and where port 443 is free to bind.
#include "core/auth/token_store.h"
#include "core/errors/error_presenter.h"
#include "core/network/api_client.h"
#include "tests/e2e/standin/client_runs.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTcpSocket>
#include <QtTest>
#include <memory>

using namespace pelmora;
using test::StandinProcess;

namespace {

const QString kDevices = QStringLiteral("/api/user/devices");

// Joins the id, and the action only when one is given. For example, devicePath(7) gives
// "/api/user/devices/7" and devicePath(7, "rotate") gives "/api/user/devices/7/rotate". Without an
// action there is no trailing slash, which is the form the PATCH and DELETE calls below use.
QString devicePath(qint64 id, const QString& action = {}) {
    return kDevices + QLatin1Char('/') + QString::number(id) +
           (action.isEmpty() ? QString() : QLatin1Char('/') + action);
}

// Builds the body a client posts on every connect. The hash identifies the device, the label is
// reused as the model, and the app version matches the one signIn sets in ApiClientOptions.
// refusesIncompleteRegistrations removes or overwrites single keys of this object to build invalid
// bodies.
QJsonObject registration(const QString& deviceIdHash, const QString& label) {
    return {
        {QStringLiteral("label"), label},
        {QStringLiteral("platform"), QStringLiteral("windows")},
        {QStringLiteral("model"), label},
        {QStringLiteral("app_version"), QStringLiteral("1.4.0+77")},
        {QStringLiteral("device_id_hash"), deviceIdHash},
    };
}

// A missing or non-integer id reads as 0, so checks such as idOf(device) > 0 also prove the reply
// carried an id.
qint64 idOf(const QJsonObject& device) {
    return device.value(QLatin1String("id")).toInteger();
}

// Keeps the order in which the server lists devices, so comparing against lists like {"B", "C"}
// also checks that order.
QStringList labelsOf(const QJsonArray& devices) {
    QStringList labels;
    for (const QJsonValue& device : devices)
        labels.append(device[QLatin1String("label")].toString());
    return labels;
}

// Reads the "signed_out" field, the labels of devices a registration displaced. A value that is
// not an array gives an empty list.
QStringList texts(const QJsonValue& list) {
    QStringList result;
    for (const QJsonValue& value : list.toArray())
        result.append(value.toString());
    return result;
}

// Result of one kdig run: ok needs both a zero exit code and a NOERROR status. output is kept for
// failure messages.
struct QueryRun {
    bool ok = false;
    QString output;
};

/// One A query for demo.pelmora.test through kdig to `path` of `standin`.
QueryRun kdigQuery(const StandinProcess& standin, const QString& path) {
    const test::ClientRun run =
        test::runClient(QStringLiteral("kdig"), test::kdigDoh(standin, path)
                                                    << QStringLiteral("demo.pelmora.test"));
    return {run.exitCode == 0 && test::dnsStatus(run.output) == QLatin1String("NOERROR"),
            run.output};
}

} // namespace

class TestStandinDevices : public QObject {
    Q_OBJECT

private:
    /// A client signed in to a fresh account of `standin`.
    struct Client {
        test::StandinAccount account;
        // Declared before tokens and api, so it is destroyed after both of them. TokenStore is
        // built from *secure.
        std::unique_ptr<test::InMemorySecureStore> secure;
        // Declared before api, which is built from *tokens, so the token store is destroyed after
        // the client that uses it.
        std::unique_ptr<TokenStore> tokens;
        std::unique_ptr<ApiClient> api;
    };

    static std::optional<Client> signIn(StandinProcess& standin) {
        std::optional<test::StandinAccount> account = standin.createAccount();
        if (!account)
            return std::nullopt;
        // tokens and api start empty because they are built from objects already owned by client.
        // The heap ownership means that moving client into the returned optional leaves those
        // objects where TokenStore and ApiClient were given them.
        Client client{*account, std::make_unique<test::InMemorySecureStore>(), nullptr, nullptr};
        client.tokens = std::make_unique<TokenStore>(*client.secure);
        // The save is awaited before the ApiClient exists, so no request can be made ahead of it.
        test::await(client.tokens->save(TokenPair{account->accessToken, account->refreshToken}));
        ApiClientOptions options;
        options.baseUrl = standin.apiBaseUrl();
        options.appVersion = QStringLiteral("1.4.0+77");
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = standin.caPath();
        client.api = std::make_unique<ApiClient>(options, *client.tokens, [] {});
        return client;
    }

    // Registers a device as the current client and waits for the JSON reply.
    QJsonObject registerDevice(const QString& hash, const QString& label) {
        return test::await(m_client->api->post(kDevices, registration(hash, label)));
    }
    QJsonObject roster() { return test::await(m_client->api->get(kDevices)); }
    QJsonArray controlDevices() { return m_standin->devices(m_client->account.id); }

    std::unique_ptr<StandinProcess> m_standin;
    std::optional<Client> m_client;
    // Set by tests that provoke refused requests on purpose, so that cleanup skips its check for
    // unexpected requests. init clears it before each test.
    bool m_unexpectedOnPurpose = false;

private Q_SLOTS:
    // The namespace check comes first, because only inside it does the hosts file send the API and
    // resolver names to 127.0.0.1.
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("PELMORA_NETNS"),
                 "run this test inside a private network namespace: "
                 "tests/support/netns/netns-run -- <test binary>");
        m_standin = std::make_unique<StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void init() {
        m_unexpectedOnPurpose = false;
        // Resetting before each sign-in keeps devices, plans and recorded queries from one test
        // out of the next.
        QVERIFY2(m_standin->reset(), qPrintable(m_standin->errorString()));
        m_client = signIn(*m_standin);
        QVERIFY2(m_client, qPrintable(m_standin->errorString()));
    }

    void cleanup() {
        m_client.reset();
        if (!m_unexpectedOnPurpose) {
            // Asked only after the client is dropped. Every entry is described in the failure
            // message.
            const QJsonArray unexpected = m_standin->unexpected();
            QVERIFY2(unexpected.isEmpty(), qPrintable(test::describe(unexpected)));
        }
    }

    void registeringGivesAUsableDeviceOnceAndConfirmsItAfter() {
        const QJsonObject device = registerDevice(QStringLiteral("4f1c0a9e"), QStringLiteral("PC"));
        const QJsonObject stored = test::onlyEntry(controlDevices());
        const QString token = stored.value(QLatin1String("token")).toString();
        // The full token exists only in the control view. It must be at least 16 characters long,
        // the reply's DoH URL must embed it, and token_prefix must be a strict prefix of it.
        QVERIFY2(token.size() >= 16, qPrintable(test::describe(controlDevices())));
        QVERIFY(idOf(device) > 0);
        QCOMPARE(device.value(QLatin1String("has_token")), QJsonValue(true));
        QCOMPARE(device.value(QLatin1String("doh_url")).toString(),
                 m_standin->dohUrl(QStringLiteral("/dns-query/") + token).toString());
        QVERIFY(token.startsWith(device.value(QLatin1String("token_prefix")).toString()));
        QVERIFY(device.value(QLatin1String("token_prefix")).toString().size() < token.size());
        QVERIFY(device.value(QLatin1String("dot_hostname"))
                    .toString()
                    .endsWith(QLatin1Char('.') + m_standin->resolverHost()));
        QCOMPARE(device.value(QLatin1String("signed_out")), QJsonValue(QJsonArray()));
        // Both timestamps must parse as ISO dates with milliseconds, be in UTC, and lie within 60
        // seconds of now in either direction.
        for (const char* key : {"created_at", "last_seen_at"}) {
            const QDateTime time = QDateTime::fromString(
                device.value(QLatin1String(key)).toString(), Qt::ISODateWithMs);
            QVERIFY2(time.isValid() && time.timeSpec() == Qt::UTC, key);
            QVERIFY(qAbs(time.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        }

        // Every connect registers again: the same device and address, the
        // descriptive fields as sent now.
        const QJsonObject again =
            registerDevice(QStringLiteral("4f1c0a9e"), QStringLiteral("PC renamed"));
        QCOMPARE(idOf(again), idOf(device));
        QCOMPARE(again.value(QLatin1String("doh_url")), device.value(QLatin1String("doh_url")));
        QCOMPARE(again.value(QLatin1String("label")).toString(), QStringLiteral("PC renamed"));

        // used is 1 although there were two registrations, because the second carried the same
        // hash. After a reset the account's plan allows 3 devices and has issuing on.
        const QJsonObject list = roster();
        QCOMPARE(list.value(QLatin1String("used")).toInt(), 1);
        QCOMPARE(list.value(QLatin1String("max_devices")).toInt(), 3);
        QCOMPARE(list.value(QLatin1String("issuing_available")), QJsonValue(true));
        QVERIFY(!list.value(QLatin1String("plan_name")).toString().isEmpty());
        QCOMPARE(labelsOf(list.value(QLatin1String("items")).toArray()),
                 QStringList{QStringLiteral("PC renamed")});

        // A query sent to the address is recorded as this device's.
        const QueryRun run = kdigQuery(*m_standin, QStringLiteral("/dns-query/") + token);
        QVERIFY2(run.ok, qPrintable(run.output));
        const QJsonObject query = test::onlyEntry(m_standin->queries());
        QCOMPARE(query.value(QLatin1String("device")).toInteger(), idOf(device));
    }

    // Each row names a setup for refusals to apply, the call that must then fail, and the HTTP
    // status and reason the client must report.
    void refusals_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("call"); // "register" or "rotate"
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");

        QTest::newRow("a new device at the plan's cap")
            << QStringLiteral("at cap") << QStringLiteral("register") << 409
            << QStringLiteral("device_cap");
        QTest::newRow("enrolled on another account")
            << QStringLiteral("enrolled elsewhere") << QStringLiteral("register") << 409
            << QStringLiteral("device_already_enrolled");
        QTest::newRow("register while issuing is off")
            << QStringLiteral("issuing off") << QStringLiteral("register") << 503
            << QStringLiteral("issuing_unavailable");
        QTest::newRow("rotate while issuing is off")
            << QStringLiteral("issuing off") << QStringLiteral("rotate") << 503
            << QStringLiteral("issuing_unavailable");
        QTest::newRow("rotate a device of another account")
            << QStringLiteral("other account") << QStringLiteral("rotate") << 404
            << QStringLiteral("device_not_found");
        QTest::newRow("register without an access token")
            << QStringLiteral("signed out") << QStringLiteral("register") << 401
            << QStringLiteral("token_invalid");
    }

    // Every row first registers device "A", then applies its situation, then makes one call with a
    // new hash. The call must fail with the row's status and reason and leave A as it was.
    void refusals() {
        QFETCH(QString, situation);
        QFETCH(QString, call);
        QFETCH(int, status);
        QFETCH(QString, reason);
        const QString hash = QStringLiteral("9d2e77b0");
        // Registered before any situation is applied, so even the signed-out row has a device to
        // check afterwards.
        const qint64 first = idOf(registerDevice(QStringLiteral("0a0a0a0a"), QStringLiteral("A")));
        qint64 target = first;

        if (situation == QLatin1String("at cap")) {
            // Cap of 1 with the flag false: A fills the only slot and the new device is refused.
            // signingOutTheOldestMakesRoom passes true and gets displacement instead.
            QVERIFY2(m_standin->setPlan(m_client->account.id, 1, false),
                     qPrintable(m_standin->errorString()));
        } else if (situation == QLatin1String("enrolled elsewhere")) {
            QVERIFY2(m_standin->markEnrolledElsewhere(hash), qPrintable(m_standin->errorString()));
        } else if (situation == QLatin1String("issuing off")) {
            QVERIFY2(m_standin->setIssuing(false), qPrintable(m_standin->errorString()));
        } else if (situation == QLatin1String("other account")) {
            // A second account registers the hash used below. Its device id becomes target, so
            // this client's rotate names a device it does not own.
            std::optional<Client> other = signIn(*m_standin);
            QVERIFY(other);
            target = idOf(test::await(
                other->api->post(kDevices, registration(hash, QStringLiteral("other")))));
        } else if (situation == QLatin1String("signed out")) {
            // With the stored tokens cleared, the register call goes out with no access token.
            test::await(m_client->tokens->clear());
        }

        // Only the chosen operand of the conditional is evaluated, so exactly one request is sent.
        // Rotate posts with no body.
        const ApiException failure = test::failureOf<ApiException>(
            call == QLatin1String("register")
                ? m_client->api->post(kDevices, registration(hash, QStringLiteral("B")))
                : m_client->api->post(devicePath(target, QStringLiteral("rotate"))));
        QCOMPARE(failure.statusCode, std::optional<int>(status));
        QCOMPARE(failure.reason, std::optional<QString>(reason));
        // The failure came from a server reply, not from transport, and presentError has
        // user-facing text for every reason in the table.
        QVERIFY(!failure.isNetwork);
        QVERIFY2(!presentError(failure).isEmpty(), qPrintable(failure.toString()));

        // Nothing changed: the account still has its one device, unchanged.
        const QJsonObject stored = test::onlyEntry(controlDevices());
        QCOMPARE(idOf(stored), first);
        QCOMPARE(stored.value(QLatin1String("has_token")), QJsonValue(true));
        // With issuing off the roster still loads, and it reports issuing as unavailable.
        if (situation == QLatin1String("issuing off"))
            QCOMPARE(roster().value(QLatin1String("issuing_available")), QJsonValue(false));
    }

    void signingOutTheOldestMakesRoom() {
        // Two slots with the flag true: once the cap is reached, a new registration signs out the
        // oldest device instead of being refused. Here C signs out A.
        QVERIFY2(m_standin->setPlan(m_client->account.id, 2, true),
                 qPrintable(m_standin->errorString()));
        registerDevice(QStringLiteral("aaaaaaaa"), QStringLiteral("A"));
        registerDevice(QStringLiteral("bbbbbbbb"), QStringLiteral("B"));
        const QJsonObject third = registerDevice(QStringLiteral("cccccccc"), QStringLiteral("C"));
        QCOMPARE(texts(third.value(QLatin1String("signed_out"))), QStringList{QStringLiteral("A")});
        QCOMPARE(labelsOf(roster().value(QLatin1String("items")).toArray()),
                 (QStringList{QStringLiteral("B"), QStringLiteral("C")}));

        // Down to a single-device plan: the next device signs out both.
        QVERIFY(m_standin->setPlan(m_client->account.id, 1, true));
        // With B and C present and a cap of 1, D's registration signs out both, listed oldest
        // first, which leaves used at 1.
        const QJsonObject fourth = registerDevice(QStringLiteral("dddddddd"), QStringLiteral("D"));
        QCOMPARE(texts(fourth.value(QLatin1String("signed_out"))),
                 (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
        const QJsonObject list = roster();
        QCOMPARE(labelsOf(list.value(QLatin1String("items")).toArray()),
                 QStringList{QStringLiteral("D")});
        QCOMPARE(list.value(QLatin1String("used")).toInt(), 1);
        QCOMPARE(list.value(QLatin1String("max_devices")).toInt(), 1);
    }

    // Rotating keeps the device id but issues a new token. The DoH URL and the prefix both change,
    // and the URL embeds the token the control side now holds.
    void rotatingIssuesAFreshAddress() {
        const QJsonObject device = registerDevice(QStringLiteral("4f1c0a9e"), QStringLiteral("PC"));
        const QJsonObject rotated =
            test::await(m_client->api->post(devicePath(idOf(device), QStringLiteral("rotate"))));
        QCOMPARE(idOf(rotated), idOf(device));
        QCOMPARE(rotated.value(QLatin1String("has_token")), QJsonValue(true));
        QVERIFY(rotated.value(QLatin1String("doh_url")) != device.value(QLatin1String("doh_url")));
        QVERIFY(rotated.value(QLatin1String("token_prefix")) !=
                device.value(QLatin1String("token_prefix")));
        const QString token =
            test::onlyEntry(controlDevices()).value(QLatin1String("token")).toString();
        QCOMPARE(rotated.value(QLatin1String("doh_url")).toString(),
                 m_standin->dohUrl(QStringLiteral("/dns-query/") + token).toString());
        // The next connect confirms the new address.
        QCOMPARE(registerDevice(QStringLiteral("4f1c0a9e"), QStringLiteral("PC"))
                     .value(QLatin1String("doh_url")),
                 rotated.value(QLatin1String("doh_url")));
    }

    // A revoke done on the control side keeps the device on the roster with has_token false and
    // with a null doh_url and token_prefix. The next registration with the same hash reuses the id
    // and issues an address unlike the first.
    void revokedTokenIsReissuedOnTheNextRegistration() {
        const QJsonObject device = registerDevice(QStringLiteral("4f1c0a9e"), QStringLiteral("PC"));
        QVERIFY2(m_standin->revokeDevice(m_client->account.id, idOf(device)),
                 qPrintable(m_standin->errorString()));
        // The roster holds just this one device, so first() is it.
        const QJsonObject listed =
            roster().value(QLatin1String("items")).toArray().first().toObject();
        QCOMPARE(idOf(listed), idOf(device));
        QCOMPARE(listed.value(QLatin1String("has_token")), QJsonValue(false));
        QVERIFY(listed.value(QLatin1String("doh_url")).isNull());
        QVERIFY(listed.value(QLatin1String("token_prefix")).isNull());

        const QJsonObject again = registerDevice(QStringLiteral("4f1c0a9e"), QStringLiteral("PC"));
        QCOMPARE(idOf(again), idOf(device));
        QCOMPARE(again.value(QLatin1String("has_token")), QJsonValue(true));
        QVERIFY(!again.value(QLatin1String("doh_url")).toString().isEmpty());
        QVERIFY(again.value(QLatin1String("doh_url")) != device.value(QLatin1String("doh_url")));
    }

    void renamingAndRemovingDevices() {
        const qint64 first = idOf(registerDevice(QStringLiteral("aaaaaaaa"), QStringLiteral("A")));
        const qint64 second = idOf(registerDevice(QStringLiteral("bbbbbbbb"), QStringLiteral("B")));
        // The label is sent with two leading spaces and one trailing space. The reply holds it
        // trimmed on both sides.
        const QJsonObject renamed = test::await(m_client->api->patch(
            devicePath(first), {{QStringLiteral("label"), QStringLiteral("  گوشی خودم ")}}));
        QCOMPARE(renamed.value(QLatin1String("label")).toString(), QStringLiteral("گوشی خودم"));

        // Revoking answers with no body, and the device is gone.
        QCOMPARE(test::await(m_client->api->delete_(devicePath(first))), QJsonObject());
        QCOMPARE(labelsOf(roster().value(QLatin1String("items")).toArray()),
                 QStringList{QStringLiteral("B")});
        const ApiException gone =
            test::failureOf<ApiException>(m_client->api->delete_(devicePath(first)));
        QCOMPARE(gone.statusCode, std::optional<int>(404));
        QCOMPARE(gone.reason, std::optional<QString>(QStringLiteral("device_not_found")));

        // Another device took the last one's place.
        QVERIFY2(m_standin->removeDevice(m_client->account.id, second),
                 qPrintable(m_standin->errorString()));
        const QJsonObject list = roster();
        QCOMPARE(list.value(QLatin1String("items")), QJsonValue(QJsonArray()));
        QCOMPARE(list.value(QLatin1String("used")).toInt(), 0);
    }

    void refusesIncompleteRegistrations_data() {
        QTest::addColumn<QString>("key");
        // An Undefined value makes refusesIncompleteRegistrations remove the key. Any other value
        // replaces the key's valid value.
        QTest::addColumn<QJsonValue>("value"); // undefined: left out
        QTest::newRow("no label") << QStringLiteral("label") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("model not a text") << QStringLiteral("model") << QJsonValue(7);
        QTest::newRow("empty device_id_hash")
            << QStringLiteral("device_id_hash") << QJsonValue(QStringLiteral(" "));
    }

    void refusesIncompleteRegistrations() {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        // Each 422 refusal is recorded as unexpected, and this test inspects that record itself,
        // so cleanup must not fail on it.
        m_unexpectedOnPurpose = true;
        QJsonObject body = registration(QStringLiteral("4f1c0a9e"), QStringLiteral("PC"));
        if (value.isUndefined())
            body.remove(key);
        else
            body.insert(key, value);

        const ApiException failure =
            test::failureOf<ApiException>(m_client->api->post(kDevices, body));
        QCOMPARE(failure.statusCode, std::optional<int>(422));
        QCOMPARE(failure.reason, std::optional<QString>(QStringLiteral("validation_error")));
        // The single recorded refusal carries status 422, and its reason text names the offending
        // key.
        const QJsonObject entry = test::onlyEntry(m_standin->unexpected());
        QCOMPARE(entry.value(QLatin1String("status")).toInt(), 422);
        QVERIFY2(entry.value(QLatin1String("reason")).toString().contains(key),
                 qPrintable(test::describe(m_standin->unexpected())));
        // A refused registration stores no device.
        QCOMPARE(controlDevices(), QJsonArray());
    }

    void connectProbesOnPort443AreHarmless() {
        test::StandinOptions options;
        options.listen = {QStringLiteral("127.0.0.1:443")};
        StandinProcess standin(options);
        QVERIFY2(standin.isRunning(), qPrintable(standin.errorString()));
        std::optional<Client> client = signIn(standin);
        QVERIFY2(client, qPrintable(standin.errorString()));
        const QJsonObject device = test::await(client->api->post(
            kDevices, registration(QStringLiteral("4f1c0a9e"), QStringLiteral("PC"))));
        const QString token = test::onlyEntry(standin.devices(client->account.id))
                                  .value(QLatin1String("token"))
                                  .toString();
        // On 443 the address names no port.
        QCOMPARE(device.value(QLatin1String("doh_url")).toString(),
                 QStringLiteral("https://resolver.pelmora.test/dns-query/") + token);

        // What the latency probe does: connect, then close at once.
        for (int i = 0; i < 3; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, 443);
            QVERIFY2(probe.waitForConnected(4000), qPrintable(probe.errorString()));
            // abort drops the connection at once without a graceful close, which is the probe
            // pattern under test.
            probe.abort();
        }
        const QueryRun run = kdigQuery(standin, QStringLiteral("/dns-query/") + token);
        QVERIFY2(run.ok, qPrintable(run.output));
        QCOMPARE(test::onlyEntry(standin.queries()).value(QLatin1String("device")).toInteger(),
                 idOf(device));
        QCOMPARE(standin.unexpected(), QJsonArray());
    }
};

// Runs the test slots without a GUI application object.
QTEST_GUILESS_MAIN(TestStandinDevices)
#include "tst_standin_devices.moc"
