// A checkout target's quote over the fake billing API: the code in force is
// sent (trimmed; an empty one sends none), a rejected code is a quote, not
// a failure, and a failed fetch replaces the quote. The screen's verbs: a
// code applied with its busy mark, a purchase that hands out one ticket
// while none runs and ends on it, the check after a funded purchase, and
// the controllers of the targets, kept for the run and forgotten on
// sign-out.
#include "core/auth/session_controller.h"
#include "core/auth/session_signal.h"
#include "core/auth/token_store.h"
#include "features/billing/checkout_action.h"
#include "features/billing/checkout_controller.h"
#include "features/billing/checkout_controllers.h"
#include "features/billing/checkout_page.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_billing_repository.h"
#include "tests/support/in_memory_secure_store.h"
#include "tests/support/json_text.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace pelmora;
using test::FakeBillingRepository;

namespace {
/// A signed-in session and the one purchase action over the fake API.
struct World {
    World() {
        test::await(session.acceptTokens(TokenPair{QStringLiteral("at"), QStringLiteral("rt")}));
        // Unless a test replaces quoteJson, each quote reads a 1,000,000-rial total with no
        // shortfall.
        api.quoteJson = test::jsonObject("{'total_irr': 1000000, 'shortfall_irr': 0}");
    }

    FakeBillingRepository api;
    test::InMemorySecureStore secure;
    TokenStore tokens{secure};
    SessionSignal signal;
    SessionController session{signal, tokens};
    int purchased = 0;
    CheckoutAction action{api, session, [this] { ++purchased; }};
};

/// The ending of the one `purchaseEnded` in `spy`, for `ticket`.
CheckoutEnding endingOf(QSignalSpy& spy, int ticket) {
    // Waits up to two seconds, but only when no ending has arrived yet. An ending emitted before
    // the call is already in the spy.
    if (spy.isEmpty() && !spy.wait(2000))
        qFatal("the purchase did not end");
    // Argument 0 is the ticket and argument 1 the ending. More than one ending, or an ending for
    // another ticket, is fatal.
    if (spy.size() != 1 || spy.first().at(0).toInt() != ticket)
        qFatal("not one ending for the ticket");
    return spy.first().at(1).value<CheckoutEnding>();
}
} // namespace

