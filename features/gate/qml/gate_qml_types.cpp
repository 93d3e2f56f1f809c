/*
 * Supplies the GateController and GateTexts singletons to QML. The controller is the instance
 * given to provide beforehand, while each create call for GateTexts builds a new object.
 */
#include "features/gate/qml/gate_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void GateControllerForeign::provide(GateController* controller) {
    ProvidedSingleton<GateController>::provide(controller);
}

GateController* GateControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<GateController>::handOut("GateController");
}

GateTexts* GateTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new GateTexts;
}

} // namespace pelmora::qml
