/*
 * Reads the plans reply into Plan and PlanCatalogue values through the billing_json helpers. Some
 * keys are read only to be checked and are not kept; the rest fill a Fields struct that becomes
 * the immutable value.
 */
#include "features/billing/plan.h"

#include "features/billing/billing_json.h"

namespace pelmora {

using namespace billing_json;

Plan Plan::fromJson(const QJsonObject& json) {
    Fields f;
    f.id = requiredInteger(json, QLatin1StringView("id"));
    (void)requiredText(json, QLatin1StringView("slug"));
    f.name = requiredText(json, QLatin1StringView("name"));
    f.description = optionalText(json, QLatin1StringView("description"));
    f.badge = optionalText(json, QLatin1StringView("badge"));
    checkText(json, QLatin1StringView("color"));
    f.isFree = flagOr(json, QLatin1StringView("is_free"), false);
    f.isCurrent = flagOr(json, QLatin1StringView("is_current"), false);
    f.monthly = money(json, QLatin1StringView("monthly_irr"));
    f.yearly = money(json, QLatin1StringView("yearly_irr"));
    f.yearlyMonthlyEquivalent = money(json, QLatin1StringView("yearly_monthly_equivalent_irr"));
    f.yearlySaving = money(json, QLatin1StringView("yearly_saving_irr"));
    // Kept as text, with "0" when the reply has none.
    f.yearlyDiscountPercent =
        textForm(json, QLatin1StringView("yearly_discount_percent"), QStringLiteral("0"));
    // These limits and switches are only checked; Plan has no field for them, so their values are
    // dropped.
    for (const char* key : {"max_authorized_ips", "max_devices", "max_controllable_services",
                            "query_log_retention_days"})
        checkNumber(json, QLatin1StringView(key));
    for (const char* key : {"allow_filters", "allow_proxy_choice", "allow_query_logs"})
        checkBool(json, QLatin1StringView(key));
    f.features = textForms(json, QLatin1StringView("features"));
    return Plan(std::move(f));
}

PlanCatalogue PlanCatalogue::fromJson(const QJsonObject& json) {
    Fields f;
    // Plans are parsed in reply order, and a plan that fails to parse fails the whole catalogue,
    // since nothing here catches.
    for (const QJsonObject& plan : objects(json, QLatin1StringView("plans")))
        f.plans.append(Plan::fromJson(plan));
    // The subscription stays empty unless the reply carries that object.
    if (const std::optional<QJsonObject> s =
            optionalObject(json, QLatin1StringView("subscription")))
        f.subscription = Subscription::fromJson(*s);
    // The VAT rate stays text, "0" when absent; the included flag defaults to false.
    f.vatRate = textForm(json, QLatin1StringView("vat_rate"), QStringLiteral("0"));
    f.vatIncludedInPrice = flagOr(json, QLatin1StringView("vat_included_in_price"), false);
    return PlanCatalogue(std::move(f));
}

} // namespace pelmora
