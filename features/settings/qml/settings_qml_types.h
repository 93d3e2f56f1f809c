#pragma once

// What QML sees of the settings feature, declared for the module
// Pelmora.Settings so that qmllint and the QML compiler know every type.
// The C++ classes themselves stay free of QML registration.

#include "features/settings/diagnostics_source.h"
#include "features/settings/settings_controller.h"
#include "features/settings/settings_texts.h"
#include "features/settings/theme_mode_qml.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `SettingsController`: the preferences and the start-up
/// switch. Handed over by the composition root (or a test) before any QML
/// imports the module.
struct SettingsControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::SettingsController)
    QML_NAMED_ELEMENT(SettingsController)
    QML_SINGLETON
public:
    static void provide(SettingsController* controller);
    static SettingsController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `DiagnosticsSource`: the diagnostics card's facts and the
/// report.
struct DiagnosticsSourceForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::DiagnosticsSource)
    QML_NAMED_ELEMENT(DiagnosticsSource)
    QML_SINGLETON
public:
    static void provide(DiagnosticsSource* source);
    static DiagnosticsSource* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `SettingsTexts`: the feature's Persian texts.
struct SettingsTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::SettingsTexts)
    QML_NAMED_ELEMENT(SettingsTexts)
    QML_SINGLETON
public:
    static SettingsTexts* create(QQmlEngine*, QJSEngine*);
};

/// `ThemeMode.Dark` and the other modes.
namespace ThemeModeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::ThemeModeQmlNs)
QML_NAMED_ELEMENT(ThemeMode)
} // namespace ThemeModeForeign

} // namespace pelmora::qml
