// What the subscription screen shows of a view: the status card's lines and
// highlight, the plan cards for a period, the section header, the VAT note
// and the best yearly discount of the toggle.
#include "features/billing/subscription_page.h"
#include "tests/support/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace pelmora;

namespace {
// A short forwarder so the fixtures below stay readable. The text is single-quoted JSON handed to
// test::jsonObject.
QJsonObject json(const QByteArray& text) {
    return test::jsonObject(text);
}

/// A view with the overview's subscription written as `extra` keys (none:
/// no subscription), 2 of 3 addresses used and automatic renewal offered.
SubscriptionView viewWith(const QByteArray& extra,
                          const QByteArray& autorenew = "'available': true") {
    // Every view carries a limit of 3 addresses with 2 used. The autorenew argument is spliced
    // inside the autorenew braces.
    QJsonObject overview = json("{'limits': {'max_authorized_ips': 3, 'authorized_ips_used': 2},"
                                " 'autorenew': {" +
                                autorenew + "}}");
    // Only a null array such as QByteArray() leaves out the subscription key. An empty but
    // non-null fragment still adds the base gold subscription. Fragments start with a comma
    // because they follow expires_at_jalali.
    if (!extra.isNull())
        overview.insert(QStringLiteral("subscription"),
                        json("{'id': 1, 'plan_slug': 'gold', 'plan_name': 'طلایی', 'status': "
                             "'active', 'expires_at_jalali': '1405/10/24'" +
                             extra + "}"));
    // The catalogue has only a VAT rate of 9 and no plans, which is why the header test finds
    // plans() empty.
    return SubscriptionView{PlanCatalogue::fromJson(json("{'vat_rate': 9}")),
                            SubscriptionOverview::fromJson(overview)};
}

// Prices are in rials and the cards show them divided by ten: 9,900,000 yearly becomes 990,000,
// and the 825,000 equivalent becomes 82,500. Extra keys must start with a comma.
Plan plan(const QByteArray& keys) {
    return Plan::fromJson(json("{'id': 2, 'slug': 's', 'name': 'پایه', 'monthly_irr': 990000,"
                               " 'yearly_irr': 9900000, 'yearly_monthly_equivalent_irr': 825000,"
                               " 'yearly_saving_irr': 1980000" +
                               keys + "}"));
}
} // namespace

class TestSubscriptionPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Highlighting covers the no-subscription row, free, 7 days and grace, but not 8 or −1 days.
    // Only 7 days raises the time warning. An empty time string marks rows whose time text is not
    // checked.
    void statusCard_data() {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<bool>("free");
        QTest::addColumn<bool>("highlighted");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("warning");
        QTest::newRow("no subscription") << QByteArray() << true << true << QString() << false;
        QTest::newRow("a free one")
            << QByteArray(", 'is_free': true") << true << true << QString() << false;
        QTest::newRow("7 days") << QByteArray(", 'days_remaining': 7") << false << true
                                << QStringLiteral("۷ روز باقی مانده — تا ۱۴۰۵/۱۰/۲۴") << true;
        QTest::newRow("8 days") << QByteArray(", 'days_remaining': 8") << false << false
                                << QStringLiteral("۸ روز باقی مانده — تا ۱۴۰۵/۱۰/۲۴") << false;
        QTest::newRow("-1 days") << QByteArray(", 'days_remaining': -1") << false << false
                                 << QStringLiteral("−۱ روز باقی مانده — تا ۱۴۰۵/۱۰/۲۴") << false;
        QTest::newRow("no expiry") << QByteArray(", 'days_remaining': null") << false << false
                                   << QStringLiteral("بدون تاریخ انقضا") << false;
        QTest::newRow("grace") << QByteArray(
                                      ", 'days_remaining': -2, 'grace_until_jalali': '1405/10/02'")
                               << false << true << QString() << false;
    }
    // The time text is compared only when the row supplies one, so the no-subscription, free and
    // grace rows are checked for flags alone.
    void statusCard() {
        QFETCH(QByteArray, extra);
        QFETCH(bool, free);
        QFETCH(bool, highlighted);
        QFETCH(QString, time);
        QFETCH(bool, warning);
        const StatusCard card = StatusCard::of(viewWith(extra));
        QCOMPARE(card.free(), free);
        QCOMPARE(card.highlighted(), highlighted);
        if (!time.isEmpty())
            QCOMPARE(card.timeText(), time);
        QCOMPARE(card.timeWarning(), warning);
    }

    // The usage line is built from 2 used of 3 allowed, which stays below the warning. The grace
    // card still shows the automatic renewal row because the overview offers it.
    void statusLines() {
        const StatusCard grace = StatusCard::of(viewWith(
            ", 'status': 'expired', 'grace_until_jalali': '1405/10/02', 'last_renewal_error': 'کارت رد شد.'"));
        QCOMPARE(grace.graceText(),
                 QStringLiteral("اشتراک منقضی شده و در مهلت ارفاقی است. سرویس "
                                "تا ۱۴۰۵/۱۰/۰۲ برقرار می‌ماند."));
        QCOMPARE(grace.renewalError(), QStringLiteral("کارت رد شد."));
        QCOMPARE(grace.statusLabel(), QStringLiteral("منقضی"));
        QCOMPARE(grace.statusTone(), BillingTone::muted);
        QCOMPARE(grace.usageText(), QStringLiteral("آدرس ثبت‌شده: ۲ از ۳"));
        QVERIFY(!grace.usageWarning());
        QVERIFY(grace.showsAutoRenew());
        QCOMPARE(grace.autoRenewText(),
                 QStringLiteral(
                     "سرویس در پایان دوره خودش تمدید می‌شود."));

        // The discount of 5 from the autorenew block appears in the wording, and auto_renew true
        // is read back by autoRenew().
        const StatusCard discounted = StatusCard::of(
            viewWith(", 'auto_renew': true", "'available': true, 'discount_percent': 5"));
        QCOMPARE(
            discounted.autoRenewText(),
            QStringLiteral(
                "با تمدید خودکار ۵٪ تخفیف می‌گیرید و سرویس بدون وقفه ادامه پیدا می‌کند."));
        QVERIFY(discounted.autoRenew());
        // Unavailable hides the row even with automatic renewal on.
        QVERIFY(!StatusCard::of(viewWith(", 'auto_renew': true", "'available': false"))
                     .showsAutoRenew());
    }

    // Values are spliced raw into the JSON, so 12.5 and 30 are numbers while 'lots' and '0' are
    // strings. The best row expects 30, and all zeros drop the discount from the label.
    void bestYearlyDiscount_data() {
        QTest::addColumn<QStringList>("percents");
        QTest::addColumn<QString>("label");
        QTest::newRow("best of three")
            << QStringList{QStringLiteral("12.5"), QStringLiteral("30"), QStringLiteral("'lots'")}
            << QStringLiteral("سالانه · ۳۰٪ تخفیف");
        QTest::newRow("all zero") << QStringList{QStringLiteral("0"), QStringLiteral("'0'")}
                                  << QStringLiteral("سالانه");
    }
    void bestYearlyDiscount() {
        QFETCH(QStringList, percents);
        QFETCH(QString, label);
        QByteArray plans = "[";
        int id = 1;
        // Every plan but the first is preceded by a comma. The free plan is appended with its own
        // leading comma, so each row needs at least one percent.
        for (const QString& percent : percents) {
            if (id > 1)
                plans += ",";
            plans += "{'id': " + QByteArray::number(id++) +
                     ", 'slug': 's', 'name': 'n',"
                     " 'yearly_discount_percent': " +
                     percent.toUtf8() + "}";
        }
        // A free plan's discount never counts.
        plans +=
            ", {'id': 99, 'slug': 'f', 'name': 'f', 'is_free': true, 'yearly_discount_percent': 80}]";
        // An empty overview is enough here, because only the catalogue's plans feed the yearly
        // label.
        const SubscriptionView view{PlanCatalogue::fromJson(json("{'plans': " + plans + "}")),
                                    SubscriptionOverview()};
        QCOMPARE(SubscriptionPage::of(view, std::nullopt).yearlyLabel(), label);
    }

    // A plan marked current replaces its badge with the current-plan chip and hides buying. A free
    // plan shows the free text instead of a price, with no saving.
    void planCards() {
        const PlanCard yearly = PlanCard::of(plan(", 'badge': 'محبوب'"), BillingPeriod::yearly);
        QCOMPARE(yearly.priceText(), QStringLiteral("۹۹۰٬۰۰۰"));
        QCOMPARE(yearly.perText(), QStringLiteral("تومان در سال"));
        QCOMPARE(yearly.monthlyEquivalentText(), QStringLiteral("ماهی ۸۲٬۵۰۰"));
        QCOMPARE(yearly.savingText(), QStringLiteral("۱۹۸٬۰۰۰ تومان کمتر از پرداخت ماهانه"));
        QCOMPARE(yearly.chipText(), QStringLiteral("محبوب"));
        QVERIFY(yearly.showsBuy());
        const PlanCard monthly = PlanCard::of(plan(""), BillingPeriod::monthly);
        QCOMPARE(monthly.priceText(), QStringLiteral("۹۹٬۰۰۰"));
        QVERIFY(monthly.monthlyEquivalentText().isEmpty() && monthly.savingText().isEmpty());
        QVERIFY(monthly.chipText().isEmpty());
        const PlanCard current =
            PlanCard::of(plan(", 'is_current': true, 'badge': 'x'"), BillingPeriod::monthly);
        QCOMPARE(current.chipText(), QStringLiteral("پلن فعلی"));
        QVERIFY(!current.showsBuy());
        const PlanCard free = PlanCard::of(plan(", 'is_free': true"), BillingPeriod::yearly);
        QCOMPARE(free.priceText(), QStringLiteral("رایگان"));
        QVERIFY(!free.showsBuy() && free.savingText().isEmpty());
    }

    // Without a subscription the period defaults to yearly. A subscription's monthly period is
    // taken up, but an explicitly passed period overrides it.
    void headerAndPeriod() {
        const SubscriptionPage none = SubscriptionPage::of(viewWith(QByteArray()), std::nullopt);
        QCOMPARE(none.sectionTitle(), QStringLiteral("پلن‌ها"));
        QCOMPARE(none.period(), BillingPeriod::yearly);
        QCOMPARE(
            none.vatNote(),
            QStringLiteral(
                "قیمت‌ها بدون مالیات بر ارزش افزوده است؛ ۹٪ هنگام "
                "صدور فاکتور اضافه می‌شود."));
        QVERIFY(none.plans().isEmpty());
        const SubscriptionPage paid =
            SubscriptionPage::of(viewWith(", 'period': 'monthly'"), std::nullopt);
        QCOMPARE(paid.sectionTitle(), QStringLiteral("تغییر پلن"));
        QCOMPARE(paid.period(), BillingPeriod::monthly);
        QCOMPARE(
            SubscriptionPage::of(viewWith(", 'period': 'monthly'"), BillingPeriod::yearly).period(),
            BillingPeriod::yearly);
    }
};

QTEST_GUILESS_MAIN(TestSubscriptionPage)
#include "tst_subscription_page.moc"
