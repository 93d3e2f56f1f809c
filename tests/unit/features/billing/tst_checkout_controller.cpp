// A checkout target's quote over the fake billing API: the code in force is
// sent (trimmed; an empty one sends none), a rejected code is a quote, not
// a failure, and a failed fetch replaces the quote.
#include "features/billing/checkout_controller.h"
#include "tests/support/async_test.h"
#include "tests/support/fakes/fake_billing_repository.h"
#include "tests/support/json_text.h"

#include <QtTest>

using namespace pelmora;
using test::FakeBillingRepository;

class TestCheckoutController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCodeInForceIsSent() {
        FakeBillingRepository api;
        api.quoteJson = test::jsonObject("{'total_irr': 1000000, 'shortfall_irr': 0}");
        CheckoutController checkout(api, CheckoutTarget{3, BillingPeriod::yearly});
        test::await(checkout.load());
        test::await(checkout.applyCode(QStringLiteral("  PELMORA10 ")));
        QCOMPARE(checkout.codeInForce(), QStringLiteral("PELMORA10"));
        test::await(checkout.applyCode(QStringLiteral("   ")));
        QVERIFY(!checkout.codeInForce());
        QCOMPARE(api.quoteCodes, (QStringList{QString(), QStringLiteral("PELMORA10"), QString()}));
    }

    void aRejectedCodeIsAQuoteAndAFailureReplacesIt() {
        FakeBillingRepository api;
        api.quoteJson = test::jsonObject("{'total_irr': 1000000, 'discount_ok': false,"
                                         " 'discount_message': 'کد تخفیف معتبر نیست.'}");
        CheckoutController checkout(api, CheckoutTarget{3, BillingPeriod::monthly});
        test::await(checkout.applyCode(QStringLiteral("NOPE")));
        QVERIFY(checkout.state().data());
        QVERIFY(!checkout.state().data()->discountOk);
        QCOMPARE(checkout.codeInForce(), QStringLiteral("NOPE"));
        api.failReads = 1;
        test::await(checkout.load());
        QVERIFY(!checkout.state().data());
        QVERIFY(checkout.state().failure().has_value());
    }
};

QTEST_GUILESS_MAIN(TestCheckoutController)
#include "tst_checkout_controller.moc"
