/*
 * Reads a quote reply into a Quote field by field through the billing_json helpers. Keys with
 * defaults may be left out of the reply, while the total and shortfall use the strict money
 * reader.
 */
#include "features/billing/quote.h"

#include "features/billing/billing_json.h"

namespace pelmora {

using namespace billing_json;

Quote Quote::fromJson(const QJsonObject& json) {
    Quote q;
    q.planName = textOr(json, QLatin1StringView("plan_name"), QString());
    q.period = quotePeriod(textOr(json, QLatin1StringView("period"), QString()));
    q.subtotal = money(json, QLatin1StringView("subtotal_irr"));
    q.periodDiscount = money(json, QLatin1StringView("period_discount_irr"));
    q.couponDiscount = money(json, QLatin1StringView("coupon_discount_irr"));
    (void)money(json, QLatin1StringView("taxable_base_irr"));
    q.vatRate = textForm(json, QLatin1StringView("vat_rate"), QStringLiteral("0"));
    q.tax = money(json, QLatin1StringView("tax_irr"));
    // The strict reader matters most for the shortfall: walletCovers tests shortfall == 0, so a
    // garbled shortfall read as 0 would look as if the wallet paid everything.
    q.total = strictMoney(json, QLatin1StringView("total_irr"));
    q.walletBalance = money(json, QLatin1StringView("wallet_balance_irr"));
    q.shortfall = strictMoney(json, QLatin1StringView("shortfall_irr"));
    q.discountOk = flagOr(json, QLatin1StringView("discount_ok"), true);
    q.discountMessage = optionalText(json, QLatin1StringView("discount_message"));
    q.currentPlanName = optionalText(json, QLatin1StringView("current_plan_name"));
    // Missing day counts read as 0.
    q.currentDaysRemaining = integerOr(json, QLatin1StringView("current_days_remaining"), 0);
    q.carriedDays = integerOr(json, QLatin1StringView("carried_days"), 0);
    return q;
}

} // namespace pelmora
