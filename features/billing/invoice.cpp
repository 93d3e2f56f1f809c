/*
 * Turns the service's billing JSON into the invoice value types through the billing_json readers.
 * Invoice::fromJson is the core: each line goes through InvoiceLine::fromJson, and InvoiceDetail
 * and WalletPayment build on an Invoice and add the seller or the subscription. Several fields are
 * read only to be checked and then dropped, so a reply is judged on more than the values keep.
 */
#include "features/billing/invoice.h"

#include "core/network/lenient_json.h"
#include "features/billing/billing_json.h"

namespace pelmora {

using namespace billing_json;

InvoiceLine InvoiceLine::fromJson(const QJsonObject& json) {
    // qty, unit_price_irr and is_taxable are checked but not kept; a line keeps only its
    // description and total.
    checkNumber(json, QLatin1StringView("qty"));
    (void)money(json, QLatin1StringView("unit_price_irr"));
    checkBool(json, QLatin1StringView("is_taxable"));
    return {textOr(json, QLatin1StringView("description"), QString()),
            money(json, QLatin1StringView("total_irr"))};
}

Invoice Invoice::fromJson(const QJsonObject& json) {
    Invoice i;
    // id is read with requiredInteger and total_irr below with strictMoney; the header says a
    // missing id or a garbled total makes the reply unreadable, while textOr, optionalText and
    // flagOr give their defaults.
    i.id = requiredInteger(json, QLatin1StringView("id"));
    i.number = textOr(json, QLatin1StringView("number"), QString());
    i.status = invoiceStatusOf(textOr(json, QLatin1StringView("status"), QString()));
    i.statusLabel = textOr(json, QLatin1StringView("status_label"), QString());
    (void)money(json, QLatin1StringView("subtotal_irr"));
    (void)money(json, QLatin1StringView("taxable_base_irr"));
    i.periodDiscount = money(json, QLatin1StringView("period_discount_irr"));
    i.couponDiscount = money(json, QLatin1StringView("coupon_discount_irr"));
    i.autorenewDiscount = money(json, QLatin1StringView("autorenew_discount_irr"));
    // vat_rate stays text, "0" when absent, and is only ever shown, never computed with.
    i.vatRate = textForm(json, QLatin1StringView("vat_rate"), QStringLiteral("0"));
    i.tax = money(json, QLatin1StringView("tax_irr"));
    i.total = strictMoney(json, QLatin1StringView("total_irr"));
    i.issuedAtJalali = textOr(json, QLatin1StringView("issued_at_jalali"), QString());
    i.dueAtJalali = optionalText(json, QLatin1StringView("due_at_jalali"));
    i.paidAtJalali = optionalText(json, QLatin1StringView("paid_at_jalali"));
    i.isPayable = flagOr(json, QLatin1StringView("is_payable"), false);
    for (const QJsonObject& line : objects(json, QLatin1StringView("items")))
        i.items.append(InvoiceLine::fromJson(line));
    return i;
}

InvoiceParty InvoiceParty::fromJson(const QJsonObject& json) {
    checkText(json, QLatin1StringView("address"));
    checkText(json, QLatin1StringView("phone"));
    return {textOr(json, QLatin1StringView("name"), QString()),
            optionalText(json, QLatin1StringView("tax_id")),
            optionalText(json, QLatin1StringView("vat_note"))};
}

InvoiceDetail InvoiceDetail::fromJson(const QJsonObject& json) {
    InvoiceDetail detail{Invoice::fromJson(json), std::nullopt};
    if (const std::optional<QJsonObject> seller = optionalObject(json, QLatin1StringView("seller")))
        detail.seller = InvoiceParty::fromJson(*seller);
    // The buyer's name and phone are checked but not kept; InvoiceDetail holds no buyer.
    if (const std::optional<QJsonObject> buyer = optionalObject(json, QLatin1StringView("buyer"))) {
        checkText(*buyer, QLatin1StringView("name"));
        checkText(*buyer, QLatin1StringView("phone"));
    }
    return detail;
}

WalletPayment WalletPayment::fromJson(const QJsonObject& json) {
    const std::optional<QJsonObject> invoice = optionalObject(json, QLatin1StringView("invoice"));
    // Reached when optionalObject yields no invoice, which the header says a reply must hold.
    if (!invoice)
        LenientJson::fail();
    WalletPayment payment{Invoice::fromJson(*invoice), std::nullopt};
    // Without a subscription object the payment carries none.
    if (const std::optional<QJsonObject> s =
            optionalObject(json, QLatin1StringView("subscription")))
        payment.subscription = Subscription::fromJson(*s);
    return payment;
}

} // namespace pelmora
