#pragma once

// What QML sees of the query-logs feature, declared for the module
// Pelmora.Logs so that qmllint and the QML compiler know every type. The
// C++ classes themselves stay free of QML registration.

#include "features/logs/log_outcome.h"
#include "features/logs/log_row.h"
#include "features/logs/log_settings.h"
#include "features/logs/logs_texts.h"
#include "features/logs/logs_view.h"
#include "features/logs/query_logs_controller.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace pelmora::qml {

/// The singleton `QueryLogsController`: the history the screen shows and
/// its verbs. Handed over by the composition root (or a test) before any
/// QML imports the module.
struct QueryLogsControllerForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::QueryLogsController)
    QML_NAMED_ELEMENT(QueryLogsController)
    QML_SINGLETON
public:
    static void provide(QueryLogsController* controller);
    static QueryLogsController* create(QQmlEngine*, QJSEngine*);
};

/// The singleton `LogsTexts`: the feature's Persian texts.
struct LogsTextsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::LogsTexts)
    QML_NAMED_ELEMENT(LogsTexts)
    QML_SINGLETON
public:
    static LogsTexts* create(QQmlEngine*, QJSEngine*);
};

/// The history shown, read through `QueryLogsController.view`.
struct LogsViewForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::LogsView)
    QML_VALUE_TYPE(logsView)
    QML_UNCREATABLE("the history comes from QueryLogsController.view")
};

/// The settings of the history, read through `view.settings`.
struct LogSettingsForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::LogSettings)
    QML_VALUE_TYPE(logSettings)
    QML_UNCREATABLE("settings come from QueryLogsController.view")
};

/// One entry, read through `view.rows`.
struct LogRowForeign {
    Q_GADGET
    QML_FOREIGN(pelmora::LogRow)
    QML_VALUE_TYPE(logRow)
    QML_UNCREATABLE("entries come from QueryLogsController.view")
};

/// `LogOutcome.Blocked` and the other outcomes.
namespace LogOutcomeForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(pelmora::LogOutcomeQmlNs)
QML_NAMED_ELEMENT(LogOutcome)
} // namespace LogOutcomeForeign

} // namespace pelmora::qml
