#pragma once

// What QML sees of checkout, declared for the module Pelmora.Billing so
// that qmllint and the QML compiler know every type. The C++ classes
// themselves stay free of QML registration.

#include "features/billing/checkout_controller.h"
#include "features/billing/checkout_controllers.h"
#include "features/billing/checkout_page.h"
#include "features/billing/checkout_texts.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `CheckoutControllers`: the controller of each target.
struct CheckoutControllersForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::CheckoutControllers)
    QML_NAMED_ELEMENT(CheckoutControllers)
    QML_SINGLETON
public:
    static void provide(CheckoutControllers* controllers);
    static CheckoutControllers* create(QQmlEngine*, QJSEngine*);
};

/// One target's controller, as `CheckoutControllers.controller` gives it.
struct CheckoutControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::CheckoutController)
    QML_NAMED_ELEMENT(CheckoutController)
    QML_UNCREATABLE("controllers come from CheckoutControllers.controller")
};

/// The singleton `CheckoutTexts`: checkout's Persian texts.
struct CheckoutTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::CheckoutTexts)
    QML_NAMED_ELEMENT(CheckoutTexts)
    QML_SINGLETON
public:
    static CheckoutTexts* create(QQmlEngine*, QJSEngine*);
};

/// `CheckoutTone.Ink`, `CheckoutTone.Good`, …
namespace CheckoutToneForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::CheckoutToneQmlNs)
QML_NAMED_ELEMENT(CheckoutTone)
} // namespace CheckoutToneForeign

/// `CheckoutEndingKind.Paid`, `CheckoutEndingKind.NeedsPayment`, …
namespace CheckoutEndingKindForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::CheckoutEndingQmlNs)
QML_NAMED_ELEMENT(CheckoutEndingKind)
} // namespace CheckoutEndingKindForeign

struct CheckoutLineForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::CheckoutLine)
    QML_VALUE_TYPE(checkoutLine)
    QML_UNCREATABLE("lines come from CheckoutController.page")
};

struct CheckoutPageForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::CheckoutPage)
    QML_VALUE_TYPE(checkoutPage)
    QML_UNCREATABLE("pages come from CheckoutController.page")
};

struct CheckoutEndingForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::CheckoutEnding)
    QML_VALUE_TYPE(checkoutEnding)
    QML_UNCREATABLE("endings come from CheckoutController.purchaseEnded")
};

} // namespace pelmora::qml
