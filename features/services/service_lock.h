#pragma once

#include "features/services/profile_state.h"

#include <QString>
#include <optional>

namespace pelmora {

/// Why a service cannot be changed now.
enum class ServiceLockKind {
    premium,        ///< premium, and the plan may control nothing
    freeTier,       ///< in its default state on a plan that controls nothing
    allowanceSpent, ///< in its default state, and the plan's allowance is used up
    nodeChoice,     ///< the plan does not let the user pin exit nodes
};

/// A lock and what it says. `limit` is the plan's allowance (only for
/// allowanceSpent).
struct ServiceLock {
    ServiceLockKind kind = ServiceLockKind::premium;
    qint64 limit = 0;

    /// The Persian sentence the user reads.
    QString text() const;

    friend bool operator==(const ServiceLock&, const ServiceLock&) = default;
};

/// The lock of `service` under `profile`, decided premium first, then the
/// free tier, then the allowance; none when it may change. A service away
/// from its default state is never allowance-locked, so it can always be
/// put back.
std::optional<ServiceLock> serviceLockFor(const ProfileState& profile, const ServiceState& service);

/// The lock on pinning exit nodes (for every service); none when the plan
/// allows it.
std::optional<ServiceLock> nodeLockFor(const ProfileState& profile);

} // namespace pelmora
