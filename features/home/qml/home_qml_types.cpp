/*
 * Backs the home module's QML singletons. ActivationHolder is the instance handed to provide
 * before QML imports the module, while each create call builds a fresh HomeTexts.
 */
#include "features/home/qml/home_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void ActivationHolderForeign::provide(ActivationHolder* holder) {
    ProvidedSingleton<ActivationHolder>::provide(holder);
}
ActivationHolder* ActivationHolderForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<ActivationHolder>::handOut("ActivationHolder");
}

HomeTexts* HomeTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new HomeTexts;
}

} // namespace pelmora::qml
