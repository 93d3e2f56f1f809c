/*
 * Turns a service Quote into the words, icons and tones of the checkout screen, and builds the
 * ending a purchase reports. Amounts come from the quote as given; the only figure derived here is
 * the top-up that covers a shortfall, rounded up to whole tomans by topup_amount. The resulting
 * values are plain gadgets that QML reads through their properties.
 */
#include "features/billing/checkout_page.h"

#include "core/util/digits.h"
#include "features/billing/billing_enums.h"
#include "features/billing/checkout_texts.h"
#include "features/billing/topup_amount.h"

namespace pelmora {

namespace {
// Groups by thousands first and converts digits after, e.g. 1234567 is grouped and then written in
// Persian digits.
QString persian(qint64 n) {
    return digits::toPersianDigits(digits::formatThousands(n));
}

QString carryOverOf(const Quote& quote) {
    const QString days = persian(quote.currentDaysRemaining);
    // The named text is used only when the quote names the current plan.
    QString text = quote.currentPlanName
                       ? CheckoutTexts::replacedNamed().arg(*quote.currentPlanName, days)
                       : CheckoutTexts::replaced().arg(days);
    // Appends either the carried days or the warning that none carry over.
    if (quote.carriedDays > 0)
        text += CheckoutTexts::carried().arg(persian(quote.carriedDays));
    else
        text += CheckoutTexts::notCarried();
    return text;
}
} // namespace

CheckoutPage CheckoutPage::of(const Quote& quote) {
    CheckoutPage page;
    page.m_title = CheckoutTexts::breakdownTitle().arg(quote.planName, periodLabel(quote.period));
    page.m_lines.append(
        CheckoutLine(CheckoutTexts::subtotal(), quote.subtotal.label(), CheckoutTone::ink));
    // Zero or negative discounts get no line; only amounts of at least one rial are shown.
    if (quote.periodDiscount.amountIrr() >= 1)
        page.m_lines.append(CheckoutLine(CheckoutTexts::periodDiscount(),
                                         CheckoutTexts::minus() + quote.periodDiscount.label(),
                                         CheckoutTone::good));
    if (quote.couponDiscount.amountIrr() >= 1)
        page.m_lines.append(CheckoutLine(CheckoutTexts::couponDiscount(),
                                         CheckoutTexts::minus() + quote.couponDiscount.label(),
                                         CheckoutTone::good));
    // Unlike the discounts, any nonzero tax gets a line, negative included.
    if (quote.tax.amountIrr() != 0)
        page.m_lines.append(
            CheckoutLine(CheckoutTexts::vat().arg(digits::toPersianDigits(quote.vatRate)),
                         quote.tax.label(), CheckoutTone::ink));
    page.m_total = quote.total;

    // Days left but none carried is a loss the user should see before paying.
    page.m_showsCarryOver = quote.currentDaysRemaining > 0;
    if (page.m_showsCarryOver) {
        // Carried days get a neutral swap icon; none carried gets a warning icon and tone.
        const bool carried = quote.carriedDays > 0;
        page.m_carryOverText = carryOverOf(quote);
        page.m_carryOverIcon = carried ? QStringLiteral("swap_horiz") : QStringLiteral("warning");
        page.m_carryOverTone = carried ? CheckoutTone::secondary : CheckoutTone::warning;
    }

    // A rejected code shows the service's message, or the stock rejection text when that message
    // is missing or empty; an accepted code with no message shows neither.
    if (!quote.discountOk)
        page.m_codeError = quote.discountMessage && !quote.discountMessage->isEmpty()
                               ? *quote.discountMessage
                               : CheckoutTexts::codeRejected();
    else if (quote.discountMessage)
        page.m_codeNote = *quote.discountMessage;

    // Which branch runs decides both the wallet line and the pay button's label and icon.
    page.m_walletCovers = quote.walletCovers();
    if (page.m_walletCovers) {
        page.m_walletText = CheckoutTexts::walletBalance().arg(quote.walletBalance.label());
        page.m_walletIcon = QStringLiteral("account_balance_wallet");
        page.m_walletIconTone = CheckoutTone::good;
        page.m_walletTextTone = CheckoutTone::secondary;
        page.m_payLabel = CheckoutTexts::payFromWallet();
        page.m_payIcon = QStringLiteral("account_balance_wallet");
    } else {
        // The amount the next step asks for: whole tomans, rounded up.
        const Money missing = topup_amount::coveringShortfall(quote.shortfall);
        page.m_walletText = CheckoutTexts::walletShort().arg(missing.label());
        page.m_walletIcon = QStringLiteral("add_card");
        page.m_walletIconTone = CheckoutTone::warning;
        page.m_walletTextTone = CheckoutTone::warning;
        page.m_payLabel = CheckoutTexts::pay();
        page.m_payIcon = QStringLiteral("lock");
    }
    return page;
}

QVariantList CheckoutPage::qmlLines() const {
    // Each line is wrapped in a QVariant so QML can read the gadget's properties.
    QVariantList list;
    for (const CheckoutLine& line : m_lines)
        list.append(QVariant::fromValue(line));
    return list;
}

CheckoutEnding CheckoutEnding::paid(const Invoice& invoice) {
    CheckoutEnding ending;
    ending.m_kind = CheckoutEndingKind::paid;
    ending.m_invoiceId = invoice.id;
    ending.m_celebrationText =
        CheckoutTexts::celebrationText().arg(digits::toPersianDigits(invoice.number));
    return ending;
}

CheckoutEnding CheckoutEnding::needsPayment(const Invoice& invoice, Money shortfall) {
    CheckoutEnding ending;
    ending.m_kind = CheckoutEndingKind::needsPayment;
    ending.m_invoiceId = invoice.id;
    // The preset and the note both use the rounded-up amount; the title quotes the invoice total.
    const Money covering = topup_amount::coveringShortfall(shortfall);
    ending.m_fundingPresetIrr = covering.amountIrr();
    ending.m_fundingTitle = CheckoutTexts::fundingTitle().arg(invoice.total.label());
    ending.m_fundingNote = CheckoutTexts::fundingNote().arg(covering.grouped());
    return ending;
}

CheckoutEnding CheckoutEnding::failed(QString message) {
    CheckoutEnding ending;
    ending.m_kind = CheckoutEndingKind::failed;
    // invoiceId stays 0 for a failure.
    ending.m_failure = std::move(message);
    return ending;
}

CheckoutEnding CheckoutEnding::unsettled() {
    // Default-constructed: kind unsettled, invoice id 0 and every text empty.
    return CheckoutEnding();
}

} // namespace pelmora
