#pragma once

#include "features/billing/billing_enums.h"

#include <QJsonObject>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora {

/// The account's subscription. Immutable.
class Subscription {
    Q_GADGET
    Q_PROPERTY(QString planName READ planName CONSTANT FINAL)
    Q_PROPERTY(pelmora::SubscriptionStatusQmlNs::Status status READ qmlStatus CONSTANT FINAL)
    Q_PROPERTY(QString statusLabel READ qmlStatusLabel CONSTANT FINAL)
    /// The expiry date as a Jalali text, or undefined.
    Q_PROPERTY(QVariant expiresAtJalali READ qmlExpiresAtJalali CONSTANT FINAL)
    /// Days left, or undefined when it has no expiry date.
    Q_PROPERTY(QVariant daysRemaining READ qmlDaysRemaining CONSTANT FINAL)
    Q_PROPERTY(bool autoRenew READ autoRenew CONSTANT FINAL)
    Q_PROPERTY(bool isFree READ isFree CONSTANT FINAL)
    /// The end of the grace period as a Jalali text, or undefined.
    Q_PROPERTY(QVariant graceUntilJalali READ qmlGraceUntilJalali CONSTANT FINAL)
    /// The last failed automatic renewal's message, or undefined.
    Q_PROPERTY(QVariant lastRenewalError READ qmlLastRenewalError CONSTANT FINAL)
public:
    struct Fields {
        QString planName;
        SubscriptionStatus status = SubscriptionStatus::pending;
        std::optional<BillingPeriod> period;
        std::optional<QString> expiresAtJalali;
        std::optional<qint64> daysRemaining;
        bool autoRenew = false;
        bool isFree = false;
        std::optional<QString> graceUntilJalali;
        std::optional<QString> lastRenewalError;

        friend bool operator==(const Fields&, const Fields&) = default;
    };

    Subscription() = default;
    explicit Subscription(Fields fields)
        : m(std::move(fields)) {}

    /// Throws the unreadable-reply ApiException without `id`, `plan_slug`
    /// or `plan_name`, or for a value of the wrong type.
    static Subscription fromJson(const QJsonObject& json);

    const QString& planName() const { return m.planName; }
    SubscriptionStatus status() const { return m.status; }
    const std::optional<BillingPeriod>& period() const { return m.period; }
    const std::optional<QString>& expiresAtJalali() const { return m.expiresAtJalali; }
    const std::optional<qint64>& daysRemaining() const { return m.daysRemaining; }
    bool autoRenew() const { return m.autoRenew; }
    bool isFree() const { return m.isFree; }
    const std::optional<QString>& graceUntilJalali() const { return m.graceUntilJalali; }
    const std::optional<QString>& lastRenewalError() const { return m.lastRenewalError; }

    SubscriptionStatusQmlNs::Status qmlStatus() const {
        return SubscriptionStatusQmlNs::Status(m.status);
    }
    QString qmlStatusLabel() const { return statusLabel(m.status); }
    QVariant qmlExpiresAtJalali() const;
    QVariant qmlDaysRemaining() const;
    QVariant qmlGraceUntilJalali() const;
    QVariant qmlLastRenewalError() const;

    friend bool operator==(const Subscription& a, const Subscription& b) { return a.m == b.m; }

private:
    Fields m;
};

/// How many registered addresses the plan allows and uses.
struct PlanUsage {
    qint64 maxAuthorizedIps = 0;
    qint64 authorizedIpsUsed = 0;

    static PlanUsage fromJson(const QJsonObject& json);
    friend bool operator==(const PlanUsage&, const PlanUsage&) = default;
};

/// Whether automatic renewal may be offered, and its discount.
struct AutoRenewOffer {
    bool available = false;
    qint64 discountPercent = 0;

    static AutoRenewOffer fromJson(const QJsonObject& json);
    friend bool operator==(const AutoRenewOffer&, const AutoRenewOffer&) = default;
};

/// The subscription call's reply. Immutable.
struct SubscriptionOverview {
    std::optional<Subscription> subscription;
    PlanUsage limits;
    AutoRenewOffer autorenew;

    static SubscriptionOverview fromJson(const QJsonObject& json);
    friend bool operator==(const SubscriptionOverview&, const SubscriptionOverview&) = default;
};

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::Subscription)
