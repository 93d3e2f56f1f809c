/*
 * Supplies the create hooks QML calls for the billing singletons. The two controllers and Payments
 * are handed in from C++ through provide, and create returns that same instance through
 * ProvidedSingleton, passing the QML name. The text singletons have no provide; create builds them
 * anew.
 */
#include "features/billing/qml/billing_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void SubscriptionControllerForeign::provide(SubscriptionController* controller) {
    // create can only hand out the instance stored here.
    ProvidedSingleton<SubscriptionController>::provide(controller);
}
SubscriptionController* SubscriptionControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<SubscriptionController>::handOut("SubscriptionController");
}

void WalletControllerForeign::provide(WalletController* controller) {
    ProvidedSingleton<WalletController>::provide(controller);
}
WalletController* WalletControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<WalletController>::handOut("WalletController");
}

void PaymentsForeign::provide(Payments* payments) {
    ProvidedSingleton<Payments>::provide(payments);
}
Payments* PaymentsForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<Payments>::handOut("Payments");
}

WalletTexts* WalletTextsForeign::create(QQmlEngine*, QJSEngine*) {
    // No shared instance; each create call builds a new one.
    return new WalletTexts;
}

BillingTexts* BillingTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new BillingTexts;
}

} // namespace pelmora::qml
