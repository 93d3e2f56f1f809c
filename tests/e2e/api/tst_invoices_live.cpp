// The program's invoice list and invoice caches over its billing repository
// against the stand-in over HTTPS: an invoice the wallet cannot cover asks
// for its shortfall, then, with money in the wallet, is paid once and shown
// paid in its detail and in the list; a refund is requested with its reason
// trimmed, shown pending, and withdrawn, after which another may be asked.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "features/billing/billing_repository.h"
#include "features/billing/invoice_details.h"
#include "features/billing/invoices_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QtTest>
#include <memory>

using namespace pelmora;

class TstInvoicesLive : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;
    // The account init() creates; its tokens go into m_tokens and its id into control paths.
    test::StandinAccount m_account;
    // One store for the whole run. Each init() builds a new TokenStore on it and saves the new
    // account's tokens.
    test::InMemorySecureStore m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<SessionSignal> m_signal;
    std::unique_ptr<SessionController> m_session;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<ApiBillingRepository> m_billing;

    /// The catalogue's first paid plan.
    qint64 paidPlan() {
        const PlanCatalogue catalogue = test::await(m_billing->plans());
        for (const Plan& plan : catalogue.plans()) {
            if (!plan.isFree())
                return plan.id();
        }
        // Reached only when every plan is free; the caller's plan > 0 check then fails.
        return -1;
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
        // Tokens are stored before the client is built, so its first call already carries the
        // account's access token.
        test::await(m_tokens->save(TokenPair{m_account.accessToken, m_account.refreshToken}));
        m_signal = std::make_unique<SessionSignal>();
        m_session = std::make_unique<SessionController>(*m_signal, *m_tokens);
        ApiClientOptions options;
        options.baseUrl = m_standin->apiBaseUrl();
        options.appVersion = QStringLiteral("1.0.0+1");
        options.channel = QStringLiteral("direct");
        options.extraCaCertificatePath = m_standin->caPath();
        m_api = std::make_unique<ApiClient>(options, *m_tokens, [] {});
        m_billing = std::make_unique<ApiBillingRepository>(*m_api);
    }

    void cleanup() {
        m_billing.reset();
        m_api.reset();
        m_session.reset();
        QCOMPARE(m_standin->unexpected(), QJsonArray());
    }

    void anInvoiceIsPaidOnceAndItsRefundAskedAndWithdrawn() {
        InvoicesController invoices(*m_billing, *m_session);
        // The details are built over the list controller too. After a payment through the details,
        // the test expects the list to show the invoice paid.
        InvoiceDetails details(*m_billing, invoices, *m_session);
        const qint64 plan = paidPlan();
        QVERIFY(plan > 0);
        const Invoice issued =
            test::await(m_billing->createInvoice(plan, BillingPeriod::monthly, QString()));
        test::await(invoices.load());
        // A fresh account has exactly this one invoice, still pending.
        QCOMPARE(invoices.state().data()->total, 1);
        QCOMPARE(invoices.state().data()->items.first().status, InvoiceStatus::pending);

        // An empty wallet: the whole total is missing.
        const qint64 id = issued.id;
        // Both the detail and the refund state are loaded first; details.of(id) is read from them
        // below.
        test::await(details.loadDetail(id));
        test::await(details.loadRefund(id));
        QVERIFY(details.of(id)->state().detail.data()->invoice.isPayable);
        // With nothing in the wallet, paying does not fail. It yields a needsFunding outcome whose
        // shortfall is the invoice's whole total.
        const std::optional<InvoicePaymentOutcome> short_ = test::await(details.payNow(id));
        QVERIFY(short_);
        QCOMPARE(short_->kind, InvoicePaymentOutcome::Kind::needsFunding);
        QCOMPARE(short_->shortfall, issued.total);

        // Paid, the detail and the list follow.
        QVERIFY(
            m_standin->control("PUT", QStringLiteral("/billing/%1/wallet").arg(m_account.id),
                               {{QStringLiteral("balance_irr"), issued.total.amountIrr() + 5000}}));
        // The wallet was scripted above to the total plus 5000, so this payment succeeds and
        // leaves exactly 5000, checked below.
        const std::optional<InvoicePaymentOutcome> paid = test::await(details.payNow(id));
        QVERIFY(paid);
        QCOMPARE(paid->kind, InvoicePaymentOutcome::Kind::paid);
        InvoiceEntry* entry = details.of(id);
        // Paying leaves reloads of the detail, the refund state and the list to settle.
        // QTRY_VERIFY polls until none is loading before their data is read.
        QTRY_VERIFY(!entry->state().detail.isLoading() && !entry->state().refund.isLoading() &&
                    !invoices.state().isLoading());
        QCOMPARE(entry->state().detail.data()->invoice.status, InvoiceStatus::paid);
        QVERIFY(!entry->state().detail.data()->invoice.isPayable);
        // Once paid, the detail carries the seller.
        QVERIFY(entry->state().detail.data()->seller.has_value());
        QCOMPARE(invoices.state().data()->items.first().status, InvoiceStatus::paid);
        QCOMPARE(test::await(m_billing->wallet()).balance, Money(5000));

        // A paid invoice within its window may be refunded.
        QVERIFY(entry->state().refund.data()->canRequest);
        QVERIFY(test::await(details.requestRefundNow(id, QStringLiteral("  دیگر لازم ندارم  "))));
        // Requesting reloads the refund state; it is read only after that reload settles.
        QTRY_VERIFY(!entry->state().refund.isLoading());
        const std::optional<RefundRequest>& request = entry->state().refund.data()->request;
        QVERIFY(request);
        QVERIFY(request->isPending());
        QVERIFY(!request->statusLabel.isEmpty());
        const QJsonObject book =
            *m_standin->control("GET", QStringLiteral("/billing/") + m_account.id);
        QCOMPARE(book[QStringLiteral("refund_requests")][0][QStringLiteral("reason")].toString(),
                 QStringLiteral("دیگر لازم ندارم"));

        // After withdrawal the refund state has no request and allows a new one. A second
        // withdrawal has nothing to withdraw and yields false.
        QVERIFY(test::await(details.withdrawRefundNow(id)));
        QTRY_VERIFY(!entry->state().refund.isLoading());
        QVERIFY(!entry->state().refund.data()->request);
        QVERIFY(entry->state().refund.data()->canRequest);
        QVERIFY(!test::await(details.withdrawRefundNow(id)));
    }
};

QTEST_GUILESS_MAIN(TstInvoicesLive)
#include "tst_invoices_live.moc"
