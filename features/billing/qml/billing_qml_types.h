#pragma once

// What QML sees of the billing feature, declared for the module
// Pelmora.Billing so that qmllint and the QML compiler know every type. The
// C++ classes themselves stay free of QML registration.

#include "core/util/money.h"
#include "features/billing/billing_enums.h"
#include "features/billing/billing_texts.h"
#include "features/billing/plan.h"
#include "features/billing/subscription.h"
#include "features/billing/subscription_controller.h"
#include "features/billing/subscription_page.h"
#include "features/billing/wallet_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `SubscriptionController`: plans and the subscription.
struct SubscriptionControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::SubscriptionController)
    QML_NAMED_ELEMENT(SubscriptionController)
    QML_SINGLETON
public:
    static void provide(SubscriptionController* controller);
    static SubscriptionController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `WalletController`: the wallet and its movements.
struct WalletControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::WalletController)
    QML_NAMED_ELEMENT(WalletController)
    QML_SINGLETON
public:
    static void provide(WalletController* controller);
    static WalletController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `BillingTexts`: billing's Persian texts.
struct BillingTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::BillingTexts)
    QML_NAMED_ELEMENT(BillingTexts)
    QML_SINGLETON
public:
    static BillingTexts* create(QQmlEngine*, QJSEngine*);
};

/// `BillingPeriod.Monthly`, `BillingPeriod.Yearly`.
namespace BillingPeriodForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::BillingPeriodQmlNs)
QML_NAMED_ELEMENT(BillingPeriod)
} // namespace BillingPeriodForeign

/// `SubscriptionStatus.Active`, …
namespace SubscriptionStatusForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::SubscriptionStatusQmlNs)
QML_NAMED_ELEMENT(SubscriptionStatus)
} // namespace SubscriptionStatusForeign

/// `BillingTone.Good`, …
namespace BillingToneForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::BillingToneQmlNs)
QML_NAMED_ELEMENT(BillingTone)
} // namespace BillingToneForeign

struct PlanForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::Plan)
    QML_VALUE_TYPE(plan)
    QML_UNCREATABLE("plans come from SubscriptionController.page")
};

struct SubscriptionForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::Subscription)
    QML_VALUE_TYPE(subscription)
    QML_UNCREATABLE("subscriptions come from the billing records")
};

struct StatusCardForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::StatusCard)
    QML_VALUE_TYPE(statusCard)
    QML_UNCREATABLE("cards come from SubscriptionController.page")
};

struct PlanCardForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::PlanCard)
    QML_VALUE_TYPE(planCard)
    QML_UNCREATABLE("cards come from SubscriptionController.page")
};

struct SubscriptionPageForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::SubscriptionPage)
    QML_VALUE_TYPE(subscriptionPage)
    QML_UNCREATABLE("pages come from SubscriptionController.page")
};

} // namespace pelmora::qml
