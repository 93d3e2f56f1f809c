#pragma once

// What QML sees of the gate, declared for the module Pelmora.Gate so that
// qmllint and the QML compiler know every type. The C++ classes stay free
// of QML registration.

#include "features/gate/app_status.h"
#include "features/gate/gate_controller.h"
#include "features/gate/gate_texts.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `GateController`, handed over by the composition root (or
/// a test) before any QML imports the module.
struct GateControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::GateController)
    QML_NAMED_ELEMENT(GateController)
    QML_SINGLETON
public:
    static void provide(GateController* controller);
    static GateController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `GateTexts`.
struct GateTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::GateTexts)
    QML_NAMED_ELEMENT(GateTexts)
    QML_SINGLETON
public:
    static GateTexts* create(QQmlEngine*, QJSEngine*);
};

/// The status record, read through `GateController.status`.
struct AppStatusForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::AppStatus)
    QML_VALUE_TYPE(appStatus)
    QML_UNCREATABLE("the status comes from GateController.status")
};

} // namespace pelmora::qml
