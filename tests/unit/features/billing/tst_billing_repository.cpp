// The billing repository over a real HTTPS server: each call's method,
// path, query and body; the replies it reads; and the insufficient-balance
// refusal that shortfallFrom turns into the amount to fund.
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"
#include "tests/support/api/tls_api_server.h"
#include "tests/support/async_test.h"
#include "tests/support/dns/dev_ca.h"
#include "tests/support/in_memory_secure_store.h"

#include <QJsonDocument>
#include <QtTest>
#include <memory>

using namespace pelmora;
using Request = test::TlsApiServer::Request;

namespace {
// Reads the body the client sent. A body that is not a JSON object gives an empty object, which
// then fails the comparisons.
QJsonObject bodyOf(const Request& request) {
    return QJsonDocument::fromJson(request.body).object();
}
} // namespace

class TestBillingRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DevCa> m_ca;
    // A fresh server is made in init, so requests() holds only the current test's calls.
    std::unique_ptr<test::TlsApiServer> m_server;
    // The secret store and token store live for the whole case, and tokens are saved into them
    // once in initTestCase.
    test::InMemorySecureStore m_secrets;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<ApiBillingRepository> m_billing;

    // Until the next call, every request gets this status and body. The handler ignores what was
    // asked.
    void answer(int status, const QByteArray& body) {
        m_server->setHandler(
            [status, body](const Request&) { return test::TlsApiServer::json(status, body); });
    }
    // Returns the newest request the server received. Call it only after awaiting a repository
    // call, so that the list is not empty.
    Request last() const { return m_server->requests().constLast(); }

