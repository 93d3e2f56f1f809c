/*
 * Creates the module's two singletons for the QML engine: the controller handed over earlier
 * through provide, and a new LogsTexts for each request.
 */
#include "features/logs/qml/logs_qml_types.h"

#include "core/providers/provided_singleton.h"

namespace pelmora::qml {

void QueryLogsControllerForeign::provide(QueryLogsController* controller) {
    ProvidedSingleton<QueryLogsController>::provide(controller);
}
QueryLogsController* QueryLogsControllerForeign::create(QQmlEngine*, QJSEngine*) {
    return ProvidedSingleton<QueryLogsController>::handOut("QueryLogsController");
}

LogsTexts* LogsTextsForeign::create(QQmlEngine*, QJSEngine*) {
    return new LogsTexts;
}

} // namespace pelmora::qml
