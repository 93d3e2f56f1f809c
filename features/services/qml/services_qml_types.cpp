/*
 * Factory functions the QML engine calls to get each singleton. The two controllers are handed out
 * by ProvidedSingleton from what provide stored, while ServicesTexts is made new.
 */
#include "features/services/qml/services_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void ServicesControllerForeign::provide(ServicesController* controller) {
    ProvidedSingleton<ServicesController>::provide(controller);
}
ServicesController* ServicesControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<ServicesController>::handOut("ServicesController");
}

void FiltersControllerForeign::provide(FiltersController* controller) {
    ProvidedSingleton<FiltersController>::provide(controller);
}
FiltersController* FiltersControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<FiltersController>::handOut("FiltersController");
}

ServicesTexts* ServicesTextsForeign::create(QQmlEngine*, QJSEngine*) {
    // No parent is set, so the QML engine takes ownership of the returned object.
    return new ServicesTexts;
}

} // namespace pelmora::qml
