#pragma once

#include "features/billing/checkout_controller.h"

#include <QMap>
#include <QObject>

namespace pelmora {

class BillingRepository;
class CheckoutAction;
class SessionController;

/// One CheckoutController per CheckoutTarget, made the first time checkout
/// shows the target and kept for the rest of the run, so that opening
/// checkout again shows the earlier quote and keeps the earlier code in
/// force. Signing out empties them all (they hold the account's quotes and
/// codes): each is then as new.
class CheckoutControllers : public QObject {
    Q_OBJECT
public:
    CheckoutControllers(BillingRepository& repository, CheckoutAction& action,
                        SessionController& session, QObject* parent = nullptr);

    /// The controller of `target`, made on first use.
    CheckoutController& of(CheckoutTarget target);
    /// The same for QML: the plan's id and whether the period is yearly.
    Q_INVOKABLE pelmora::CheckoutController* controller(qint64 planId, bool yearly);
    /// Every quote held is fetched again the next time it is shown (after a
    /// purchase or a top-up changed the wallet or the subscription).
    Q_INVOKABLE void invalidate();

private:
    void forget();

    BillingRepository& m_repository;
    CheckoutAction& m_action;
    QMap<CheckoutTarget, CheckoutController*> m_controllers;
};

} // namespace pelmora