private Q_SLOTS:
    // The certificate authority and the signed-in tokens are made once and shared by every test.
    void initTestCase() {
        m_ca = std::make_unique<test::DevCa>();
        m_tokens = std::make_unique<TokenStore>(m_secrets);
        test::await(m_tokens->save({QStringLiteral("at"), QStringLiteral("rt")}));
    }

    void init() {
        // The server presents a certificate from the test authority, and the client is told to
        // trust that authority's PEM through extraCaCertificatePath.
        m_server = std::make_unique<test::TlsApiServer>(m_ca->serverPem(), m_ca->serverKey());
        ApiClientOptions options;
        options.baseUrl = QUrl(m_server->baseUrl());
        options.appVersion = QStringLiteral("1.0.0+1");
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = m_ca->caPem();
        m_api = std::make_unique<ApiClient>(std::move(options), *m_tokens, [] {});
        m_billing = std::make_unique<ApiBillingRepository>(*m_api);
    }

    // Teardown runs in reverse order of dependence. The repository holds a reference to the
    // client, so it goes first, and the server goes last.
    void cleanup() {
        m_billing.reset();
        m_api.reset();
        m_server.reset();
    }

    void purchaseBodiesSendTheCodeOnlyWhenGiven() {
        answer(200, "{\"total_irr\": 1000}");
        // With a null code the body has only plan_id and period. discount_code is left out, not
        // sent empty.
        test::await(m_billing->quote(3, BillingPeriod::yearly, QString()));
        QCOMPARE(last().method, QByteArray("POST"));
        QCOMPARE(last().path, QStringLiteral("/api/billing/quote"));
        QCOMPARE(bodyOf(last()),
                 QJsonObject({{QStringLiteral("plan_id"), 3},
                              {QStringLiteral("period"), QStringLiteral("yearly")}}));
        answer(200, "{\"id\": 9, \"total_irr\": 1000}");
        const Invoice invoice =
            test::await(m_billing->createInvoice(3, BillingPeriod::monthly, QStringLiteral("OFF")));
        QCOMPARE(invoice.id, 9);
        QCOMPARE(last().path, QStringLiteral("/api/billing/invoices"));
        QCOMPARE(bodyOf(last()).value(QStringLiteral("discount_code")),
                 QJsonValue(QStringLiteral("OFF")));
        QCOMPARE(bodyOf(last()).value(QStringLiteral("period")),
                 QJsonValue(QStringLiteral("monthly")));
    }

    void autoRenewTakesTheRequestedValueWhenTheReplyHasNone() {
        // An empty reply yields the requested value, true. An explicit auto_renew false in the
        // next reply wins over the request.
        answer(200, "{}");
        QVERIFY(test::await(m_billing->setAutoRenew(true)));
        QCOMPARE(bodyOf(last()), QJsonObject({{QStringLiteral("enabled"), true}}));
        answer(200, "{\"auto_renew\": false}");
        QVERIFY(!test::await(m_billing->setAutoRenew(true)));
    }

    void pagesAskForTheirOffset() {
        answer(200, "{\"total\": 45, \"invoices\": [{\"id\": 1}, {\"id\": 2}]}");
        // invoices(20) asks for 20 items starting at offset 20. A total of 45 against the two
        // items read still counts as more.
        const Paged<Invoice> page = test::await(m_billing->invoices(20));
        QCOMPARE(last().query, QStringLiteral("limit=20&offset=20"));
        QCOMPARE(page.items.size(), 2);
        QVERIFY(page.hasMore());
        answer(200,
               "{\"transactions\": [{\"id\": 1, \"type\": \"deposit\", \"amount_irr\": 500}]}");
        // Without an argument, movements start at offset 0 with a limit of 30. A reply without a
        // total reads as 0.
        const Paged<WalletMovement> movements = test::await(m_billing->movements());
        QCOMPARE(last().path, QStringLiteral("/api/billing/wallet/transactions"));
        QCOMPARE(last().query, QStringLiteral("limit=30&offset=0"));
        QCOMPARE(movements.total, 0);
        QCOMPARE(movements.items.at(0).type, MovementType::deposit);
    }

    void topupSendsItsKeyAndOnlyTheGivenOptions() {
        answer(200, "{\"payment_id\": 77, \"pay_url\": \"https://pay.example/77\"}");
        // Of the two optional fields, the given invoice id 5 is sent as invoice_id, and the
        // nullopt one is left out of the body.
        TopupRequest request{Money(120000), QStringLiteral("zibal"), QStringLiteral("k-1"),
                             std::optional<qint64>(5), std::nullopt};
        const TopupIntent intent = test::await(m_billing->startTopup(request));
        QCOMPARE(intent.paymentId, 77);
        QCOMPARE(bodyOf(last()),
                 QJsonObject({{QStringLiteral("amount_irr"), 120000},
                              {QStringLiteral("gateway"), QStringLiteral("zibal")},
                              {QStringLiteral("idempotency_key"), QStringLiteral("k-1")},
                              {QStringLiteral("invoice_id"), 5}}));
        answer(200, "{}");
        // Withdrawing a refund request is a DELETE on a path that ends with its id.
        test::await(m_billing->withdrawRefund(12));
        QCOMPARE(last().method, QByteArray("DELETE"));
        QCOMPARE(last().path, QStringLiteral("/api/billing/refund-requests/12"));
    }

    // Each row is the body of a 402 refusal. A shortfall of -1 means shortfallFrom must give
    // nothing.
    void insufficientBalanceGivesTheShortfall_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<qint64>("shortfall"); // -1: none
        QTest::newRow("with shortfall")
            << QByteArray(
                   "{\"detail\": {\"reason\": \"insufficient_balance\", \"message\": \"موجودی کافی نیست.\", \"shortfall_irr\": 12344}}")
            << qint64(12344);
        // A shortfall sent as text still reads as money.
        QTest::newRow("as text")
            << QByteArray(
                   "{\"detail\": {\"reason\": \"insufficient_balance\", \"shortfall_irr\": \"500\"}}")
            << qint64(500);
        QTest::newRow("without shortfall")
            << QByteArray("{\"detail\": {\"reason\": \"insufficient_balance\"}}") << qint64(-1);
        // An unreadable shortfall gives nothing, not zero and not a further failure.
        QTest::newRow("garbled shortfall")
            << QByteArray(
                   "{\"detail\": {\"reason\": \"insufficient_balance\", \"shortfall_irr\": \"lots\"}}")
            << qint64(-1);
        // A reason other than insufficient_balance gives nothing, even when a shortfall is
        // present.
        QTest::newRow("another reason")
            << QByteArray("{\"detail\": {\"reason\": \"invoice_closed\", \"shortfall_irr\": 5}}")
            << qint64(-1);
    }
    void insufficientBalanceGivesTheShortfall() {
        QFETCH(QByteArray, reply);
        QFETCH(qint64, shortfall);
        answer(402, reply);
        // The failure is kept as an exception_ptr because shortfallFrom takes one.
        std::exception_ptr error;
        try {
            test::await(m_billing->payFromWallet(4));
        } catch (...) {
            error = std::current_exception();
        }
        QVERIFY(error);
        QCOMPARE(last().path, QStringLiteral("/api/billing/invoices/4/pay"));
        const std::optional<Money> found = shortfallFrom(error);
        // An empty optional is turned into -1 so it can be compared with the row.
        QCOMPARE(found ? found->amountIrr() : -1, shortfall);
    }

    void aGarbledReplyIsAnApiException() {
        // total_irr "?" cannot be read as money, so createInvoice fails with the unreadable kind
        // instead of returning an invoice.
        answer(200, "{\"id\": 9, \"total_irr\": \"?\"}");
        const ApiException e = test::failureOf<ApiException>(
            m_billing->createInvoice(1, BillingPeriod::monthly, QString()));
        QCOMPARE(e.kind, ApiException::Kind::unreadable);
        // An exception that is not an ApiException yields no shortfall.
        QVERIFY(!shortfallFrom(std::make_exception_ptr(std::runtime_error("x"))));
    }
};

QTEST_GUILESS_MAIN(TestBillingRepository)
#include "tst_billing_repository.moc"
