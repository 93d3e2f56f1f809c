/*
 * Stores the composition root's Router in ProvidedSingleton and hands that same object out when
 * QML creates the Router singleton.
 */
#include "features/navigation/qml/navigation_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void RouterForeign::provide(Router* router) {
    ProvidedSingleton<Router>::provide(router);
}

Router* RouterForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<Router>::handOut("Router");
}

} // namespace pelmora::qml
