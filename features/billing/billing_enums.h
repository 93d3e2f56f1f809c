#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace pelmora {

/// How long a purchase buys.
enum class BillingPeriod { monthly, yearly };

/// The period as requests send it: "monthly" or "yearly".
QString wireText(BillingPeriod period);
/// "ماهانه" or "سالانه".
QString periodLabel(BillingPeriod period);
/// A quote's reading: "yearly" is yearly, anything else monthly.
BillingPeriod quotePeriod(const QString& written);
/// A subscription's reading: "monthly" or "yearly", else none.
std::optional<BillingPeriod> subscriptionPeriod(const QString& written);

/// Where a subscription stands.
enum class SubscriptionStatus { pending, active, expired, cancelled };

/// "active", "expired", "cancelled"; anything else, none included, pending.
SubscriptionStatus subscriptionStatusOf(const QString& written);
/// "فعال", "منقضی", "لغو شده", "در انتظار پرداخت".
QString statusLabel(SubscriptionStatus status);

/// Where an invoice stands.
enum class InvoiceStatus { pending, paid, cancelled, refunded, voided };

/// "paid", "cancelled", "refunded", "void"; anything else pending.
InvoiceStatus invoiceStatusOf(const QString& written);

/// What moved money in or out of the wallet.
enum class MovementType {
    deposit,
    purchase,
    refund,
    adjustment,
    donation,
    bonus,
    referral,
    unknown
};

/// The exact, case-sensitive value name; anything else unknown.
MovementType movementTypeOf(const QString& written);
/// "شارژ", "خرید", … , "تراکنش" for unknown.
QString movementLabel(MovementType type);

/// The enumerations QML reads, with upper-case twins.
namespace BillingPeriodQmlNs {
Q_NAMESPACE
enum Period {
    Monthly = int(BillingPeriod::monthly),
    Yearly = int(BillingPeriod::yearly),
};
Q_ENUM_NS(Period)
} // namespace BillingPeriodQmlNs
static_assert(int(BillingPeriodQmlNs::Yearly) == int(BillingPeriod::yearly));

namespace SubscriptionStatusQmlNs {
Q_NAMESPACE
enum Status {
    Pending = int(SubscriptionStatus::pending),
    Active = int(SubscriptionStatus::active),
    Expired = int(SubscriptionStatus::expired),
    Cancelled = int(SubscriptionStatus::cancelled),
};
Q_ENUM_NS(Status)
} // namespace SubscriptionStatusQmlNs
static_assert(int(SubscriptionStatusQmlNs::Cancelled) == int(SubscriptionStatus::cancelled));

} // namespace pelmora
