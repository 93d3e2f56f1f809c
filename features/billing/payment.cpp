/*
 * Builds the payment value structs from the service's JSON through the billing_json helpers. Each
 * fromJson stores only the fields its struct has. The other fields are still passed to a check or
 * money helper with the result discarded, so those helpers see them even though nothing is kept.
 */
#include "features/billing/payment.h"

#include "features/billing/billing_json.h"

namespace pelmora {

using namespace billing_json;

TopupIntent TopupIntent::fromJson(const QJsonObject& json) {
    TopupIntent t;
    // The payment id is required; the pay fields below are all optional text.
    t.paymentId = requiredInteger(json, QLatin1StringView("payment_id"));
    checkText(json, QLatin1StringView("order_id"));
    (void)money(json, QLatin1StringView("amount_irr"));
    t.payUrl = optionalText(json, QLatin1StringView("pay_url"));
    t.payAddress = optionalText(json, QLatin1StringView("pay_address"));
    t.payAmount = optionalTextForm(json, QLatin1StringView("pay_amount"));
    t.payCurrency = optionalText(json, QLatin1StringView("pay_currency"));
    t.networkLabel = optionalText(json, QLatin1StringView("network_label"));
    return t;
}

PaymentStatus PaymentStatus::fromJson(const QJsonObject& json) {
    (void)requiredInteger(json, QLatin1StringView("payment_id"));
    PaymentStatus p;
    // A missing status leaves an empty string, which is none of the four final statuses.
    p.status = textOr(json, QLatin1StringView("status"), QString());
    p.statusLabel = textOr(json, QLatin1StringView("status_label"), QString());
    p.settled = flagOr(json, QLatin1StringView("settled"), false);
    (void)money(json, QLatin1StringView("amount_irr"));
    p.confirmations = optionalInteger(json, QLatin1StringView("confirmations"));
    checkText(json, QLatin1StringView("pay_address"));
    checkScalar(json, QLatin1StringView("pay_amount"));
    checkScalar(json, QLatin1StringView("arrived_amount"));
    checkText(json, QLatin1StringView("pay_currency"));
    checkNumber(json, QLatin1StringView("paid_invoice_id"));
    return p;
}

bool PaymentStatus::isFinal() const {
    // Built once on first use and shared by every later call.
    static const QStringList finals{QStringLiteral("failed"), QStringLiteral("cancelled"),
                                    QStringLiteral("expired"), QStringLiteral("refunded")};
    // For example, settled false with status "expired" is final, so failed() is true. Settled true
    // is final whatever the status says, so failed() is false.
    return settled || finals.contains(status);
}

CryptoNetwork CryptoNetwork::fromJson(const QJsonObject& json) {
    CryptoNetwork n;
    n.currency = requiredText(json, QLatin1StringView("currency"));
    n.coinLabel = textOr(json, QLatin1StringView("coin_label"), QString());
    n.networkLabel = textOr(json, QLatin1StringView("network_label"), QString());
    (void)money(json, QLatin1StringView("min_irr"));
    return n;
}

CryptoQuote CryptoQuote::fromJson(const QJsonObject& json) {
    CryptoQuote q;
    q.available = flagOr(json, QLatin1StringView("available"), false);
    q.reason = optionalText(json, QLatin1StringView("reason"));
    (void)money(json, QLatin1StringView("rate_irr"));
    q.amountForeign = optionalTextForm(json, QLatin1StringView("amount_foreign"));
    // Networks keep the order of the JSON array.
    for (const QJsonObject& network : objects(json, QLatin1StringView("networks")))
        q.networks.append(CryptoNetwork::fromJson(network));
    return q;
}

} // namespace pelmora
