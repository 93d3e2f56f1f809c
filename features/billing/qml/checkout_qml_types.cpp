/*
 * Holds the create hooks for QML's checkout singletons. CheckoutControllers hands back the
 * instance given to provide, while CheckoutTexts is built anew by create.
 */
#include "features/billing/qml/checkout_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void CheckoutControllersForeign::provide(CheckoutControllers* controllers) {
    ProvidedSingleton<CheckoutControllers>::provide(controllers);
}
CheckoutControllers* CheckoutControllersForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<CheckoutControllers>::handOut("CheckoutControllers");
}

CheckoutTexts* CheckoutTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new CheckoutTexts;
}

} // namespace pelmora::qml
