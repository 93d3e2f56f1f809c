#pragma once

#include "features/billing/billing_enums.h"
#include "features/billing/plan.h"
#include "features/billing/subscription_view.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantList>

namespace pelmora {

/// The colour role of a text or chip on the subscription screen.
enum class BillingTone { good, warning, muted, secondary, accent, danger };

namespace BillingToneQmlNs {
Q_NAMESPACE
enum Tone {
    Good = int(BillingTone::good),
    Warning = int(BillingTone::warning),
    Muted = int(BillingTone::muted),
    Secondary = int(BillingTone::secondary),
    Accent = int(BillingTone::accent),
    Danger = int(BillingTone::danger),
};
Q_ENUM_NS(Tone)
} // namespace BillingToneQmlNs
static_assert(int(BillingToneQmlNs::Danger) == int(BillingTone::danger));

/// The status card: the free plan's, or the paid subscription's lines.
class StatusCard {
    Q_GADGET
    /// The free plan's card (no subscription, or a free one): nothing else.
    Q_PROPERTY(bool free READ free CONSTANT FINAL)
    Q_PROPERTY(bool highlighted READ highlighted CONSTANT FINAL)
    Q_PROPERTY(QString planName READ planName CONSTANT FINAL)
    Q_PROPERTY(QString statusLabel READ statusLabel CONSTANT FINAL)
    Q_PROPERTY(pelmora::BillingToneQmlNs::Tone statusTone READ qmlStatusTone CONSTANT FINAL)
    Q_PROPERTY(QString timeText READ timeText CONSTANT FINAL)
    Q_PROPERTY(bool timeWarning READ timeWarning CONSTANT FINAL)
    /// Empty when not in a grace period.
    Q_PROPERTY(QString graceText READ graceText CONSTANT FINAL)
    /// Empty without a failed renewal.
    Q_PROPERTY(QString renewalError READ renewalError CONSTANT FINAL)
    Q_PROPERTY(QString usageText READ usageText CONSTANT FINAL)
    Q_PROPERTY(bool usageWarning READ usageWarning CONSTANT FINAL)
    Q_PROPERTY(bool showsAutoRenew READ showsAutoRenew CONSTANT FINAL)
    Q_PROPERTY(QString autoRenewText READ autoRenewText CONSTANT FINAL)
    Q_PROPERTY(bool autoRenew READ autoRenew CONSTANT FINAL)
public:
    static StatusCard of(const SubscriptionView& view);

    bool free() const { return m_free; }
    bool highlighted() const { return m_highlighted; }
    const QString& planName() const { return m_planName; }
    const QString& statusLabel() const { return m_statusLabel; }
    BillingTone statusTone() const { return m_statusTone; }
    BillingToneQmlNs::Tone qmlStatusTone() const { return BillingToneQmlNs::Tone(m_statusTone); }
    const QString& timeText() const { return m_timeText; }
    bool timeWarning() const { return m_timeWarning; }
    const QString& graceText() const { return m_graceText; }
    const QString& renewalError() const { return m_renewalError; }
    const QString& usageText() const { return m_usageText; }
    bool usageWarning() const { return m_usageWarning; }
    bool showsAutoRenew() const { return m_showsAutoRenew; }
    const QString& autoRenewText() const { return m_autoRenewText; }
    bool autoRenew() const { return m_autoRenew; }

