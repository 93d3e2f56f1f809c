/*
 * Backs the QML singletons. The controller and the watch are handed in once through provide and
 * handed out by create from ProvidedSingleton, while ConsolesTexts is built fresh on each create
 * call.
 */
#include "features/consoles/qml/consoles_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void ConsoleSetupControllerForeign::provide(ConsoleSetupController* controller) {
    ProvidedSingleton<ConsoleSetupController>::provide(controller);
}
ConsoleSetupController* ConsoleSetupControllerForeign::create(QQmlEngine*, QJSEngine*) {
    // The engine arguments go unused: the object returned is the one given to provide, not one
    // built here.
    return ProvidedSingleton<ConsoleSetupController>::handOut("ConsoleSetupController");
}

void ConsoleWatchForeign::provide(ConsoleWatch* watch) {
    ProvidedSingleton<ConsoleWatch>::provide(watch);
}
ConsoleWatch* ConsoleWatchForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<ConsoleWatch>::handOut("ConsoleWatch");
}

ConsolesTexts* ConsolesTextsForeign::create(QQmlEngine*, QJSEngine*) {
    // The texts are all static, so every instance reads the same. QML takes ownership of a
    // singleton returned from create.
    return new ConsolesTexts;
}

} // namespace pelmora::qml
