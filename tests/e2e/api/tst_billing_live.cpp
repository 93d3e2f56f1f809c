// The program's billing repository and subscription controller against the
// stand-in over HTTPS: the readers take the service's real replies; a
// wallet payment that falls short names its shortfall; a paid invoice
// shows as the current plan after the controller is invalidated, and
// paying it again charges nothing.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/network/api_client.h"
#include "features/billing/billing_repository.h"
#include "features/billing/subscription_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/standin_process.h"

#include <QtTest>
#include <memory>

using namespace pelmora;

class TstBillingLive : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StandinProcess> m_standin;
    test::StandinAccount m_account;
    test::InMemorySecureStore m_secure;
    std::unique_ptr<TokenStore> m_tokens;
    std::unique_ptr<SessionSignal> m_signal;
    // The session holds references to m_signal and m_tokens, and the client to m_tokens, so
    // cleanup drops them before the next init replaces what they point at.
    std::unique_ptr<SessionController> m_session;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<ApiBillingRepository> m_billing;

    // Returns the id of the first plan whose name matches exactly, or -1 when none does, which the
    // caller's gold > 0 check turns into a failure.
    qint64 planNamed(const PlanCatalogue& catalogue, const QString& name) {
        for (const Plan& plan : catalogue.plans()) {
            if (plan.name() == name)
                return plan.id();
        }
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

    void aPurchaseFromTheWalletBecomesTheCurrentPlanOnce() {
        SubscriptionController controller(*m_billing, *m_session);
        test::await(controller.load());
        QVERIFY(controller.state().data());
        QVERIFY(!controller.state().data()->hasPaidPlan());
        const qint64 gold =
            planNamed(controller.state().data()->catalogue, QStringLiteral("طلایی"));
        QVERIFY(gold > 0);

        // An unknown coupon still yields a Quote, with discountOk false, rather than an exception.
        const Quote rejected =
            test::await(m_billing->quote(gold, BillingPeriod::yearly, QStringLiteral("NOPE")));
        QVERIFY(!rejected.discountOk);
        const Quote quote =
            test::await(m_billing->quote(gold, BillingPeriod::yearly, QStringLiteral("PELMORA10")));
        QVERIFY(quote.discountOk);
        QVERIFY(quote.couponDiscount.amountIrr() > 0);
        QCOMPARE(quote.shortfall, quote.total); // an empty wallet
        QVERIFY(!quote.walletCovers());

        const Invoice invoice = test::await(
            m_billing->createInvoice(gold, BillingPeriod::yearly, QStringLiteral("PELMORA10")));
        QCOMPARE(invoice.total, quote.total);
        QCOMPARE(invoice.status, InvoiceStatus::pending);
        // The refused payment is caught as an exception_ptr so its shortfall can be read; with
        // nothing in the wallet it must equal the whole total.
        std::exception_ptr refusal;
        try {
            test::await(m_billing->payFromWallet(invoice.id));
        } catch (...) {
            refusal = std::current_exception();
        }
        QCOMPARE(shortfallFrom(refusal), std::optional<Money>(quote.total));

        // Funds the wallet with the total plus 1000, so one payment leaves exactly 1000: a total
        // of 500000 gives 501000, then 1000 once paid.
        QVERIFY(
            m_standin->control("PUT", QStringLiteral("/billing/%1/wallet").arg(m_account.id),
                               {{QStringLiteral("balance_irr"), quote.total.amountIrr() + 1000}}));
        const WalletPayment paid = test::await(m_billing->payFromWallet(invoice.id));
        QCOMPARE(paid.invoice.status, InvoiceStatus::paid);
        QVERIFY(paid.subscription && paid.subscription->status() == SubscriptionStatus::active);
        QCOMPARE(test::await(m_billing->wallet()).balance, Money(1000));

        // Paying the same invoice again charges nothing.
        (void)test::await(m_billing->payFromWallet(invoice.id));
        QCOMPARE(test::await(m_billing->wallet()).balance, Money(1000));
        // Only the page of movements returned here is counted; a single purchase shows the
        // repeated payment made no second charge.
        const Paged<WalletMovement> movements = test::await(m_billing->movements());
        int purchases = 0;
        for (const WalletMovement& movement : movements.items)
            purchases += movement.type == MovementType::purchase ? 1 : 0;
        QCOMPARE(purchases, 1);

        // Dropping the cached state and asking for it again makes the controller read the now-paid
        // subscription; QTRY_VERIFY polls until loading ends.
        controller.invalidate();
        controller.ensureLoaded();
        QTRY_VERIFY(!controller.state().isLoading());
        QVERIFY(controller.state().data()->hasPaidPlan());
        QCOMPARE(controller.state().data()->preferredPeriod(), BillingPeriod::yearly);
        for (const Plan& plan : controller.state().data()->catalogue.plans())
            QCOMPARE(plan.isCurrent(), plan.id() == gold);

        // Automatic renewal: the confirmed value, then the refreshed state.
        QVERIFY(test::await(controller.applyAutoRenew(true)));
        // Once applyAutoRenew has returned true, the controller's state already shows renewal on,
        // with no further wait.
        QVERIFY(controller.state().data()->shownSubscription()->autoRenew());
        // One invoice in all: neither the refused nor the repeated payment created another.
        const Paged<Invoice> invoices = test::await(m_billing->invoices());
        QCOMPARE(invoices.total, 1);
    }
};

QTEST_GUILESS_MAIN(TstBillingLive)
#include "tst_billing_live.moc"