class TestCheckoutController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCodeInForceIsSent() {
        World world;
        FakeBillingRepository& api = world.api;
        api.quoteJson = test::jsonObject("{'total_irr': 1000000, 'shortfall_irr': 0}");
        CheckoutController checkout(api, world.action, CheckoutTarget{3, BillingPeriod::yearly});
        // load() sends no code, which is the first null entry in quoteCodes.
        test::await(checkout.load());
        // Surrounding spaces are trimmed before the code is sent and kept in force.
        test::await(checkout.applyCode(QStringLiteral("  PELMORA10 ")));
        QCOMPARE(checkout.codeInForce(), QStringLiteral("PELMORA10"));
        // A blank code clears the code in force and is sent as no code.
        test::await(checkout.applyCode(QStringLiteral("   ")));
        QVERIFY(!checkout.codeInForce());
        QCOMPARE(api.quoteCodes, (QStringList{QString(), QStringLiteral("PELMORA10"), QString()}));
    }

    void aRejectedCodeIsAQuoteAndAFailureReplacesIt() {
        World world;
        FakeBillingRepository& api = world.api;
        api.quoteJson = test::jsonObject("{'total_irr': 1000000, 'discount_ok': false,"
                                         " 'discount_message': 'کد تخفیف معتبر نیست.'}");
        CheckoutController checkout(api, world.action, CheckoutTarget{3, BillingPeriod::monthly});
        // A rejected code still produces a quote. The state holds the data with discountOk false,
        // and the code stays in force.
        test::await(checkout.applyCode(QStringLiteral("NOPE")));
        QVERIFY(checkout.state().data());
        QVERIFY(!checkout.state().data()->discountOk);
        QCOMPARE(checkout.codeInForce(), QStringLiteral("NOPE"));
        // failReads 1 makes the next read fail. load() then drops the quote, and the state holds
        // the failure instead.
        api.failReads = 1;
        test::await(checkout.load());
        QVERIFY(!checkout.state().data());
        QVERIFY(checkout.state().failure().has_value());
    }

    void applyingIsBusyUntilTheQuoteCameFailedOrNot_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("answered") << false;
        QTest::newRow("failed") << true;
    }
    void applyingIsBusyUntilTheQuoteCameFailedOrNot() {
        QFETCH(bool, fails);
        World world;
        world.api.failReads = fails ? 1 : 0;
        // holdReads keeps the quote from arriving until release(), so applying() is still true
        // when the second apply comes.
        world.api.holdReads = true;
        CheckoutController checkout(world.api, world.action,
                                    CheckoutTarget{3, BillingPeriod::yearly});
        checkout.apply(QStringLiteral(" PELMORA10"));
        QVERIFY(checkout.applying());
        checkout.apply(QStringLiteral("OTHER")); // busy: nothing
        world.api.release();
        QTRY_VERIFY(!checkout.applying());
        // Only the first code reached the service, and it arrived trimmed.
        QCOMPARE(world.api.quoteCodes, QStringList{QStringLiteral("PELMORA10")});
        // applying() ends whether the quote came or failed, and in both cases the trimmed first
        // code is in force.
        QCOMPARE(checkout.state().failure().has_value(), fails);
        QCOMPARE(checkout.qmlCodeInForce(), QStringLiteral("PELMORA10"));
    }

    void aPurchaseRunsOnceAndEndsOnItsTicket() {
        World world;
        world.api.balanceIrr = 2'000'000;
        world.api.invoiceNumber = QStringLiteral("123");
        world.api.holdWrites = true;
        CheckoutController checkout(world.api, world.action,
                                    CheckoutTarget{3, BillingPeriod::yearly});
        // A controller for another target shares the same action, so it sees the same purchase.
        CheckoutController other(world.api, world.action,
                                 CheckoutTarget{2, BillingPeriod::monthly});
        QSignalSpy busy(&other, &CheckoutController::purchasingChanged);
        QSignalSpy ended(&checkout, &CheckoutController::purchaseEnded);
        // pay() returns a non-zero ticket only when it starts a purchase. Zero means it declined.
        const int ticket = checkout.pay();
        QVERIFY(ticket != 0);
        // One purchase at a time, whichever target asks.
        QCOMPARE(checkout.pay(), 0);
        QCOMPARE(other.pay(), 0);
        // The other controller reports purchasing and announced it once, since the busy state
        // belongs to the shared action.
        QVERIFY(other.purchasing());
        QCOMPARE(busy.size(), 1);
        world.api.release();
        const CheckoutEnding ending = endingOf(ended, ticket);
        QCOMPARE(ending.kind(), CheckoutEndingKind::paid);
        // The celebration text carries the invoice number 123 in Persian digits.
        QCOMPARE(ending.celebrationText(), QStringLiteral("فاکتور ۱۲۳ پرداخت شد."));
        QVERIFY(!checkout.purchasing());
        QCOMPARE(world.api.createCount, 1);
        QCOMPARE(world.api.charges, 1);
    }

    void purchaseEndings_data() {
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<int>("failWrites");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("failure");
        // A zero balance with no refusal ends as needsPayment with no failure text. One refused
        // write ends as failed with the service's message. Neither case counts a purchase.
        QTest::newRow("short") << qint64(0) << 0 << int(CheckoutEndingKind::needsPayment)
                               << QString();
        QTest::newRow("refused") << qint64(0) << 1 << int(CheckoutEndingKind::failed)
                                 << QStringLiteral("سرویس پرداخت در دسترس نیست.");
    }
    void purchaseEndings() {
        QFETCH(qint64, balance);
        QFETCH(int, failWrites);
        QFETCH(int, kind);
        QFETCH(QString, failure);
        World world;
        world.api.balanceIrr = balance;
        world.api.failWrites = failWrites;
        CheckoutController checkout(world.api, world.action,
                                    CheckoutTarget{3, BillingPeriod::yearly});
        QSignalSpy ended(&checkout, &CheckoutController::purchaseEnded);
        const CheckoutEnding ending = endingOf(ended, checkout.pay());
        QCOMPARE(int(ending.kind()), kind);
        QCOMPARE(ending.failure(), failure);
        QCOMPARE(world.purchased, 0);
    }

    void aFundedPurchaseIsConfirmedOnlyWhenTheInvoiceIsPaid() {
        World world;
        world.api.invoiceNumber = QStringLiteral("1405-000101");
        CheckoutController checkout(world.api, world.action,
                                    CheckoutTarget{3, BillingPeriod::yearly});
        QSignalSpy ended(&checkout, &CheckoutController::purchaseEnded);
        const CheckoutEnding shortEnding = endingOf(ended, checkout.pay());
        QCOMPARE(shortEnding.kind(), CheckoutEndingKind::needsPayment);
        ended.clear();
        // The short ending carries the invoice id that confirmFunded checks.
        const qint64 invoiceId = shortEnding.invoiceId();
        // Before the fake settles the invoice, confirming it ends as unsettled and no purchase is
        // counted.
        QCOMPARE(endingOf(ended, checkout.confirmFunded(invoiceId)).kind(),
                 CheckoutEndingKind::unsettled);
        QCOMPARE(world.purchased, 0);
        ended.clear();
        world.api.settle(invoiceId);
        const CheckoutEnding paid = endingOf(ended, checkout.confirmFunded(invoiceId));
        QCOMPARE(paid.kind(), CheckoutEndingKind::paid);
        // The dashed invoice number keeps its dash and appears in Persian digits.
        QCOMPARE(paid.celebrationText(), QStringLiteral("فاکتور ۱۴۰۵-۰۰۰۱۰۱ پرداخت شد."));
        QCOMPARE(world.purchased, 1);
        // The paid invoice is no longer open: the next purchase issues one.
        ended.clear();
        (void)endingOf(ended, checkout.pay());
        // The paid invoice is not reused, so the next pay() creates a second invoice.
        QCOMPARE(world.api.createCount, 2);
    }

    void aPurchaseEndingAfterTheControllerWentReachesNoOne() {
        World world;
        world.api.balanceIrr = 2'000'000;
        world.api.holdWrites = true;
        auto checkout = std::make_unique<CheckoutController>(
            world.api, world.action, CheckoutTarget{3, BillingPeriod::yearly});
        QVERIFY(checkout->pay() != 0);
        // The controller is destroyed while its purchase is held. Once released, the action still
        // finishes and charges exactly once, with no controller left to hear the ending.
        checkout.reset();
        world.api.release();
        QTRY_VERIFY(!world.action.running());
        QCOMPARE(world.api.charges, 1);
    }

    void anInvalidatedQuoteIsFetchedOnTheNextShow() {
        World world;
        CheckoutController checkout(world.api, world.action,
                                    CheckoutTarget{3, BillingPeriod::yearly});
        test::await(checkout.applyCode(QStringLiteral("PELMORA10")));
        // With a quote already loaded, ensureLoaded fetches nothing. After invalidate() it fetches
        // again with the same code still in force.
        checkout.ensureLoaded();
        QCOMPARE(world.api.quoteCodes.size(), 1);
        checkout.invalidate();
        checkout.ensureLoaded();
        QTRY_VERIFY(!checkout.state().isLoading());
        QCOMPARE(world.api.quoteCodes,
                 (QStringList{QStringLiteral("PELMORA10"), QStringLiteral("PELMORA10")}));
    }

    void oneControllerPerTargetUntilSignOut() {
        World world;
        CheckoutControllers controllers(world.api, world.action, world.session);
        // The second argument picks yearly when true, as target() confirms. The same arguments
        // return the same controller, and the monthly one is a different object.
        CheckoutController* yearly = controllers.controller(3, true);
        QCOMPARE(controllers.controller(3, true), yearly);
        QVERIFY(controllers.controller(3, false) != yearly);
        QCOMPARE(yearly->target(), (CheckoutTarget{3, BillingPeriod::yearly}));
        test::await(yearly->applyCode(QStringLiteral("PELMORA10")));
        // A purchase running then ends unheard.
        world.api.balanceIrr = 2'000'000;
        world.api.holdWrites = true;
        QSignalSpy ended(yearly, &CheckoutController::purchaseEnded);
        QVERIFY(yearly->pay() != 0);
        // Signing out while a purchase is held: once released, the purchase finishes but no ending
        // is emitted to the controller.
        test::await(world.session.forget());
        world.api.release();
        QTRY_VERIFY(!world.action.running());
        QCOMPARE(ended.size(), 0);
        CheckoutController* fresh = controllers.controller(3, true);
        // The target's controller survives sign-out as the same object, but its code in force and
        // its quote are cleared.
        QCOMPARE(fresh, yearly);
        QVERIFY(!fresh->codeInForce());
        QVERIFY(!fresh->state().data());
    }
};

QTEST_GUILESS_MAIN(TestCheckoutController)
#include "tst_checkout_controller.moc"
