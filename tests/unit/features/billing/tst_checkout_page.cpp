// What the checkout screen shows of a quote: the breakdown's lines (the
// discounts only from one rial, the VAT line only with a tax), the
// carry-over card only with days left, the discount field's error or note,
// the wallet line and the pay button on either side of a covered total;
// and what a purchase ends with: the celebration's text and the funding
// sheet's preset, title and note.
#include "features/billing/checkout_page.h"
#include "tests/support/json_text.h"

#include <QtTest>

using namespace pelmora;

namespace {
/// A yearly quote of "طلایی" for a million rials with `extra` keys.
Quote quoteWith(const QByteArray& extra) {
    return Quote::fromJson(test::jsonObject(
        "{'plan_name': 'طلایی', 'period': 'yearly', 'subtotal_irr': 1200000,"
        " 'total_irr': 1000000, 'wallet_balance_irr': 2000000, 'shortfall_irr': 0" +
        extra + "}"));
}

QStringList labelsOf(const CheckoutPage& page) {
    QStringList labels;
    for (const CheckoutLine& line : page.lines())
        labels << line.label();
    return labels;
}
} // namespace

class TestCheckoutPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theBreakdownLines_data() {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QList<int>>("tones");
        const QString subtotal = QStringLiteral("مبلغ پلن");
        const QString period = QStringLiteral("تخفیف دورهٔ سالانه");
        const QString coupon = QStringLiteral("کد تخفیف");
        const int ink = int(CheckoutTone::ink);
        const int good = int(CheckoutTone::good);
        // With no discount keys only the subtotal line shows, and a tax of 0 hides the VAT line
        // even though a rate of 9 is given. The 1,200,000-rial subtotal shows as 120,000 tomans.
        QTest::newRow("no discount, no tax")
            << QByteArray(", 'vat_rate': 9, 'tax_irr': 0") << QStringList{subtotal}
            << QStringList{QStringLiteral("۱۲۰٬۰۰۰ تومان")} << QList<int>{ink};
        // One rial is enough to show each discount line, although it displays as 0 tomans. The
        // same rounding turns 95,000 rials of tax into 9,500 tomans. Discount lines take the good
        // tone and a minus sign followed by a space. The VAT label carries the rate, 9.5, in
        // Persian digits.
        QTest::newRow("one rial of each discount and a tax")
            << QByteArray(", 'period_discount_irr': 1, 'coupon_discount_irr': 1,"
                          " 'vat_rate': 9.5, 'tax_irr': 95000")
            << QStringList{subtotal, period, coupon, QStringLiteral("مالیات بر ارزش افزوده (۹.۵٪)")}
            << QStringList{QStringLiteral("۱۲۰٬۰۰۰ تومان"), QStringLiteral("− ۰ تومان"),
                           QStringLiteral("− ۰ تومان"), QStringLiteral("۹٬۵۰۰ تومان")}
            << QList<int>{ink, good, good, ink};
        // A period discount of 0 is left out, but any nonzero tax keeps its line. Here -10 rials
        // shows as -1 toman, with the minus written without the space that the discount lines use.
        QTest::newRow("a negative tax is still a tax")
            << QByteArray(", 'period_discount_irr': 0, 'vat_rate': 10, 'tax_irr': -10")
            << QStringList{subtotal, QStringLiteral("مالیات بر ارزش افزوده (۱۰٪)")}
            << QStringList{QStringLiteral("۱۲۰٬۰۰۰ تومان"), QStringLiteral("−۱ تومان")}
            << QList<int>{ink, ink};
    }
    void theBreakdownLines() {
        QFETCH(QByteArray, extra);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, amounts);
        QFETCH(QList<int>, tones);
        // The breakdown lines differ in every row yet the total stays 1,000,000. So the page shows
        // the quote's total_irr as sent and does not sum its lines.
        const CheckoutPage page = CheckoutPage::of(quoteWith(extra));
        QCOMPARE(page.title(), QStringLiteral("طلایی — سالانه"));
        QCOMPARE(labelsOf(page), labels);
        QStringList shownAmounts;
        QList<int> shownTones;
        for (const CheckoutLine& line : page.lines()) {
            shownAmounts << line.amount();
            shownTones << int(line.tone());
        }
        QCOMPARE(shownAmounts, amounts);
        QCOMPARE(shownTones, tones);
        QCOMPARE(page.totalIrr(), 1000000);
    }

    void theWalletLineAndThePayButton_data() {
        QTest::addColumn<qint64>("shortfall");
        QTest::addColumn<QString>("walletText");
        QTest::addColumn<QString>("walletIcon");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("payLabel");
        QTest::addColumn<QString>("payIcon");
        // When the wallet covers the total, the line shows the 2,000,000-rial balance as 200,000
        // tomans in the secondary tone. The button pays from the wallet and takes the wallet icon.
        QTest::newRow("covered") << qint64(0) << QStringLiteral("موجودی کیف پول: ۲۰۰٬۰۰۰ تومان")
                                 << QStringLiteral("account_balance_wallet")
                                 << int(CheckoutTone::secondary)
                                 << QStringLiteral("پرداخت از کیف پول")
                                 << QStringLiteral("account_balance_wallet");
        // Asked in whole tomans, rounded up: a rounded-down top-up would not
        // cover the invoice.
        QTest::newRow("one rial short")
            << qint64(1)
            << QStringLiteral(
                   "کیف پول ۱ تومان کم دارد؛ در مرحلهٔ بعد پرداخت می‌کنید.")
            << QStringLiteral("add_card") << int(CheckoutTone::warning) << QStringLiteral("پرداخت")
            << QStringLiteral("lock");
        // 12,344 rials is 1,234.4 tomans and is shown as 1,235. The one-rial row shows 1 toman
        // where the breakdown would round a rial down to 0.
        QTest::newRow("12,344 rials short")
            << qint64(12344)
            << QStringLiteral(
                   "کیف پول ۱٬۲۳۵ تومان کم دارد؛ در مرحلهٔ بعد پرداخت می‌کنید.")
            << QStringLiteral("add_card") << int(CheckoutTone::warning) << QStringLiteral("پرداخت")
            << QStringLiteral("lock");
    }
    void theWalletLineAndThePayButton() {
        QFETCH(qint64, shortfall);
        QFETCH(QString, walletText);
        QFETCH(QString, walletIcon);
        QFETCH(int, tone);
        QFETCH(QString, payLabel);
        QFETCH(QString, payIcon);
        const CheckoutPage page =
            CheckoutPage::of(quoteWith(", 'shortfall_irr': " + QByteArray::number(shortfall)));
        QCOMPARE(page.walletCovers(), shortfall == 0);
        QCOMPARE(page.walletText(), walletText);
        QCOMPARE(page.walletIcon(), walletIcon);
        // The text tone and the icon tone can differ: a covered wallet has secondary text beside a
        // good-toned icon.
        QCOMPARE(int(page.walletTextTone()), tone);
        QCOMPARE(page.walletIconTone(),
                 shortfall == 0 ? CheckoutTone::good : CheckoutTone::warning);
        QCOMPARE(page.payLabel(), payLabel);
        QCOMPARE(page.payIcon(), payIcon);
    }

    void theCarryOverCard_data() {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("tone");
        // The card stays hidden while current_days_remaining is 0, even with 18 carried days.
        // Hidden means an empty text and icon, with the tone left at secondary.
        QTest::newRow("no days left, days carried: hidden")
            << QByteArray(", 'current_days_remaining': 0, 'carried_days': 18") << QString()
            << QString() << int(CheckoutTone::secondary);
        // With days carried over, the card uses the swap icon and the secondary tone. Its text
        // puts the current plan's name in parentheses and gives both day counts.
        QTest::newRow("carried, with the plan's name")
            << QByteArray(", 'current_plan_name': 'پایه', 'current_days_remaining': 30,"
                          " 'carried_days': 18")
            << QStringLiteral(
                   "اشتراک فعلی شما (پایه) ۳۰ روز باقی‌مانده دارد و با این "
                   "خرید جایگزین می‌شود. ارزش این مدت به دورهٔ جدید منتقل "
                   "می‌شود و ۱۸ روز به آن اضافه می‌گردد.")
            << QStringLiteral("swap_horiz") << int(CheckoutTone::secondary);
        // With nothing carried, the card switches to the warning icon and tone. Without
        // current_plan_name, the parenthesised name is left out of the sentence.
        QTest::newRow("not carried, without a name")
            << QByteArray(", 'current_days_remaining': 12, 'carried_days': 0")
            << QStringLiteral(
                   "اشتراک فعلی شما ۱۲ روز باقی‌مانده دارد و با این خرید "
                   "جایگزین می‌شود. این مدت به دورهٔ جدید منتقل نمی‌شود.")
            << QStringLiteral("warning") << int(CheckoutTone::warning);
    }
    void theCarryOverCard() {
        QFETCH(QByteArray, extra);
        QFETCH(QString, text);
        QFETCH(QString, icon);
        QFETCH(int, tone);
        const CheckoutPage page = CheckoutPage::of(quoteWith(extra));
        // Visibility is checked against a non-empty expected text, so the hidden row also proves
        // the text is empty.
        QCOMPARE(page.showsCarryOver(), !text.isEmpty());
        QCOMPARE(page.carryOverText(), text);
        QCOMPARE(page.carryOverIcon(), icon);
        QCOMPARE(int(page.carryOverTone()), tone);
    }

    void theDiscountField_data() {
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("couponLine");
        // A rejection shows the service's discount_message as the error, leaves the note empty and
        // drops the coupon line.
        QTest::newRow("rejected, whatever the coupon says")
            << QByteArray(", 'discount_ok': false, 'coupon_discount_irr': 0,"
                          " 'discount_message': 'کد تخفیف معتبر نیست.'")
            << QStringLiteral("کد تخفیف معتبر نیست.") << QString() << false;
        // When a rejection comes without discount_message, a fixed error text takes its place.
        QTest::newRow("rejected without a word")
            << QByteArray(", 'discount_ok': false") << QStringLiteral("کد تخفیف پذیرفته نشد.")
            << QString() << false;
        // An accepted code turns its message into the note rather than the error, and its
        // 100,000-rial coupon discount adds the coupon line.
        QTest::newRow("accepted with a word")
            << QByteArray(", 'discount_ok': true, 'coupon_discount_irr': 100000,"
                          " 'discount_message': 'کد PELMORA10 اعمال شد.'")
            << QString() << QStringLiteral("کد PELMORA10 اعمال شد.") << true;
        // With no discount_ok key at all there is neither an error nor a note, so a missing key is
        // not read as a rejection.
        QTest::newRow("no code") << QByteArray() << QString() << QString() << false;
    }
    void theDiscountField() {
        QFETCH(QByteArray, extra);
        QFETCH(QString, error);
        QFETCH(QString, note);
        QFETCH(bool, couponLine);
        const CheckoutPage page = CheckoutPage::of(quoteWith(extra));
        QCOMPARE(page.codeError(), error);
        QCOMPARE(page.codeNote(), note);
        // Only the coupon label's presence is checked here, by the same label the breakdown test
        // expects.
        QCOMPARE(labelsOf(page).contains(QStringLiteral("کد تخفیف")), couponLine);
    }

    void aPaidPurchaseCelebratesItsInvoice() {
        const Invoice invoice = Invoice::fromJson(
            test::jsonObject("{'id': 7, 'number': '123', 'status': 'paid', 'total_irr': 10}"));
        // The invoice id passes through to the ending, and the invoice number appears in Persian
        // digits in the celebration text. The total of 10 rials is not shown.
        const CheckoutEnding ending = CheckoutEnding::paid(invoice);
        QCOMPARE(ending.kind(), CheckoutEndingKind::paid);
        QCOMPARE(ending.invoiceId(), 7);
        QCOMPARE(ending.celebrationText(), QStringLiteral("فاکتور ۱۲۳ پرداخت شد."));
    }

    // The preset is the shortfall rounded up to a multiple of 10 rials, which is a whole number of
    // tomans. The note gives the same amount in tomans.
    void aShortPurchaseAsksForTheShortfallInWholeTomans_data() {
        QTest::addColumn<qint64>("shortfall");
        QTest::addColumn<qint64>("preset");
        QTest::addColumn<QString>("tomans");
        // 765,600 is already a multiple of 10, so the preset is unchanged at 76,560 tomans.
        QTest::newRow("whole tomans")
            << qint64(765600) << qint64(765600) << QStringLiteral("۷۶٬۵۶۰");
        // 12,344 rials rounds up to 12,350, which is 1,235 tomans.
        QTest::newRow("rounded up") << qint64(12344) << qint64(12350) << QStringLiteral("۱٬۲۳۵");
        // A single rial still asks for a whole toman: a preset of 10 rials.
        QTest::newRow("one rial") << qint64(1) << qint64(10) << QStringLiteral("۱");
    }
    void aShortPurchaseAsksForTheShortfallInWholeTomans() {
        QFETCH(qint64, shortfall);
        QFETCH(qint64, preset);
        QFETCH(QString, tomans);
        const Invoice invoice = Invoice::fromJson(
            test::jsonObject("{'id': 9, 'number': '1405-000009', 'total_irr': 1234560}"));
        const CheckoutEnding ending = CheckoutEnding::needsPayment(invoice, Money(shortfall));
        QCOMPARE(ending.kind(), CheckoutEndingKind::needsPayment);
        QCOMPARE(ending.invoiceId(), 9);
        QCOMPARE(ending.fundingPresetIrr(), preset);
        // The title is built from the invoice's total of 1,234,560 rials, or 123,456 tomans, not
        // from the shortfall.
        QCOMPARE(ending.fundingTitle(), QStringLiteral("پرداخت ۱۲۳٬۴۵۶ تومان"));
        QCOMPARE(ending.fundingNote(),
                 QStringLiteral("موجودی کیف پول %1 تومان کم دارد. پس از پرداخت، فاکتور "
                                "خودکار تسویه می‌شود.")
                     .arg(tomans));
    }
};

QTEST_GUILESS_MAIN(TestCheckoutPage)
#include "tst_checkout_page.moc"
