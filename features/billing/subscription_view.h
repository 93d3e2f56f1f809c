#pragma once

#include "features/billing/plan.h"
#include "features/billing/subscription.h"

namespace pelmora {

/// What the subscription screen shows: the catalogue and the overview,
/// fetched together. A value.
struct SubscriptionView {
    PlanCatalogue catalogue;
    SubscriptionOverview overview;

    /// The overview's subscription, else the catalogue's.
    const std::optional<Subscription>& shownSubscription() const;
    /// The shown subscription's period; yearly when there is none.
    BillingPeriod preferredPeriod() const;
    /// False without a subscription; else the shown one is not free.
    bool hasPaidPlan() const;

    friend bool operator==(const SubscriptionView&, const SubscriptionView&) = default;
};

} // namespace pelmora