    friend bool operator==(const StatusCard&, const StatusCard&) = default;

private:
    bool m_free = true;
    bool m_highlighted = true;
    QString m_planName;
    QString m_statusLabel;
    BillingTone m_statusTone = BillingTone::good;
    QString m_timeText;
    bool m_timeWarning = false;
    QString m_graceText;
    QString m_renewalError;
    QString m_usageText;
    bool m_usageWarning = false;
    bool m_showsAutoRenew = false;
    QString m_autoRenewText;
    bool m_autoRenew = false;
};

/// One plan card for the period shown.
class PlanCard {
    Q_GADGET
    Q_PROPERTY(pelmora::Plan plan READ plan CONSTANT FINAL)
    /// "پلن فعلی", the badge, or empty for no chip.
    Q_PROPERTY(QString chipText READ chipText CONSTANT FINAL)
    Q_PROPERTY(bool chipCurrent READ chipCurrent CONSTANT FINAL)
    /// "رایگان", or the grouped tomans.
    Q_PROPERTY(QString priceText READ priceText CONSTANT FINAL)
    /// "تومان در سال" / "تومان در ماه"; empty for a free plan.
    Q_PROPERTY(QString perText READ perText CONSTANT FINAL)
    /// "ماهی …" for yearly; else empty.
    Q_PROPERTY(QString monthlyEquivalentText READ monthlyEquivalentText CONSTANT FINAL)
    /// "… کمتر از پرداخت ماهانه" for yearly with a saving; else empty.
    Q_PROPERTY(QString savingText READ savingText CONSTANT FINAL)
    Q_PROPERTY(bool showsBuy READ showsBuy CONSTANT FINAL)
public:
    static PlanCard of(const Plan& plan, BillingPeriod period);

    const Plan& plan() const { return m_plan; }
    const QString& chipText() const { return m_chipText; }
    bool chipCurrent() const { return m_chipCurrent; }
    const QString& priceText() const { return m_priceText; }
    const QString& perText() const { return m_perText; }
    const QString& monthlyEquivalentText() const { return m_monthlyEquivalentText; }
    const QString& savingText() const { return m_savingText; }
    bool showsBuy() const { return m_showsBuy; }

    friend bool operator==(const PlanCard&, const PlanCard&) = default;

private:
    Plan m_plan;
    QString m_chipText;
    bool m_chipCurrent = false;
    QString m_priceText;
    QString m_perText;
    QString m_monthlyEquivalentText;
    QString m_savingText;
    bool m_showsBuy = false;
};

/// Everything the subscription screen shows of a view, for one period.
class SubscriptionPage {
    Q_GADGET
    Q_PROPERTY(pelmora::StatusCard status READ status CONSTANT FINAL)
    Q_PROPERTY(QString sectionTitle READ sectionTitle CONSTANT FINAL)
    /// The VAT note; empty when prices include it.
    Q_PROPERTY(QString vatNote READ vatNote CONSTANT FINAL)
    Q_PROPERTY(QString yearlyLabel READ yearlyLabel CONSTANT FINAL)
    Q_PROPERTY(pelmora::BillingPeriodQmlNs::Period period READ qmlPeriod CONSTANT FINAL)
    /// The period's wire text, for the checkout route.
    Q_PROPERTY(QString periodWire READ periodWire CONSTANT FINAL)
    /// The plan cards (PlanCard), in catalogue order.
    Q_PROPERTY(QVariantList plans READ qmlPlans CONSTANT FINAL)
public:
    SubscriptionPage() = default;
    /// `period` none: the view's preferred period.
    static SubscriptionPage of(const SubscriptionView& view, std::optional<BillingPeriod> period);

    const StatusCard& status() const { return m_status; }
    const QString& sectionTitle() const { return m_sectionTitle; }
    const QString& vatNote() const { return m_vatNote; }
    const QString& yearlyLabel() const { return m_yearlyLabel; }
    BillingPeriod period() const { return m_period; }
    BillingPeriodQmlNs::Period qmlPeriod() const { return BillingPeriodQmlNs::Period(m_period); }
    QString periodWire() const { return wireText(m_period); }
    const QList<PlanCard>& plans() const { return m_plans; }
    QVariantList qmlPlans() const;

    friend bool operator==(const SubscriptionPage&, const SubscriptionPage&) = default;

private:
    StatusCard m_status;
    QString m_sectionTitle;
    QString m_vatNote;
    QString m_yearlyLabel;
    BillingPeriod m_period = BillingPeriod::yearly;
    QList<PlanCard> m_plans;
};

/// "{value}٪ تخفیف" for the largest whole yearly discount of the paid plans
/// (the part before the first "." of each, 0 when not a number); none when
/// it is below 1.
std::optional<QString> bestYearlyDiscount(const QList<Plan>& plans);

} // namespace pelmora

Q_DECLARE_METATYPE(pelmora::StatusCard)
Q_DECLARE_METATYPE(pelmora::PlanCard)
Q_DECLARE_METATYPE(pelmora::SubscriptionPage)
