// The billing records as the service sends them: money that never fails a
// read (except a garbled total or shortfall), text forms, required keys,
// the enumerations' readings and the derived values.
#include "core/network/api_exception.h"
#include "features/billing/billing_json.h"
#include "features/billing/invoice.h"
#include "features/billing/paged.h"
#include "features/billing/payment.h"
#include "features/billing/plan.h"
#include "features/billing/quote.h"
#include "features/billing/subscription_view.h"
#include "features/billing/wallet.h"
#include "tests/support/json_text.h"

#include <QJsonDocument>
#include <QtTest>

using namespace pelmora;
using test::failsUnreadable;

namespace {
// Test replies are written with single quotes inside C++ literals, and every record below is
// parsed through this wrapper around test::jsonObject.
QJsonObject json(const char* text) {
    return test::jsonObject(text);
}
} // namespace

namespace {
// An unclosed subscription object. views() appends the period, any further keys and the closing
// brace, so one prefix yields several subscriptions.
const char* kSubscription = "{'id': 1, 'plan_slug': 'gold', 'plan_name': 'طلایی'";
} // namespace

class TestBillingRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row puts a raw JSON value under balance_irr and expects the rials read and the grouped
    // toman text. Worked: 1200 rials shows as 120 tomans. 15 rials is 1.5 tomans and shows as 2,
    // and -15 shows as minus 2, so toman rounding goes half away from zero.
    void money_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("rials");
        QTest::addColumn<QString>("tomans");
        QTest::newRow("padded text")
            << QStringLiteral("' 1200 '") << qint64(1200) << QStringLiteral("۱۲۰");
        // Text holding a fraction reads as zero. The bare number 12.5 on the next row rounds to 13
        // rials, which shows as 1 toman.
        QTest::newRow("text with a fraction")
            << QStringLiteral("'12.5'") << qint64(0) << QStringLiteral("۰");
        QTest::newRow("real number") << QStringLiteral("12.5") << qint64(13) << QStringLiteral("۱");
        QTest::newRow("half up") << QStringLiteral("15") << qint64(15) << QStringLiteral("۲");
        QTest::newRow("half away from zero")
            << QStringLiteral("-15") << qint64(-15) << QStringLiteral("−۲");
        // Null and an object both read as zero instead of failing a money read.
        QTest::newRow("null") << QStringLiteral("null") << qint64(0) << QStringLiteral("۰");
        QTest::newRow("object") << QStringLiteral("{}") << qint64(0) << QStringLiteral("۰");
    }
    void money() {
        QFETCH(QString, value);
        QFETCH(qint64, rials);
        QFETCH(QString, tomans);
        // The value is spliced in unquoted, so the text rows carry their own quotes.
        const QByteArray text = "{'balance_irr': " + value.toUtf8() + "}";
        const Wallet wallet = Wallet::fromJson(json(text.constData()));
        QCOMPARE(wallet.balance.amountIrr(), rials);
        QCOMPARE(wallet.balance.grouped(), tomans);
    }

    // The VAT rate keeps the form it was written in: integer, real or text. A missing key shows as
    // 0.
    void textForms_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QStringLiteral("9") << QStringLiteral("9");
        QTest::newRow("real") << QStringLiteral("9.5") << QStringLiteral("9.5");
        QTest::newRow("text") << QStringLiteral("'10'") << QStringLiteral("10");
        QTest::newRow("missing") << QString() << QStringLiteral("0");
    }
    void textForms() {
        QFETCH(QString, value);
        QFETCH(QString, text);
        const QByteArray reply =
            value.isEmpty() ? QByteArray("{}") : "{'vat_rate': " + value.toUtf8() + "}";
        QCOMPARE(PlanCatalogue::fromJson(json(reply.constData())).vatRate(), text);
    }

    void quoteReading() {
        // Only total and shortfall are given. The zero shortfall is what lets walletCovers() hold,
        // and discountOk and the monthly period come from their defaults.
        const Quote plain = Quote::fromJson(json("{'total_irr': 1000, 'shortfall_irr': 0}"));
        QVERIFY(plain.discountOk); // missing: accepted
        QCOMPARE(plain.period, BillingPeriod::monthly);
        QVERIFY(plain.walletCovers());
        // The total is text yet reads as 2000. A shortfall of 300 means the wallet does not cover
        // it, and carried_days 12.9 is cut to 12, not rounded to 13.
        const Quote rejected = Quote::fromJson(
            json("{'discount_ok': false, 'coupon_discount_irr': 500, 'period': 'yearly',"
                 " 'total_irr': '2000', 'shortfall_irr': 300, 'carried_days': 12.9}"));
        QVERIFY(!rejected.discountOk);
        QCOMPARE(rejected.period, BillingPeriod::yearly);
        QCOMPARE(rejected.total.amountIrr(), 2000);
        QVERIFY(!rejected.walletCovers());
        QCOMPARE(rejected.carriedDays, 12);
        // Period names match exactly: 'Yearly' with a capital is not read as yearly and falls back
        // to monthly.
        QCOMPARE(Quote::fromJson(json("{'period': 'Yearly'}")).period, BillingPeriod::monthly);
        // A garbled total or shortfall is not read as 0.
        QVERIFY(failsUnreadable([] { (void)Quote::fromJson(json("{'total_irr': 'n/a'}")); }));
        QVERIFY(failsUnreadable([] { (void)Quote::fromJson(json("{'shortfall_irr': [1]}")); }));
        // discount_ok must be a boolean. The text 'no' fails as unreadable instead of reading as
        // false.
        QVERIFY(failsUnreadable([] { (void)Quote::fromJson(json("{'discount_ok': 'no'}")); }));
    }

    void statuses_data() {
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<int>("invoiceStatus");
        // Service status names map onto the enumeration under other names: void becomes voided and
        // draft counts as pending.
        QTest::newRow("void") << QStringLiteral("void") << int(InvoiceStatus::voided);
        QTest::newRow("draft") << QStringLiteral("draft") << int(InvoiceStatus::pending);
        QTest::newRow("paid") << QStringLiteral("paid") << int(InvoiceStatus::paid);
    }
    void statuses() {
        QFETCH(QString, invoice);
        QFETCH(int, invoiceStatus);
        QJsonObject reply{{QStringLiteral("id"), 7}, {QStringLiteral("status"), invoice}};
        QCOMPARE(int(Invoice::fromJson(reply).status), invoiceStatus);
        // Movement types match case-sensitively, so 'Deposit' is unknown, and an empty
        // subscription status reads as pending. These checks do not depend on the row.
        QCOMPARE(movementTypeOf(QStringLiteral("Deposit")), MovementType::unknown);
        QCOMPARE(movementTypeOf(QStringLiteral("referral")), MovementType::referral);
        QCOMPARE(subscriptionStatusOf(QString()), SubscriptionStatus::pending);
    }

    void requiredKeys() {
        // Each record either lacks a key it needs or has one of the wrong type, and must fail as
        // unreadable instead of taking a default. The cases are an invoice with only a number, a
        // plan with only id and name, a catalogue whose plans list holds a number, a null
        // subscription, a text allow_filters, and a top-up intent with only a pay_url.
        QVERIFY(failsUnreadable([] { (void)Invoice::fromJson(json("{'number': 'A-1'}")); }));
        QVERIFY(failsUnreadable([] { (void)Plan::fromJson(json("{'id': 1, 'name': 'x'}")); }));
        QVERIFY(failsUnreadable([] { (void)PlanCatalogue::fromJson(json("{'plans': [1]}")); }));
        QVERIFY(
            failsUnreadable([] { (void)WalletPayment::fromJson(json("{'subscription': null}")); }));
        QVERIFY(failsUnreadable([] {
            (void)Plan::fromJson(json("{'id': 1, 'slug': 's', 'name': 'n',"
                                      " 'allow_filters': 'yes'}"));
        }));
        QVERIFY(failsUnreadable([] { (void)TopupIntent::fromJson(json("{'pay_url': 'x'}")); }));
    }

    void views() {
        const QByteArray monthly = QByteArray(kSubscription) + ", 'period': 'monthly'}";
        const QByteArray odd = QByteArray(kSubscription) + ", 'period': 'weekly', 'is_free': true}";
        // A default view has no subscription. It prefers yearly and has no paid plan.
        SubscriptionView none;
        QCOMPARE(none.preferredPeriod(), BillingPeriod::yearly);
        QVERIFY(!none.hasPaidPlan());
        // The overview's subscription wins over the catalogue's.
        SubscriptionView both{PlanCatalogue::fromJson(QJsonObject{
                                  {QStringLiteral("subscription"), json(odd.constData())}}),
                              SubscriptionOverview::fromJson(QJsonObject{
                                  {QStringLiteral("subscription"), json(monthly.constData())}})};
        // The catalogue's subscription is weekly and free, and the overview's is monthly with no
        // free flag. The monthly period and the paid plan both come from the overview.
        QCOMPARE(both.preferredPeriod(), BillingPeriod::monthly);
        QVERIFY(both.hasPaidPlan());
        // With an empty overview only the catalogue's weekly free subscription is left. The view
        // then prefers yearly and reports no paid plan.
        SubscriptionView catalogueOnly{both.catalogue, SubscriptionOverview()};
        QCOMPARE(catalogueOnly.preferredPeriod(), BillingPeriod::yearly);
        QVERIFY(!catalogueOnly.hasPaidPlan());
        // Without limits or autorenew: zeros and unavailable.
        const SubscriptionOverview bare = SubscriptionOverview::fromJson(QJsonObject());
        QCOMPARE(bare.limits, PlanUsage());
        QVERIFY(!bare.autorenew.available);
        QCOMPARE(bare.autorenew.discountPercent, 0);
    }

    void paged() {
        // A default page has no items and a total of 0, so it is empty and has nothing more.
        Paged<int> page;
        QVERIFY(!page.hasMore() && page.isEmpty());
        // hasMore compares the item count with the total. 2 of 3 has more. 3 of 3 has none, and 4
        // items against a total of 3 has none either.
        page.total = 3;
        page.items = {1, 2};
        QVERIFY(page.hasMore());
        page.items.append(3);
        QVERIFY(!page.hasMore());
        page.items.append(4);
        QVERIFY(!page.hasMore());
    }

    void payments() {
        // A settled payment is final without any status text. Expired is both final and failed,
        // while confirming is not final.
        QVERIFY(PaymentStatus::fromJson(json("{'payment_id': 1, 'settled': true}")).isFinal());
        const PaymentStatus expired =
            PaymentStatus::fromJson(json("{'payment_id': 1, 'status': 'expired'}"));
        QVERIFY(expired.isFinal() && expired.failed());
        QVERIFY(
            !PaymentStatus::fromJson(json("{'payment_id': 1, 'status': 'confirming'}")).isFinal());
        // pay_amount 12.25 keeps its decimal form as the text "12.25".
        QCOMPARE(TopupIntent::fromJson(json("{'payment_id': 3, 'pay_amount': 12.25}")).payAmount,
                 QStringLiteral("12.25"));
    }
};

QTEST_GUILESS_MAIN(TestBillingRecords)
#include "tst_billing_records.moc"
