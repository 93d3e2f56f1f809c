/*
 * Turns billing records into the JSON objects the API answers with, one free function per record
 * kind. Each function only reads a const record and builds a fresh object, keeping no state, so
 * the functions can be called in any order. Optional numbers that are unset, times still at zero
 * milliseconds and missing texts all become JSON null. The two local helpers here and textOrNull
 * handle those cases. Plan lookups, status labels, the VAT rate and the fixed exchange rate come
 * from BillingCatalogue, and calendar texts come from the jalali_date helpers.
 */
#include "tools/standin/billing_json.h"

#include "tools/standin/jalali_date.h"
#include "tools/standin/json_fields.h"

#include <QJsonArray>

namespace pelmora::standin::BillingJson {

namespace {

// An unset optional becomes null, while a set one is written as its number, zero included, so a
// present 0 and an absent value stay distinct in the output.
QJsonValue numberOrNull(std::optional<qint64> number) {
    return number ? QJsonValue(*number) : QJsonValue(QJsonValue::Null);
}

// Zero milliseconds is treated as unset and written as null, so a time exactly at the epoch would
// also read as null; any other value is formatted by jalaliTimeText.
QJsonValue jalaliOrNull(qint64 msecsSinceEpoch) {
    return msecsSinceEpoch == 0 ? QJsonValue(QJsonValue::Null)
                                : QJsonValue(jalaliTimeText(msecsSinceEpoch));
}

} // namespace

QJsonObject plan(const BillingPlan& plan, bool current) {
    // The monthly equivalent of the yearly price rounds to the nearest rial by adding 6 before the
    // integer division by 12. A yearly price of 102 gives 108 / 12 = 9 rather than the truncated
    // 8, and 100 gives 106 / 12 = 8. `current` is written exactly as the caller passes it.
    return {
        {QStringLiteral("id"), plan.id},
        {QStringLiteral("slug"), plan.slug},
        {QStringLiteral("name"), plan.name},
        {QStringLiteral("description"), textOrNull(plan.description)},
        {QStringLiteral("badge"), textOrNull(plan.badge)},
        {QStringLiteral("color"), textOrNull(plan.color)},
        {QStringLiteral("is_free"), plan.isFree},
        {QStringLiteral("is_current"), current},
        {QStringLiteral("monthly_irr"), plan.monthlyIrr},
        {QStringLiteral("yearly_irr"), plan.yearlyIrr},
        {QStringLiteral("yearly_monthly_equivalent_irr"), (plan.yearlyIrr + 6) / 12},
        {QStringLiteral("yearly_saving_irr"), plan.yearlySavingIrr()},
        {QStringLiteral("yearly_discount_percent"), plan.yearlyDiscountPercent()},
        {QStringLiteral("max_authorized_ips"), plan.maxAuthorizedIps},
        {QStringLiteral("max_devices"), plan.maxDevices},
        {QStringLiteral("max_controllable_services"), numberOrNull(plan.maxControllableServices)},
        {QStringLiteral("query_log_retention_days"), plan.queryLogRetentionDays},
        {QStringLiteral("allow_filters"), plan.allowFilters},
        {QStringLiteral("allow_proxy_choice"), plan.allowProxyChoice},
        {QStringLiteral("allow_query_logs"), plan.allowQueryLogs},
        {QStringLiteral("features"), QJsonArray::fromStringList(plan.features)},
    };
}

// graceDays is the account's grace length, which subscriptionOf passes in from the account; the
// subscription record alone does not carry it.
QJsonObject subscription(const BillingSubscription& subscription, qint64 graceDays) {
    const std::optional<qint64> days = subscription.daysRemaining();
    // The grace period runs from the expiry day while the subscription is
    // expired and the period has not ended.
    QJsonValue graceUntil(QJsonValue::Null);
    // All four conditions must hold. With days_remaining -3 and 7 grace days, -3 + 7 = 4 ≥ 0, so
    // the grace end is the expiry day plus 7. With -8 the sum is -1 and the field stays null. The
    // end day is counted from expiresOn, not from today.
    if (subscription.status == QLatin1String("expired") && subscription.expiresOn &&
        graceDays > 0 && days && *days + graceDays >= 0)
        graceUntil = jalaliText(subscription.expiresOn->addDays(graceDays));
    const BillingPlan& plan = subscription.plan();
    return {
        {QStringLiteral("id"), subscription.id},
        {QStringLiteral("plan_id"), plan.id},
        {QStringLiteral("plan_slug"), plan.slug},
        {QStringLiteral("plan_name"), plan.name},
        {QStringLiteral("status"), subscription.status},
        {QStringLiteral("period"), subscription.period},
        {QStringLiteral("expires_at_jalali"), subscription.expiresOn
                                                  ? QJsonValue(jalaliText(*subscription.expiresOn))
                                                  : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("days_remaining"), numberOrNull(days)},
        {QStringLiteral("auto_renew"), subscription.autoRenew},
        {QStringLiteral("is_free"), plan.isFree},
        {QStringLiteral("grace_until_jalali"), graceUntil},
        {QStringLiteral("last_renewal_error"), textOrNull(subscription.lastRenewalError)},
    };
}

// Gives null when the account has no subscription; otherwise the account's graceDays feed the
// grace computation in subscription().
QJsonValue subscriptionOf(const BillingAccount& account) {
    return account.subscription ? QJsonValue(subscription(*account.subscription, account.graceDays))
                                : QJsonValue(QJsonValue::Null);
}

// When the catalogue has no plan of planId, the item's name slot is left empty rather than
// failing. The invoice always carries exactly one item of quantity 1 whose unit price and total
// are both the pre-discount subtotal, so discounts and tax show only in the invoice-level figures.
QJsonObject invoice(const BillingInvoice& invoice) {
    const BillingPlan* plan = BillingCatalogue::planById(invoice.planId);
    const BillingFigures& figures = invoice.figures;
    const QJsonObject line{
        {QStringLiteral("description"),
         QStringLiteral("اشتراک %1 — %2")
             .arg(plan ? plan->name : QString(), BillingCatalogue::periodLabel(invoice.period))},
        {QStringLiteral("qty"), 1},
        {QStringLiteral("unit_price_irr"), figures.subtotal},
        {QStringLiteral("total_irr"), figures.subtotal},
        {QStringLiteral("is_taxable"), true},
    };
    // Only a pending invoice is payable and shows a due day; every other status gets a null
    // due_at_jalali. autorenew_discount_irr is written as 0 for every invoice.
    const bool pending = invoice.status == QLatin1String("pending");
    return {
        {QStringLiteral("id"), invoice.id},
        {QStringLiteral("number"), invoice.number},
        {QStringLiteral("status"), invoice.status},
        {QStringLiteral("status_label"), BillingCatalogue::invoiceStatusLabel(invoice.status)},
        {QStringLiteral("plan_id"), invoice.planId},
        {QStringLiteral("period"), invoice.period},
        {QStringLiteral("subtotal_irr"), figures.subtotal},
        {QStringLiteral("period_discount_irr"), figures.periodDiscount},
        {QStringLiteral("coupon_discount_irr"), figures.couponDiscount},
        {QStringLiteral("autorenew_discount_irr"), 0},
        {QStringLiteral("discount_code"), textOrNull(figures.couponCode)},
        {QStringLiteral("taxable_base_irr"), figures.taxableBase},
        {QStringLiteral("vat_rate"), BillingCatalogue::kVatPercent},
        {QStringLiteral("tax_irr"), figures.tax},
        {QStringLiteral("total_irr"), figures.total},
        {QStringLiteral("issued_at_jalali"), jalaliTimeText(invoice.issuedAt)},
        {QStringLiteral("due_at_jalali"),
         pending ? QJsonValue(jalaliText(invoice.dueOn)) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("paid_at_jalali"), jalaliOrNull(invoice.paidAt)},
        {QStringLiteral("is_payable"), pending},
        {QStringLiteral("items"), QJsonArray{line}},
    };
}

// balance_after_irr is the balance stored on the movement, not recomputed from the wallet.
QJsonObject movement(const WalletMovementRecord& movement) {
    return {
        {QStringLiteral("id"), movement.id},
        {QStringLiteral("type"), movement.type},
        {QStringLiteral("amount_irr"), movement.amount},
        {QStringLiteral("balance_after_irr"), movement.balanceAfter},
        {QStringLiteral("description"), textOrNull(movement.description)},
        {QStringLiteral("created_at_jalali"), jalaliTimeText(movement.createdAt)},
    };
}

// freeze_reason shows only while frozen, so a reason left on an unfrozen wallet is hidden; limits
// and availability flags are copied as stored.
QJsonObject wallet(const WalletState& wallet) {
    return {
        {QStringLiteral("balance_irr"), wallet.balance},
        {QStringLiteral("is_frozen"), wallet.frozen},
        {QStringLiteral("freeze_reason"),
         wallet.frozen ? textOrNull(wallet.freezeReason) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("total_deposited_irr"), wallet.deposited},
        {QStringLiteral("total_spent_irr"), wallet.spent},
        {QStringLiteral("min_topup_irr"), wallet.minTopup},
        {QStringLiteral("max_topup_irr"), wallet.maxTopup},
        {QStringLiteral("topup_step_irr"), wallet.topupStep},
        {QStringLiteral("gateway_available"), wallet.gatewayAvailable},
        {QStringLiteral("crypto_available"), wallet.cryptoAvailable},
        {QStringLiteral("gift_cards_enabled"), wallet.giftCardsEnabled},
        {QStringLiteral("min_crypto_irr"), wallet.minCrypto},
    };
}

// For a crypto payment, pay_url is null and the address, amount, currency and exchange rate are
// filled; for any other payment only pay_url is set. The network label also needs the catalogue to
// know payCurrency. The exchange rate is the catalogue constant, not a per-payment figure.
QJsonObject topupIntent(const BillingPayment& payment) {
    const CryptoNetworkInfo* network = BillingCatalogue::cryptoNetwork(payment.payCurrency);
    const bool crypto = payment.isCrypto();
    const QJsonValue none(QJsonValue::Null);
    return {
        {QStringLiteral("payment_id"), payment.id},
        {QStringLiteral("order_id"), payment.orderId},
        {QStringLiteral("amount_irr"), payment.amount},
        {QStringLiteral("gateway"), payment.gateway},
        {QStringLiteral("invoice_id"), numberOrNull(payment.invoiceId)},
        {QStringLiteral("pay_url"), crypto ? none : QJsonValue(payment.payUrl)},
        {QStringLiteral("pay_address"), crypto ? QJsonValue(payment.payAddress) : none},
        {QStringLiteral("pay_amount"), crypto ? QJsonValue(payment.payAmount) : none},
        {QStringLiteral("pay_currency"), crypto ? QJsonValue(payment.payCurrency) : none},
        {QStringLiteral("network_label"),
         crypto && network ? QJsonValue(network->networkLabel) : none},
        {QStringLiteral("exchange_rate_irr"),
         crypto ? QJsonValue(BillingCatalogue::kTetherRateIrr) : none},
    };
}

// settled is true only for the exact status "settled". arrived_amount is written whenever the
// record has one, whatever the gateway, unlike the crypto-only fields.
QJsonObject paymentStatus(const BillingPayment& payment) {
    const bool crypto = payment.isCrypto();
    const QJsonValue none(QJsonValue::Null);
    return {
        {QStringLiteral("payment_id"), payment.id},
        {QStringLiteral("status"), payment.status},
        {QStringLiteral("status_label"), BillingCatalogue::paymentStatusLabel(payment.status)},
        {QStringLiteral("settled"), payment.status == QLatin1String("settled")},
        {QStringLiteral("amount_irr"), payment.amount},
        {QStringLiteral("confirmations"), crypto ? QJsonValue(payment.confirmations) : none},
        {QStringLiteral("pay_address"), crypto ? QJsonValue(payment.payAddress) : none},
        {QStringLiteral("pay_amount"), crypto ? QJsonValue(payment.payAmount) : none},
        {QStringLiteral("arrived_amount"),
         payment.arrivedAmount ? QJsonValue(*payment.arrivedAmount) : none},
        {QStringLiteral("pay_currency"), crypto ? QJsonValue(payment.payCurrency) : none},
        {QStringLiteral("invoice_id"), numberOrNull(payment.invoiceId)},
        {QStringLiteral("paid_invoice_id"), numberOrNull(payment.paidInvoiceId)},
    };
}

// The amount and number come from the invoice, not from the request, so the caller must pass the
// invoice whose id the request holds. A decidedAt still at zero before a decision is written as
// null.
QJsonObject refundRequest(const RefundRequestRecord& request, const BillingInvoice& invoice) {
    return {
        {QStringLiteral("id"), request.id},
        {QStringLiteral("invoice_id"), request.invoiceId},
        {QStringLiteral("invoice_number"), invoice.number},
        {QStringLiteral("amount_irr"), invoice.figures.total},
        {QStringLiteral("reason"), request.reason},
        {QStringLiteral("status"), request.status},
        {QStringLiteral("status_label"), BillingCatalogue::refundStatusLabel(request.status)},
        {QStringLiteral("decision_note"), textOrNull(request.decisionNote)},
        {QStringLiteral("created_at_jalali"), jalaliOrNull(request.createdAt)},
        {QStringLiteral("decided_at_jalali"), jalaliOrNull(request.decidedAt)},
    };
}

} // namespace pelmora::standin::BillingJson
