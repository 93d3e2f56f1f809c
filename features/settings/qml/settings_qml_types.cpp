/*
 * Supplies QML's singleton factories. The controller and the diagnostics source must be provided
 * first and are then handed out through ProvidedSingleton under their type names, while the texts
 * singleton is created fresh on each request.
 */
#include "features/settings/qml/settings_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void SettingsControllerForeign::provide(SettingsController* controller) {
    ProvidedSingleton<SettingsController>::provide(controller);
}
SettingsController* SettingsControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<SettingsController>::handOut("SettingsController");
}

void DiagnosticsSourceForeign::provide(DiagnosticsSource* source) {
    ProvidedSingleton<DiagnosticsSource>::provide(source);
}
DiagnosticsSource* DiagnosticsSourceForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<DiagnosticsSource>::handOut("DiagnosticsSource");
}

SettingsTexts* SettingsTextsForeign::create(QQmlEngine*, QJSEngine*) {
    // SettingsTexts only exposes constant properties backed by static functions, so a new instance
    // serves the same values.
    return new SettingsTexts;
}

} // namespace pelmora::qml
