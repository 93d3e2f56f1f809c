#include "features/connection/qml/connection_qml_types.h"

#include <QJSEngine>
#include <QPointer>
#include <stdexcept>

namespace pelmora::qml {
namespace {
QPointer<ConnectionController>& provided() {
    static QPointer<ConnectionController> controller;
    return controller;
}
} // namespace

void ConnectionControllerForeign::provide(ConnectionController* controller) {
    provided() = controller;
}

ConnectionController* ConnectionControllerForeign::create(QQmlEngine*, QJSEngine*) {
    ConnectionController* controller = provided();
    if (!controller)
        throw std::logic_error("ConnectionController used in QML before the program provided it");
    // The program owns it; QML must never delete it.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

} // namespace pelmora::qml
