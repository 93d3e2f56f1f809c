// A purchase never pays twice: over the fake billing API, whose wallet
// charges an invoice at most once, a covered purchase is paid once; a short
// one waits on its invoice, which the next purchase uses again; a second
// press while one runs does nothing; a payment whose reply was lost is
// found paid by the next press instead of being paid again.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "core/network/api_exception.h"
#include "features/billing/checkout_action.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_billing_repository.h"
#include "tests/support/in_memory_secure_store.h"

#include <QtTest>

using namespace pelmora;
using test::FakeBillingRepository;

namespace {
// Holds one signed-in session, the fake API and the single CheckoutAction, and purchased counts
// calls to the action's callback. Members are built in declaration order, so the tokens, signal
// and session exist before the action takes them, and the constructor signs in after all of them.
struct World {
    World() {
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
    }

    FakeBillingRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    int purchased = 0;
    CheckoutAction action{api, session, [this] { ++purchased; }};

    // Runs one yearly purchase of plan 3 to its end, sending an empty code as no code. A nullopt
    // outcome means the action declined to run, which these tests treat as fatal.
    CheckoutOutcome buy(const QString& code = QString()) {
        QCoro::Task<std::optional<CheckoutOutcome>> attempt = action.buy(
            code.isEmpty() ? std::nullopt : std::optional<QString>(code), BillingPeriod::yearly, 3);
        const std::optional<CheckoutOutcome> outcome = test::await(std::move(attempt));
        if (!outcome)
            qFatal("the purchase did not run");
        return *outcome;
    }
};
} // namespace

class TestCheckoutAction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCoveredPurchaseIsPaidOnce() {
        World world;
        world.api.balanceIrr = 2'000'000;
        const CheckoutOutcome outcome = world.buy();
        QCOMPARE(outcome.kind, CheckoutOutcome::Kind::paid);
        QCOMPARE(outcome.invoice.status, InvoiceStatus::paid);
        QCOMPARE(world.api.createCount, 1);
        QCOMPARE(world.api.charges, 1);
        QCOMPARE(world.purchased, 1);
    }

    void aShortPurchaseWaitsOnItsInvoiceAndTheNextPressPaysThatOne() {
        World world;
        // 234,400 rials leaves a shortfall of 765,600, so the total is 1,000,000. Topping up to
        // exactly that later covers the purchase.
        world.api.balanceIrr = 234'400;
        const CheckoutOutcome short1 = world.buy();
        QCOMPARE(short1.kind, CheckoutOutcome::Kind::needsPayment);
        QCOMPARE(short1.shortfall, Money(765'600));
        QCOMPARE(world.purchased, 0);
        // Pressed again, still short: the same invoice, no other.
        const CheckoutOutcome short2 = world.buy();
        QCOMPARE(short2.invoice.id, short1.invoice.id);
        QCOMPARE(world.api.createCount, 1);
        // Topped up: the same invoice is paid.
        world.api.balanceIrr = 1'000'000;
        const CheckoutOutcome paid = world.buy();
        QCOMPARE(paid.kind, CheckoutOutcome::Kind::paid);
        QCOMPARE(paid.invoice.id, short1.invoice.id);
        QCOMPARE(world.api.createCount, 1);
        QCOMPARE(world.api.charges, 1);
        // Another code is another purchase, with its own invoice.
        world.api.balanceIrr = 0;
        // With the balance back at 0, a different code creates a second invoice and ends short
        // again.
        QCOMPARE(world.buy(QStringLiteral("PELMORA10")).kind, CheckoutOutcome::Kind::needsPayment);
        QCOMPARE(world.api.createCount, 2);
    }

    void aSecondPressWhileOneRunsDoesNothing() {
        World world;
        world.api.balanceIrr = 2'000'000;
        // holdWrites stalls the fake's writes until release(), so the first purchase is still
        // running when the second press comes.
        world.api.holdWrites = true;
        QCoro::Task<std::optional<CheckoutOutcome>> first =
            world.action.buy(std::nullopt, BillingPeriod::yearly, 3);
        QVERIFY(world.action.running());
        QCoro::Task<std::optional<CheckoutOutcome>> second =
            world.action.buy(std::nullopt, BillingPeriod::yearly, 3);
        // The second press resolves at once to nullopt instead of waiting for the first.
        QVERIFY(!test::await(std::move(second)).has_value());
        world.api.release();
        QVERIFY(test::await(std::move(first)).has_value());
        QVERIFY(!world.action.running());
        QCOMPARE(world.api.createCount, 1);
        QCOMPARE(world.api.charges, 1);
    }

    void aLostPaymentReplyIsFoundPaidNotPaidAgain() {
        World world;
        world.api.balanceIrr = 2'000'000;
        // The fake charges the wallet but drops the pay reply, so the caller sees a timeout even
        // though the charge happened.
        world.api.loseNextPayReply = true;
        const ApiException lost =
            test::failureOf<ApiException>(world.action.buy(std::nullopt, BillingPeriod::yearly, 3));
        QCOMPARE(lost.kind, ApiException::Kind::timeout);
        QCOMPARE(world.purchased, 1); // wallet and subscription read again
        QCOMPARE(world.api.charges, 1);
        // The next press finds the same invoice already paid. Charges and pay calls stay at 1, and
        // no invoice is created.
        const CheckoutOutcome again = world.buy();
        QCOMPARE(again.kind, CheckoutOutcome::Kind::paid);
        QCOMPARE(world.api.charges, 1);
        QCOMPARE(world.api.payCount, 1);
        QCOMPARE(world.api.createCount, 1);
    }

    void signingOutForgetsTheOpenInvoices() {
        World world;
        QCOMPARE(world.buy().kind, CheckoutOutcome::Kind::needsPayment);
        // After signing out and signing in again, the open invoice is forgotten: a second one is
        // created and the first is never read back.
        test::await(world.session.forget());
        test::await(
            world.session.acceptTokens(TokenPair{QStringLiteral("at2"), QStringLiteral("rt2")}));
        QCOMPARE(world.buy().kind, CheckoutOutcome::Kind::needsPayment);
        QCOMPARE(world.api.createCount, 2);
        QCOMPARE(world.api.invoiceReads, 0);
    }

    void anOpenInvoiceTheServiceNoLongerKnowsIsIssuedAnew() {
        World world;
        const CheckoutOutcome first = world.buy();
        // Dropping the invoice from the fake makes the kept id unknown to the service. The next
        // press issues a new invoice instead of failing.
        world.api.invoicesById.remove(first.invoice.id);
        const CheckoutOutcome second = world.buy();
        QCOMPARE(second.kind, CheckoutOutcome::Kind::needsPayment);
        QVERIFY(second.invoice.id != first.invoice.id);
        QCOMPARE(world.api.createCount, 2);
    }

    void otherRefusalsPassToTheCaller() {
        World world;
        // One refused write reaches the caller as an ApiException. The action is no longer running
        // and no purchase is counted.
        world.api.failWrites = 1;
        (void)test::failureOf<ApiException>(
            world.action.buy(std::nullopt, BillingPeriod::monthly, 3));
        QVERIFY(!world.action.running());
        QCOMPARE(world.purchased, 0);
    }
};

QTEST_GUILESS_MAIN(TestCheckoutAction)
#include "tst_checkout_action.moc"
