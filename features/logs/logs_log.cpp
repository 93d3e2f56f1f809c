/*
 * Defines the lcLogs category under the name pelmora.logs.
 */
#include "features/logs/logs_log.h"

Q_LOGGING_CATEGORY(lcLogs, "pelmora.logs")
