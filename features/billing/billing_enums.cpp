/*
 * Maps between the strings the billing service writes and the billing enums, and from enums to
 * display labels from `BillingTexts`. Parsing is an exact, case-sensitive match, and an
 * unrecognised string falls back to a fixed value. That fallback is `monthly`, `pending` or
 * `unknown`, depending on the function; only `subscriptionPeriod` can say "none". The label
 * functions handle their fallback case after the switch, so a value outside the listed cases still
 * gets the fallback label.
 */
#include "features/billing/billing_enums.h"

#include "features/billing/billing_texts.h"

namespace pelmora {

QString wireText(BillingPeriod period) {
    // Anything other than `yearly` is written as "monthly".
    return period == BillingPeriod::yearly ? QStringLiteral("yearly") : QStringLiteral("monthly");
}

QString periodLabel(BillingPeriod period) {
    return period == BillingPeriod::yearly ? BillingTexts::yearly() : BillingTexts::monthly();
}

// For example, "weekly", "" and "Yearly" all become monthly.
BillingPeriod quotePeriod(const QString& written) {
    return written == QLatin1String("yearly") ? BillingPeriod::yearly : BillingPeriod::monthly;
}

// Unlike `quotePeriod`, an unknown period here is none; for example, "weekly" gives
// `std::nullopt`.
std::optional<BillingPeriod> subscriptionPeriod(const QString& written) {
    if (written == QLatin1String("yearly"))
        return BillingPeriod::yearly;
    if (written == QLatin1String("monthly"))
        return BillingPeriod::monthly;
    return std::nullopt;
}

// Anything unrecognised counts as pending, so "Active" gives `pending`.
SubscriptionStatus subscriptionStatusOf(const QString& written) {
    if (written == QLatin1String("active"))
        return SubscriptionStatus::active;
    if (written == QLatin1String("expired"))
        return SubscriptionStatus::expired;
    if (written == QLatin1String("cancelled"))
        return SubscriptionStatus::cancelled;
    return SubscriptionStatus::pending;
}

QString statusLabel(SubscriptionStatus status) {
    switch (status) {
    case SubscriptionStatus::active:
        return BillingTexts::statusActive();
    case SubscriptionStatus::expired:
        return BillingTexts::statusExpired();
    case SubscriptionStatus::cancelled:
        return BillingTexts::statusCancelled();
    // Pending breaks out to share the label returned after the switch.
    case SubscriptionStatus::pending:
        break;
    }
    return BillingTexts::statusPending();
}

InvoiceStatus invoiceStatusOf(const QString& written) {
    if (written == QLatin1String("paid"))
        return InvoiceStatus::paid;
    if (written == QLatin1String("cancelled"))
        return InvoiceStatus::cancelled;
    if (written == QLatin1String("refunded"))
        return InvoiceStatus::refunded;
    // The wire word "void" maps to `voided`.
    if (written == QLatin1String("void"))
        return InvoiceStatus::voided;
    return InvoiceStatus::pending;
}

MovementType movementTypeOf(const QString& written) {
    // The table is built once, on the first call, and scanned in order.
    static const QList<std::pair<QString, MovementType>> names{
        {QStringLiteral("deposit"), MovementType::deposit},
        {QStringLiteral("purchase"), MovementType::purchase},
        {QStringLiteral("refund"), MovementType::refund},
        {QStringLiteral("adjustment"), MovementType::adjustment},
        {QStringLiteral("donation"), MovementType::donation},
        {QStringLiteral("bonus"), MovementType::bonus},
        {QStringLiteral("referral"), MovementType::referral}};
    for (const auto& [name, type] : names) {
        if (written == name)
            return type;
    }
    // Any name not in the table, including "", gives `unknown`.
    return MovementType::unknown;
}

QString movementLabel(MovementType type) {
    switch (type) {
    case MovementType::deposit:
        return BillingTexts::movementDeposit();
    case MovementType::purchase:
        return BillingTexts::movementPurchase();
    case MovementType::refund:
        return BillingTexts::movementRefund();
    case MovementType::adjustment:
        return BillingTexts::movementAdjustment();
    case MovementType::donation:
        return BillingTexts::movementDonation();
    case MovementType::bonus:
        return BillingTexts::movementBonus();
    case MovementType::referral:
        return BillingTexts::movementReferral();
    // Unknown breaks out to share the fallback label after the switch.
    case MovementType::unknown:
        break;
    }
    return BillingTexts::movementUnknown();
}

} // namespace pelmora
