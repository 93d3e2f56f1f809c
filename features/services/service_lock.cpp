/*
 * Decides which lock, if any, keeps a service or node pinning from changing under the current
 * profile. It also turns the lock into the Persian sentence the user reads.
 */
#include "features/services/service_lock.h"

#include "core/util/digits.h"
#include "features/services/services_texts.h"

namespace pelmora {

QString ServiceLock::text() const {
    switch (kind) {
    case ServiceLockKind::premium:
        return ServicesTexts::premiumLock();
    case ServiceLockKind::freeTier:
        return ServicesTexts::freeTierLock();
    case ServiceLockKind::allowanceSpent:
        return ServicesTexts::allowanceSpentLock().arg(
            digits::toPersianDigits(QString::number(limit)));
    case ServiceLockKind::nodeChoice:
        return ServicesTexts::nodeChoiceLock();
    }
    // Reached only for a value outside the four enumerators, and gives an empty text.
    return {};
}

std::optional<ServiceLock> serviceLockFor(const ProfileState& profile,
                                          const ServiceState& service) {
    if (service.isPremium() && !profile.mayControlAnything())
        return ServiceLock{ServiceLockKind::premium};
    if (!service.isDefault())
        return std::nullopt;
    const std::optional<qint64> limit = profile.maxControllableServices();
    if (!limit)
        return std::nullopt;
    if (*limit == 0)
        return ServiceLock{ServiceLockKind::freeTier};
    // Example: a limit of 3 with 3 controlled locks every default service with allowanceSpent
    // carrying 3. A negative limit passes every test and leaves the service free.
    if (*limit > 0 && profile.controlledCount() >= *limit)
        return ServiceLock{ServiceLockKind::allowanceSpent, *limit};
    return std::nullopt;
}

std::optional<ServiceLock> nodeLockFor(const ProfileState& profile) {
    if (profile.mayChooseNode())
        return std::nullopt;
    return ServiceLock{ServiceLockKind::nodeChoice};
}

} // namespace pelmora
