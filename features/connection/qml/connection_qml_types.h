#pragma once

// What QML sees of the connection feature, declared for the module
// Pelmora.Connection so that qmllint and the QML compiler know every type.
// The C++ classes themselves stay free of QML registration.

#include "features/connection/connection_controller.h"
#include "features/connection/engine_state.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `ConnectionController`. The composition root hands it the
/// program's controller once, before any QML imports the module.
struct ConnectionControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::ConnectionController)
    QML_NAMED_ELEMENT(ConnectionController)
    QML_SINGLETON
public:
    static void provide(ConnectionController* controller);
    static ConnectionController* create(QQmlEngine*, QJSEngine*);
};

/// The state record, read through `ConnectionController.state`.
struct EngineStateForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::EngineState)
    QML_VALUE_TYPE(engineState)
    QML_UNCREATABLE("the state comes from ConnectionController.state")
};

/// `ConnectionPhase.Connected` and the other phases.
namespace ConnectionPhaseForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::ConnectionPhaseQmlNs)
QML_NAMED_ELEMENT(ConnectionPhase)
} // namespace ConnectionPhaseForeign

/// `ConnectionFault.PortInUse` and the other faults.
namespace ConnectionFaultForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::ConnectionFaultQmlNs)
QML_NAMED_ELEMENT(ConnectionFault)
} // namespace ConnectionFaultForeign

/// `PortalStep.Offered` and the other steps of a captive portal.
namespace PortalStepForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::PortalStepQmlNs)
QML_NAMED_ELEMENT(PortalStep)
} // namespace PortalStepForeign

} // namespace pelmora::qml
