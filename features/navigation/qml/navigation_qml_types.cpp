#include "features/navigation/qml/navigation_qml_types.h"

#include <QJSEngine>
#include <QPointer>
#include <stdexcept>

namespace pelmora::qml {
namespace {
QPointer<Router>& provided() {
    static QPointer<Router> router;
    return router;
}
} // namespace

void RouterForeign::provide(Router* router) {
    provided() = router;
}

Router* RouterForeign::create(QQmlEngine*, QJSEngine*) {
    Router* router = provided();
    if (!router)
        throw std::logic_error("Router used in QML before the program provided it");
    // The program owns it; QML must never delete it.
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

} // namespace pelmora::qml
