/*
 * Links the registrar between its owner and QML: provide stores it in ProvidedSingleton, and the
 * QML engine's create call hands it out under the name IpRegistrar.
 */
#include "features/identity/qml/identity_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void IpRegistrarForeign::provide(IpRegistrar* registrar) {
    ProvidedSingleton<IpRegistrar>::provide(registrar);
}
IpRegistrar* IpRegistrarForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<IpRegistrar>::handOut("IpRegistrar");
}

} // namespace pelmora::qml
