/*
 * Builds the billing value types from the service's JSON replies and exposes a subscription's
 * optional fields to QML. SubscriptionOverview::fromJson drives the parse. It reads the
 * subscription object only when one is present. It always builds limits and autorenew, parsing an
 * empty object when either is missing so that their defaults apply. The four qml accessors share
 * the anonymous optional helper, so every absent field reaches QML the same way.
 */
#include "features/billing/subscription.h"

#include "features/billing/billing_json.h"

namespace pelmora {

using namespace billing_json;

namespace {
// An empty optional gives a default-constructed, invalid QVariant, which QML reads as undefined. A
// held value is wrapped as it is.
template <typename T> QVariant optional(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}
} // namespace

// The id and plan_slug are only checked, not stored. Those calls run for their validation, and
// their results are discarded.
Subscription Subscription::fromJson(const QJsonObject& json) {
    (void)requiredInteger(json, QLatin1StringView("id"));
    (void)requiredText(json, QLatin1StringView("plan_slug"));
    Fields f;
    f.planName = requiredText(json, QLatin1StringView("plan_name"));
    // Status and period tolerate a missing key. An empty string goes to the mapping functions
    // instead of failing the parse.
    f.status = subscriptionStatusOf(textOr(json, QLatin1StringView("status"), QString()));
    f.period = subscriptionPeriod(textOr(json, QLatin1StringView("period"), QString()));
    f.expiresAtJalali = optionalText(json, QLatin1StringView("expires_at_jalali"));
    f.daysRemaining = optionalInteger(json, QLatin1StringView("days_remaining"));
    // auto_renew and is_free both default to false when absent.
    f.autoRenew = flagOr(json, QLatin1StringView("auto_renew"), false);
    f.isFree = flagOr(json, QLatin1StringView("is_free"), false);
    f.graceUntilJalali = optionalText(json, QLatin1StringView("grace_until_jalali"));
    f.lastRenewalError = optionalText(json, QLatin1StringView("last_renewal_error"));
    return Subscription(std::move(f));
}

QVariant Subscription::qmlExpiresAtJalali() const {
    return optional(m.expiresAtJalali);
}
QVariant Subscription::qmlDaysRemaining() const {
    return optional(m.daysRemaining);
}
QVariant Subscription::qmlGraceUntilJalali() const {
    return optional(m.graceUntilJalali);
}
QVariant Subscription::qmlLastRenewalError() const {
    return optional(m.lastRenewalError);
}

// The two limit keys are type-checked but not kept. The IP counts default to 0, so a missing
// limits object gives 0 used of 0 allowed.
PlanUsage PlanUsage::fromJson(const QJsonObject& json) {
    checkNumber(json, QLatin1StringView("max_controllable_services"));
    checkNumber(json, QLatin1StringView("query_log_retention_days"));
    return {integerOr(json, QLatin1StringView("max_authorized_ips"), 0),
            integerOr(json, QLatin1StringView("authorized_ips_used"), 0)};
}

// grace_days is only type-checked. A missing offer is unavailable with a 0 discount.
AutoRenewOffer AutoRenewOffer::fromJson(const QJsonObject& json) {
    checkNumber(json, QLatin1StringView("grace_days"));
    return {flagOr(json, QLatin1StringView("available"), false),
            integerOr(json, QLatin1StringView("discount_percent"), 0)};
}

SubscriptionOverview SubscriptionOverview::fromJson(const QJsonObject& json) {
    SubscriptionOverview overview;
    // A missing subscription leaves this empty, and SubscriptionView then falls back to the
    // catalogue's subscription.
    if (const std::optional<QJsonObject> s =
            optionalObject(json, QLatin1StringView("subscription")))
        overview.subscription = Subscription::fromJson(*s);
    // An absent limits or autorenew object is parsed as an empty object, so the defaults apply
    // instead of an error.
    overview.limits = PlanUsage::fromJson(
        optionalObject(json, QLatin1StringView("limits")).value_or(QJsonObject()));
    overview.autorenew = AutoRenewOffer::fromJson(
        optionalObject(json, QLatin1StringView("autorenew")).value_or(QJsonObject()));
    return overview;
}

} // namespace pelmora
