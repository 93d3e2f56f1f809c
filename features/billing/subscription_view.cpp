/*
 * preferredPeriod and hasPaidPlan both go through shownSubscription, so they always read the same
 * subscription.
 */
#include "features/billing/subscription_view.h"

namespace pelmora {

const std::optional<Subscription>& SubscriptionView::shownSubscription() const {
    // The returned reference points into this view and lives only as long as it.
    return overview.subscription ? overview.subscription : catalogue.subscription();
}

BillingPeriod SubscriptionView::preferredPeriod() const {
    const std::optional<Subscription>& shown = shownSubscription();
    if (shown && shown->period())
        return *shown->period();
    return BillingPeriod::yearly;
}

bool SubscriptionView::hasPaidPlan() const {
    const std::optional<Subscription>& shown = shownSubscription();
    return shown && !shown->isFree();
}

} // namespace pelmora
