// A purchase through the program's checkout action and billing repository
// against the stand-in over HTTPS: a wallet that covers the total pays one
// invoice and the subscription read afterwards is the new plan; a short
// wallet waits on its invoice, the next press pays that same invoice, and a
// top-up for the shortfall tied to it settles it; a payment whose reply
// came after the client gave up is found paid by the next press, and the
// wallet is charged once.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "core/network/api_exception.h"
#include "features/billing/billing_repository.h"
#include "features/billing/checkout_action.h"
#include "features/billing/subscription_controller.h"
#include "features/billing/topup_amount.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QJsonArray>
#include <QUuid>
#include <QtTest>
#include <chrono>
#include <memory>

using namespace pelmora;
using namespace std::chrono_literals;

namespace {
/// "پایه" in the stand-in's fixed catalogue.
constexpr qint64 kBasic = 2;
} // namespace

class TstCheckoutLive : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;
    test::StandinAccount m_account;
    test::InMemorySecureStore m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<SessionSignal> m_signal;
    std::unique_ptr<SessionController> m_session;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<ApiBillingRepository> m_billing;
    std::unique_ptr<CheckoutAction> m_action;
    int m_purchased = 0;

    /// The account's billing as the stand-in holds it.
    QJsonObject held() {
        const std::optional<QJsonObject> billing =
            m_standin->control("GET", QStringLiteral("/billing/%1").arg(m_account.id));
        if (!billing)
            qFatal("the stand-in's billing could not be read");
        return *billing;
    }
    qint64 heldBalance() {
        return held()
            .value(QStringLiteral("wallet"))
            .toObject()
            .value(QStringLiteral("balance_irr"))
            .toInteger();
    }
    /// How many of the account's records under `list` have `key` = `value`.
    int heldCount(const QString& list, const QString& key, const QString& value) {
        int count = 0;
        for (const QJsonValue& item : held().value(list).toArray())
            count += item.toObject().value(key).toString() == value ? 1 : 0;
        return count;
    }
    bool setBalance(qint64 rials) {
        return m_standin
            ->control("PUT", QStringLiteral("/billing/%1/wallet").arg(m_account.id),
                      {{QStringLiteral("balance_irr"), rials}})
            .has_value();
    }
    CheckoutOutcome buy() {
        QCoro::Task<std::optional<CheckoutOutcome>> attempt =
            m_action->buy(std::nullopt, BillingPeriod::monthly, kBasic);
        const std::optional<CheckoutOutcome> outcome = test::await(std::move(attempt));
        if (!outcome)
            qFatal("the purchase did not run");
        return *outcome;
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
        m_signal = std::make_unique<SessionSignal>();
        m_session = std::make_unique<SessionController>(*m_signal, *m_tokens);
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = QStringLiteral("1.0.0+1");
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = m_standin->caPath();
        // Short, so a held reply outlasts it within the test.
        options.receiveTimeout = 1500ms;
        m_api = std::make_unique<ApiClient>(options, *m_tokens, [] {});
        m_billing = std::make_unique<ApiBillingRepository>(*m_api);
        m_purchased = 0;
        m_action =
            std::make_unique<CheckoutAction>(*m_billing, *m_session, [this] { ++m_purchased; });
    }

    void cleanup() {
        m_action.reset();
        m_billing.reset();
        m_api.reset();
        m_session.reset();
        QCOMPARE(m_standin->unexpected(), QJsonArray());
    }

    void aCoveredPurchasePaysOneInvoiceAndBecomesThePlan() {
        const Quote quote =
            test::await(m_billing->quote(kBasic, BillingPeriod::monthly, QString()));
        QVERIFY(setBalance(quote.total.amountIrr() + 5000));

        const CheckoutOutcome outcome = buy();
        QCOMPARE(outcome.kind, CheckoutOutcome::Kind::paid);
        QCOMPARE(outcome.invoice.status, InvoiceStatus::paid);
        QCOMPARE(outcome.invoice.total, quote.total);
        QCOMPARE(m_purchased, 1);
        QCOMPARE(heldBalance(), 5000);
        QCOMPARE(held().value(QStringLiteral("invoices")).toArray().size(), 1);

        // What `purchased` makes the subscription tab do: read again.
        SubscriptionController subscription(*m_billing, *m_session);
        test::await(subscription.load());
        QVERIFY(subscription.state().data()->hasPaidPlan());
        for (const Plan& plan : subscription.state().data()->catalogue.plans())
            QCOMPARE(plan.isCurrent(), plan.id() == kBasic);
        QCOMPARE(subscription.state().data()->shownSubscription()->planName(),
                 QStringLiteral("پایه"));
    }

    void aShortPurchaseWaitsOnItsInvoiceUntilATopUpSettlesIt() {
        QVERIFY(setBalance(1234));
        const CheckoutOutcome first = buy();
        QCOMPARE(first.kind, CheckoutOutcome::Kind::needsPayment);
        QCOMPARE(first.shortfall, Money(first.invoice.total.amountIrr() - 1234));
        QCOMPARE(m_purchased, 0);

        // Pressed again, still short: the same invoice, no other.
        const CheckoutOutcome again = buy();
        QCOMPARE(again.kind, CheckoutOutcome::Kind::needsPayment);
        QCOMPARE(again.invoice.id, first.invoice.id);
        QCOMPARE(held().value(QStringLiteral("invoices")).toArray().size(), 1);

        // Funded: a top-up of the shortfall in whole tomans, tied to the
        // invoice, settled at the gateway.
        const Money amount = topup_amount::coveringShortfall(first.shortfall);
        QCOMPARE(amount.amountIrr() % 10, 0);
        QVERIFY(amount.amountIrr() >= first.shortfall.amountIrr());
        const TopupIntent intent = test::await(m_billing->startTopup(TopupRequest{
            amount, QStringLiteral("zibal"), QUuid::createUuid().toString(QUuid::WithoutBraces),
            first.invoice.id, std::nullopt}));
        QCoro::Task<std::optional<Invoice>> early = m_action->confirmPaid(first.invoice.id);
        QVERIFY(!test::await(std::move(early)).has_value());
        QVERIFY(m_standin->control(
            "POST", QStringLiteral("/billing/payments/%1/step").arg(intent.paymentId),
            {{QStringLiteral("status"), QStringLiteral("settled")}}));

        QCoro::Task<std::optional<Invoice>> confirmed = m_action->confirmPaid(first.invoice.id);
        const std::optional<Invoice> paid = test::await(std::move(confirmed));
        QVERIFY(paid);
        QCOMPARE(paid->id, first.invoice.id);
        QCOMPARE(paid->status, InvoiceStatus::paid);
        QCOMPARE(m_purchased, 1);
        QCOMPARE(
            heldCount(QStringLiteral("invoices"), QStringLiteral("status"), QStringLiteral("paid")),
            1);
        QCOMPARE(heldBalance(), 1234 + amount.amountIrr() - first.invoice.total.amountIrr());
    }

    void aPaymentWhoseReplyCameTooLateIsChargedOnce() {
        QVERIFY(setBalance(0));
        const CheckoutOutcome waiting = buy();
        QCOMPARE(waiting.kind, CheckoutOutcome::Kind::needsPayment);
        const qint64 total = waiting.invoice.total.amountIrr();
        QVERIFY(setBalance(total + 5000));

        // The service pays at once but its reply comes after the client
        // gave up waiting.
        QJsonObject delay{{QStringLiteral("action"), QStringLiteral("answer")},
                          {QStringLiteral("delay_ms"), 4000},
                          {QStringLiteral("count"), 1},
                          {QStringLiteral("method"), QStringLiteral("POST")},
                          {QStringLiteral("exact"), true},
                          {QStringLiteral("path"),
                           QStringLiteral("/api/billing/invoices/%1/pay").arg(waiting.invoice.id)}};
        QVERIFY(m_standin->control("POST", QStringLiteral("/faults"), delay));
        const ApiException lost = test::failureOf<ApiException>(
            m_action->buy(std::nullopt, BillingPeriod::monthly, kBasic));
        QCOMPARE(lost.kind, ApiException::Kind::timeout);
        QCOMPARE(m_purchased, 1); // wallet and subscription read again

        const CheckoutOutcome again = buy();
        QCOMPARE(again.kind, CheckoutOutcome::Kind::paid);
        QCOMPARE(again.invoice.id, waiting.invoice.id);
        QCOMPARE(heldBalance(), 5000);
        QCOMPARE(heldCount(QStringLiteral("transactions"), QStringLiteral("type"),
                           QStringLiteral("purchase")),
                 1);
        QCOMPARE(held().value(QStringLiteral("invoices")).toArray().size(), 1);
        QCOMPARE(
            heldCount(QStringLiteral("invoices"), QStringLiteral("status"), QStringLiteral("paid")),
            1);
        // Let the held reply go out before the next test resets the stand-in.
        QTest::qWait(3000);
    }
};

QTEST_GUILESS_MAIN(TstCheckoutLive)
#include "tst_checkout_live.moc"
