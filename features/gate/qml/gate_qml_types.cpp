#include "features/gate/qml/gate_qml_types.h"

#include <QJSEngine>
#include <QPointer>
#include <stdexcept>

namespace pelmora::qml {
namespace {
QPointer<GateController>& provided() {
    static QPointer<GateController> controller;
    return controller;
}
} // namespace

void GateControllerForeign::provide(GateController* controller) {
    provided() = controller;
}

GateController* GateControllerForeign::create(QQmlEngine*, QJSEngine*) {
    GateController* controller = provided();
    if (!controller)
        throw std::logic_error("GateController used in QML before the program provided it");
    // The program owns it; QML must never delete it.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

GateTexts* GateTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new GateTexts;
}

} // namespace pelmora::qml
