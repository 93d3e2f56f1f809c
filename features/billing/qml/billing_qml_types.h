#pragma once

// What QML sees of the billing feature, declared for the module
// Pelmora.Billing so that qmllint and the QML compiler know every type. The
// C++ classes themselves stay free of QML registration.

#include "core/util/money.h"
#include "features/billing/billing_enums.h"
#include "features/billing/billing_texts.h"
#include "features/billing/payments.h"
#include "features/billing/plan.h"
#include "features/billing/subscription.h"
#include "features/billing/subscription_controller.h"
#include "features/billing/subscription_page.h"
#include "features/billing/topup_page.h"
#include "features/billing/topup_sheet.h"
#include "features/billing/tracker_page.h"
#include "features/billing/tracker_sheet.h"
#include "features/billing/wallet_controller.h"
#include "features/billing/wallet_page.h"
#include "features/billing/wallet_texts.h"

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

/// The singleton `Payments`: top-up sheets and payment trackers.
struct PaymentsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::Payments)
    QML_NAMED_ELEMENT(Payments)
    QML_SINGLETON
public:
    static void provide(Payments* payments);
    static Payments* create(QQmlEngine*, QJSEngine*);
};

/// One top-up sheet's state, handed out by `Payments.topup`.
struct TopupSheetForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::TopupSheet)
    QML_NAMED_ELEMENT(TopupSheetState)
    QML_UNCREATABLE("sheets come from Payments.topup")
};

/// One payment tracker's state, handed out by `Payments.track`.
struct TrackerSheetForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::TrackerSheet)
    QML_NAMED_ELEMENT(TrackerSheetState)
    QML_UNCREATABLE("trackers come from Payments.track")
};

/// The singleton `WalletTexts`: the wallet's, top-up's and tracker's texts.
struct WalletTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::WalletTexts)
    QML_NAMED_ELEMENT(WalletTexts)
    QML_SINGLETON
public:
    static WalletTexts* create(QQmlEngine*, QJSEngine*);
};

/// `TrackerLine.Waiting`, …
namespace TrackerLineForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::TrackerLineQmlNs)
QML_NAMED_ELEMENT(TrackerLine)
} // namespace TrackerLineForeign

/// `NetworksKind.NeedsAmount`, …
namespace NetworksKindForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::NetworksKindQmlNs)
QML_NAMED_ELEMENT(NetworksKind)
} // namespace NetworksKindForeign

struct TrackerPageForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::TrackerPage)
    QML_VALUE_TYPE(trackerPage)
    QML_UNCREATABLE("pages come from a tracker sheet")
};

struct NetworksBlockForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::NetworksBlock)
    QML_VALUE_TYPE(networksBlock)
    QML_UNCREATABLE("blocks come from a top-up sheet")
};

struct NetworkChoiceForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::NetworkChoice)
    QML_VALUE_TYPE(networkChoice)
    QML_UNCREATABLE("choices come from a top-up sheet")
};

struct WalletPageForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::WalletPage)
    QML_VALUE_TYPE(walletPage)
    QML_UNCREATABLE("pages come from WalletController.page")
};

struct MovementRowForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::MovementRow)
    QML_VALUE_TYPE(movementRow)
    QML_UNCREATABLE("rows come from WalletController.page")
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
