// The stand-in's activation API as a real child process, read through the
// program's own API client and activation repository over real TLS: a new
// account needs activation and has no identity; a device gives it one; a
// DoH query really answered at that device's address (through kdig) marks
// it served and ends the need; another account's query counts for nobody
// else; the control channel marks a plan paid. Runs inside a private
// network namespace (tests/support/netns/netns-run).
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "features/home/activation_repository.h"
#include "tests/e2e/standin/client_runs.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QJsonArray>
#include <QtTest>
#include <memory>

using namespace pelmora;
using test::StandinProcess;

namespace {

/// A client of one fresh account of the stand-in.
struct Client {
    test::StandinAccount account;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    std::unique_ptr<ApiClient> api;
    std::unique_ptr<ApiActivationRepository> activation;

    Client(StandinProcess& standin, const QString& mobile)
        : account(standin.createAccount(mobile).value_or(test::StandinAccount{})) {
        test::await(tokens.save(TokenPair{account.accessToken, account.refreshToken}));
        ApiClientOptions options;
        options.baseUrl = standin.apiBaseUrl();
        options.appVersion = QStringLiteral("1.4.0+77");
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = standin.caPath();
        api = std::make_unique<ApiClient>(options, tokens, [] {});
        activation = std::make_unique<ApiActivationRepository>(*api);
    }

    Activation read() { return test::await(activation->activation()); }

    /// Registers a device and gives the path of its resolver address.
    QString addDevice(StandinProcess& standin) {
        const QString path = QStringLiteral("/api/user/devices");
        const QJsonObject body{{QStringLiteral("label"), QStringLiteral("PC")},
                               {QStringLiteral("platform"), QStringLiteral("windows")},
                               {QStringLiteral("model"), QString()},
                               {QStringLiteral("app_version"), QStringLiteral("1.4.0")},
                               {QStringLiteral("device_id_hash"), account.id + u'h'}};
        test::await(api->post(path, body));
        const QJsonArray devices = standin.control("GET", QStringLiteral("/devices/") + account.id)
                                       .value_or(QJsonObject())
                                       .value(QLatin1String("devices"))
                                       .toArray();
        return QStringLiteral("/dns-query/") +
               devices.first().toObject().value(QLatin1String("token")).toString();
    }
};

bool queryAt(const StandinProcess& standin, const QString& path) {
    const test::ClientRun run =
        test::runClient(QStringLiteral("kdig"), test::kdigDoh(standin, path)
                                                    << QStringLiteral("demo.pelmora.test"));
    return run.exitCode == 0 && test::dnsStatus(run.output) == QLatin1String("NOERROR");
}

} // namespace

class TestStandinActivation : public QObject {
    Q_OBJECT
    std::unique_ptr<StandinProcess> m_standin;

private Q_SLOTS:
    void initTestCase() {
        m_standin = std::make_unique<StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }
    void init() { QVERIFY(m_standin->reset()); }

    void identityThenFirstAnswerEndTheNeed() {
        Client client(*m_standin, QStringLiteral("09121111111"));
        Client other(*m_standin, QStringLiteral("09122222222"));
        QCOMPARE(client.read(), Activation(true, false, false, false));

        const QString address = client.addDevice(*m_standin);
        QCOMPARE(client.read(), Activation(true, true, false, false));

        // Another account's device answered: nothing changes here.
        QVERIFY(queryAt(*m_standin, other.addDevice(*m_standin)));
        QCOMPARE(client.read(), Activation(true, true, false, false));

        QVERIFY(queryAt(*m_standin, address));
        QCOMPARE(client.read(), Activation(false, true, true, false));
        QCOMPARE(m_standin->unexpected(), QJsonArray());
    }

    void theControlChannelMarksAPaidPlan() {
        Client client(*m_standin, QStringLiteral("09121111111"));
        const QJsonObject reply =
            m_standin
                ->control("POST", QStringLiteral("/accounts/%1/activation").arg(client.account.id),
                          {{QStringLiteral("is_paid"), true}})
                .value_or(QJsonObject());
        QCOMPARE(reply.value(QLatin1String("is_paid")), QJsonValue(true));
        QCOMPARE(client.read(), Activation(true, false, false, true));
        QVERIFY(!m_standin->control("POST", QStringLiteral("/accounts/acc-99/activation"), {}));
    }
};

QTEST_GUILESS_MAIN(TestStandinActivation)
#include "tst_standin_activation.moc"
