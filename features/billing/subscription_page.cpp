/*
 * Turns a SubscriptionView into the display values of the subscription screen.
 * SubscriptionPage::of composes them. StatusCard::of reads the shown subscription, the overview's
 * limits and its auto-renew offer. PlanCard::of formats each catalogue plan for the chosen period.
 * bestYearlyDiscount feeds the yearly tab's label. Numbers shown pass through the persian helpers,
 * and every result is a plain value compared with ==.
 */
#include "features/billing/subscription_page.h"

#include "core/util/digits.h"
#include "features/billing/billing_texts.h"

namespace pelmora {

namespace {
/// Persian digits; a negative number with the minus sign "−".
QString persian(qint64 n) {
    // Grouping happens before digit conversion, so the separators are inserted first and then the
    // digits are converted.
    return digits::toPersianDigits(digits::formatThousands(n));
}
QString persian(const QString& text) {
    return digits::toPersianDigits(text);
}
bool closeToExpiry(const std::optional<qint64>& days) {
    // Zero to seven days inclusive counts as near expiry: 7 is near, while 8, -1 and an absent
    // count are not.
    return days && *days >= 0 && *days <= 7;
}
BillingTone toneOf(SubscriptionStatus status) {
    // Only active is good and only pending is a warning. Expired and cancelled fall through to
    // muted.
    switch (status) {
    case SubscriptionStatus::active:
        return BillingTone::good;
    case SubscriptionStatus::pending:
        return BillingTone::warning;
    case SubscriptionStatus::expired:
    case SubscriptionStatus::cancelled:
        break;
    }
    return BillingTone::muted;
}
} // namespace

StatusCard StatusCard::of(const SubscriptionView& view) {
    StatusCard card;
    const std::optional<Subscription>& shown = view.shownSubscription();
    // No subscription, or a free one, returns the default card. That card has free true and empty
    // texts, and its highlighted flag also defaults to true.
    if (!shown || shown->isFree())
        return card;
    const Subscription& s = *shown;
    card.m_free = false;
    // Highlighted when there is a grace period or when expiry is within seven days.
    card.m_highlighted = s.graceUntilJalali().has_value() || closeToExpiry(s.daysRemaining());
    card.m_planName = s.planName();
    card.m_statusLabel = pelmora::statusLabel(s.status());
    card.m_statusTone = toneOf(s.status());
    // With a day count, the expiry date fills the second slot. A missing date leaves that slot
    // empty and does not switch to noExpiry.
    card.m_timeText =
        s.daysRemaining()
            ? BillingTexts::daysLeft().arg(persian(*s.daysRemaining()),
                                           persian(s.expiresAtJalali().value_or(QString())))
            : BillingTexts::noExpiry();
    card.m_timeWarning = closeToExpiry(s.daysRemaining());
    if (s.graceUntilJalali())
        card.m_graceText = BillingTexts::grace().arg(persian(*s.graceUntilJalali()));
    card.m_renewalError = s.lastRenewalError().value_or(QString());
    const PlanUsage& usage = view.overview.limits;
    card.m_usageText = BillingTexts::usage().arg(persian(usage.authorizedIpsUsed),
                                                 persian(usage.maxAuthorizedIps));
    // At or over the limit warns. An absent limits object gives 0 of 0, which also warns.
    card.m_usageWarning = usage.authorizedIpsUsed >= usage.maxAuthorizedIps;
    const AutoRenewOffer& offer = view.overview.autorenew;
    card.m_showsAutoRenew = offer.available;
    card.m_autoRenewText =
        offer.discountPercent < 1
            ? BillingTexts::autoRenewPlain()
            : BillingTexts::autoRenewDiscount().arg(persian(offer.discountPercent));
    card.m_autoRenew = s.autoRenew();
    return card;
}

PlanCard PlanCard::of(const Plan& plan, BillingPeriod period) {
    PlanCard card;
    card.m_plan = plan;
    // The current-plan chip overrides any badge, and an empty badge shows no chip.
    if (plan.isCurrent()) {
        card.m_chipText = BillingTexts::currentPlan();
        card.m_chipCurrent = true;
    } else if (plan.badge() && !plan.badge()->isEmpty()) {
        card.m_chipText = *plan.badge();
    }
    const bool yearly = period == BillingPeriod::yearly;
    if (plan.isFree()) {
        card.m_priceText = BillingTexts::free();
    } else {
        // Yearly shows the yearly price plus its per-month equivalent. The saving line appears
        // only when the saving amount is above 0.
        card.m_priceText = (yearly ? plan.yearly() : plan.monthly()).grouped();
        card.m_perText = yearly ? BillingTexts::perYear() : BillingTexts::perMonth();
        if (yearly) {
            card.m_monthlyEquivalentText =
                BillingTexts::monthlyEquivalent().arg(plan.yearlyMonthlyEquivalent().grouped());
            if (plan.yearlySaving().amountIrr() > 0)
                card.m_savingText = BillingTexts::yearlySaving().arg(plan.yearlySaving().label());
        }
    }
    // Buy is offered only for paid plans other than the current one.
    card.m_showsBuy = !plan.isFree() && !plan.isCurrent();
    return card;
}

std::optional<QString> bestYearlyDiscount(const QList<Plan>& plans) {
    qint64 best = 0;
    for (const Plan& plan : plans) {
        if (plan.isFree())
            continue;
        bool ok = false;
        // Only the integer part before the first dot counts, without rounding: "12.9" gives 12. A
        // non-number fails ok and is skipped.
        const qint64 whole = plan.yearlyDiscountPercent().section(u'.', 0, 0).toLongLong(&ok);
        if (ok)
            best = std::max(best, whole);
    }
    // When every paid plan is below 1 percent, or there are no paid plans, there is no label, and
    // the yearly tab uses the plain text.
    if (best < 1)
        return std::nullopt;
    return BillingTexts::discountPercent().arg(persian(best));
}

SubscriptionPage SubscriptionPage::of(const SubscriptionView& view,
                                      std::optional<BillingPeriod> period) {
    SubscriptionPage page;
    page.m_status = StatusCard::of(view);
    page.m_sectionTitle = view.hasPaidPlan() ? BillingTexts::changePlan() : BillingTexts::plans();
    // The VAT note appears only when prices exclude VAT.
    if (!view.catalogue.vatIncludedInPrice())
        page.m_vatNote = BillingTexts::vatNote().arg(persian(view.catalogue.vatRate()));
    const std::optional<QString> best = bestYearlyDiscount(view.catalogue.plans());
    page.m_yearlyLabel =
        best ? BillingTexts::yearlyWithDiscount().arg(*best) : BillingTexts::yearly();
    // An explicit period from QML wins over the view's preferred one, and all cards use this same
    // period.
    page.m_period = period.value_or(view.preferredPeriod());
    for (const Plan& plan : view.catalogue.plans())
        page.m_plans.append(PlanCard::of(plan, page.m_period));
    return page;
}

// Each card is wrapped as a QVariant so QML receives a list of gadgets.
QVariantList SubscriptionPage::qmlPlans() const {
    QVariantList list;
    for (const PlanCard& card : m_plans)
        list.append(QVariant::fromValue(card));
    return list;
}

} // namespace pelmora
