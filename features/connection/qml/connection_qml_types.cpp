/*
 * Hands QML the ConnectionController stored beforehand by provide; QML calls create when it first
 * needs the singleton.
 */
#include "features/connection/qml/connection_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void ConnectionControllerForeign::provide(ConnectionController* controller) {
    ProvidedSingleton<ConnectionController>::provide(controller);
}

ConnectionController* ConnectionControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<ConnectionController>::handOut("ConnectionController");
}

} // namespace pelmora::qml
