/*
 * Links RegisteredNetworks between its owner and QML through ProvidedSingleton, and creates the
 * NetworksTexts singleton for the QML engine on request.
 */
#include "features/identity/qml/networks_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void RegisteredNetworksForeign::provide(RegisteredNetworks* networks) {
    ProvidedSingleton<RegisteredNetworks>::provide(networks);
}
RegisteredNetworks* RegisteredNetworksForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<RegisteredNetworks>::handOut("RegisteredNetworks");
}

// A fresh instance works because NetworksTexts keeps no state and all its texts are static.
NetworksTexts* NetworksTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new NetworksTexts;
}

} // namespace pelmora::qml
