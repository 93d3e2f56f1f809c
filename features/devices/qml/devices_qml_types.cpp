/*
 * Hands QML its devices singletons: the controller is the one given to provide(), while create()
 * makes a new texts object.
 */
#include "features/devices/qml/devices_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void DevicesControllerForeign::provide(DevicesController* controller) {
    ProvidedSingleton<DevicesController>::provide(controller);
}
DevicesController* DevicesControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<DevicesController>::handOut("DevicesController");
}

DeviceScreenTexts* DeviceScreenTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new DeviceScreenTexts;
}

} // namespace pelmora::qml
