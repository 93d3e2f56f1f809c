/*
 * Keeps one CheckoutController per CheckoutTarget for the object's lifetime, handing the same
 * instance to C++ and QML callers. Each controller shares the repository and the single
 * CheckoutAction. Sign-out and invalidation are fanned out to every controller made so far.
 */
#include "features/billing/checkout_controllers.h"

#include "core/auth/session_controller.h"

namespace pelmora {

CheckoutControllers::CheckoutControllers(BillingRepository& repository, CheckoutAction& action,
                                         SessionController& session, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_action(action) {
    // forget runs on the session's join, so every controller is emptied on sign-out.
    session.join(this, [this] { forget(); });
}

CheckoutController& CheckoutControllers::of(CheckoutTarget target) {
    // Lookup uses CheckoutTarget's operator<, ordering by plan id and then period.
    auto found = m_controllers.constFind(target);
    if (found != m_controllers.constEnd())
        return **found;
    // Parented to this, so the controllers live and die with the collection and the pointer QML
    // holds stays valid until then.
    auto* made = new CheckoutController(m_repository, m_action, target, this);
    m_controllers.insert(target, made);
    return *made;
}

CheckoutController* CheckoutControllers::controller(qint64 planId, bool yearly) {
    // For example controller(7, true) returns the same object as of({7, yearly}).
    return &of(CheckoutTarget{planId, yearly ? BillingPeriod::yearly : BillingPeriod::monthly});
}

void CheckoutControllers::invalidate() {
    for (CheckoutController* controller : std::as_const(m_controllers))
        controller->invalidate();
}

void CheckoutControllers::forget() {
    // Emptied, not deleted: a screen still showing one keeps a live object.
    for (CheckoutController* controller : std::as_const(m_controllers))
        controller->forget();
}

} // namespace pelmora
