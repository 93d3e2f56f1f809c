// The registrar with the real identity repository against the stand-in
// over HTTPS, without a network namespace: the proving lookup is a double
// of the system's lookup that sends the DoH query itself, to the stand-in
// at the address of this installation's device (as the forwarder does while
// connected) or to the bare resolver path (as a lookup that escaped the
// connection would arrive). A whole automatic attempt ends registered only
// when the lookup came through the account's device address.
#include "core/auth/token_store.h"
#include "core/dns/dns_probe.h"
#include "core/dns/http2_client.h"
#include "core/network/api_client.h"
#include "features/identity/identity_repository.h"
#include "features/identity/identity_texts.h"
#include "features/identity/ip_registrar.h"
#include "platform/name_lookup/name_lookup.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/scaled_timers.h"
#include "tests/support/standin_process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <memory>

using namespace pelmora;
using namespace Qt::StringLiterals;
using test::StandinProcess;

namespace {

/// How much faster than asked the registrar's timers and clock run.
constexpr int kSpeed = 4;

/// Looks names up by sending one DoH query to the stand-in at `path`; the
/// answer is not read, as the repository does not read it either.
class DohLookup final : public NameLookup {
public:
    DohLookup(const StandinProcess& standin, QString path)
        : m_url(standin.dohUrl(path))
        , m_client({.pinnedHost = standin.resolverHost(),
                    .pinnedAddress = u"127.0.0.1"_s,
                    .extraCaPath = standin.caPath()}) {}

    QCoro::Task<QList<QHostAddress>> lookup(QString name, std::chrono::milliseconds) override {
        names << name;
        const QByteArray query = dnsProbeQuery(0x2a2a, name);
        const Http2Client::Headers headers{{"content-type", "application/dns-message"},
                                           {"accept", "application/dns-message"}};
        const HttpResult result = co_await m_client.post(m_url, headers, query);
        if (result.status != 200)
            qWarning("the DoH lookup ended with %d: %s", result.status, qPrintable(result.error));
        co_return QList<QHostAddress>{};
    }

    QStringList names;

private:
    QUrl m_url;
    Http2Client m_client;
};

} // namespace

class TstIpRegistrarStandin : public QObject {
    Q_OBJECT

    std::unique_ptr<StandinProcess> m_standin;

private Q_SLOTS:
    void initTestCase() {
        m_standin = std::make_unique<StandinProcess>();
        QVERIFY2(m_standin->isRunning(), qPrintable(m_standin->errorString()));
    }

    void anAutomaticAttempt_data() {
        QTest::addColumn<bool>("throughTheDevice");
        QTest::addColumn<RegistrarPhase>("phase");
        QTest::addColumn<QVariant>("message");

        QTest::newRow("the lookup reaches the account's device address: registered")
            << true << RegistrarPhase::registered << QVariant();
        QTest::newRow("the lookup arrives elsewhere: refused at the deadline")
            << false << RegistrarPhase::refused << QVariant(IdentityTexts::lookupNeverArrived());
    }

    void anAutomaticAttempt() {
        QFETCH(bool, throughTheDevice);
        QFETCH(RegistrarPhase, phase);
        QFETCH(QVariant, message);

        QVERIFY2(m_standin->reset(), qPrintable(m_standin->errorString()));
        const std::optional<test::StandinAccount> account = m_standin->createAccount();
        QVERIFY2(account, qPrintable(m_standin->errorString()));
        test::InMemorySecureStore secure;
        TokenStore tokens(secure);
        test::await(tokens.save(TokenPair{account->accessToken, account->refreshToken}));
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrlLocalhost();
        options.appVersion = u"1.4.0+77"_s;
        options.channel = u"direct"_s;
        options.extraCaCertificatePath = m_standin->caPath();
        ApiClient api(options, tokens, [] {});
        const QJsonObject registration{{u"label"_s, u"PC"_s},
                                       {u"platform"_s, u"windows"_s},
                                       {u"model"_s, u"PC"_s},
                                       {u"app_version"_s, u"1.4.0+77"_s},
                                       {u"device_id_hash"_s, u"4f1c0a9e"_s}};
        test::await(api.post(u"/api/user/devices"_s, registration));
        const QString token = m_standin->devices(account->id).first()[u"token"_s].toString();
        QVERIFY(!token.isEmpty());

        DohLookup lookup(*m_standin, throughTheDevice ? u"/dns-query/"_s + token : u"/dns-query"_s);
        ApiIdentityRepository repository(api, lookup);
        const auto start = std::chrono::steady_clock::now();
        IpRegistrar registrar(
            repository, [] { return true; }, test::scaledTimers(kSpeed),
            [start] { return start + (std::chrono::steady_clock::now() - start) * kSpeed; });

        registrar.connectionChanged(true);
        QVERIFY(QTest::qWaitFor(
            [&] {
                return !registrar.isBusy() && registrar.state().phase() != RegistrarPhase::idle;
            },
            10000));
        QCOMPARE(registrar.state().phase(), phase);
        QCOMPARE(registrar.state().qmlMessage(), message);
        QCOMPARE(lookup.names.size(), 1);
        QVERIFY(lookup.names.first().endsWith(u".probe."_s + m_standin->resolverHost()));

        const std::optional<QJsonObject> identity =
            m_standin->control("GET", u"/identity/"_s + account->id);
        QVERIFY(identity);
        QCOMPARE(identity->value(u"ips"_s).toArray().size(), throughTheDevice ? 1 : 0);
        QCOMPARE(registrar.state().status()->currentIpRegistered(), throughTheDevice);
        QVERIFY2(m_standin->unexpected().isEmpty(),
                 QJsonDocument(m_standin->unexpected()).toJson().constData());
    }
};

QTEST_GUILESS_MAIN(TstIpRegistrarStandin)
#include "tst_ip_registrar_standin.moc"
